/*
 * Moves colours between the palette and files or text. Imports and text pastes both end in pasted,
 * which writes the words and works out what to redraw, while exports and copies gather theirs
 * through entry_words. Imports start at the selected entry; a paste or copy of entries uses the
 * selected range when there is one. Failures come back through fail_with before any palette word
 * is written.
 */
#include "exchange.h"

#include "io/paths.h"
#include "ops/many_entries.h"
#include "ops/palette_file.h"
#include "palette/colour_text.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/paste.h"

namespace {

// Writes words from entry `first` on (paste_words) and says what the
// window must show.
outcome pasted(const word_list &words, const std::string &what, int first,
               const std::vector<bool> &gaps,
               const std::vector<std::string> &warnings,
               const place_source *source = nullptr) {
  int written = paste_words(words, what, first, gaps, source);
  for (const std::string &w : warnings)
    log_line("warning: %s", w.c_str());
  outcome r;
  // Gaps are entries the paste leaves out, so they are not rendered again. The gap list may be
  // shorter than the words, and entries past its end count as written: from entry 10, four written
  // with gaps {false, true} mark 10, 12 and 13.
  for (int e = first; e < first + written; e++)
    if (static_cast<size_t>(e - first) >= gaps.size() ||
        !gaps[static_cast<size_t>(e - first)])
      r.changed.rendered.set(static_cast<size_t>(e));
  r.changed.selection = true;
  r.changed.history = true;
  r.changed.repaint = true;
  return r;
}

// Writes the colours a file gave from the selected entry on, as a paste
// does. A raw file's words keep it as their place, and are what it holds;
// another tool's file is not where the console's words can go back to.
outcome write_imported(const std::string &path, const palette_contents &r,
                       const std::vector<std::string> &warnings) {
  const std::string name = printable_name(path);
  // Taken before the paste, because mark_on_disk below needs the entry where the writing began.
  int first = selected_entry;
  bool raw = r.format == palette_format::raw;
  // Other formats pass this on with its default values, not the null pointer that a text paste
  // gives.
  place_source source;
  if (raw)
    source = {place_kind::raw, path, 0};
  outcome done =
      pasted(r.words, "importing " + name, first, r.gaps, warnings, &source);
  // The bounds are byte offsets, two to an entry: 16 words written from entry 16 on give 32 and
  // 64.
  if (raw)
    mark_on_disk(2 * first, 2 * (first + static_cast<int>(r.words.size())));
  else
    log_line("imported from %s: no place to save back", name.c_str());
  return done;
}

// The words of entries first to end - 1.
word_list entry_words(int first, int end) {
  word_list words;
  for (int e = first; e < end; e++)
    words.push_back(word_of(palette_data + 2 * e));
  return words;
}

word_list line_words(int line) {
  return entry_words(line * entries_per_line, (line + 1) * entries_per_line);
}

} // namespace

outcome import_read_palette(const std::string &path, const file_outcome &read,
                            const std::string &bytes) {
  const std::string name = printable_name(path);
  log_line("importing %s", name.c_str());
  if (read.status != file_status::done)
    return fail_with(failure_kind::import_failed, 0,
                     read_failure_reason(read, wording::editor));
  // The path is not passed, so the format is found from the bytes alone; write_imported then goes
  // by r.format.
  palette_contents r = read_any_palette(bytes, level_table_in_use);
  if (!r.ok)
    return fail_with(failure_kind::import_failed, 0, r.error);
  // A copy, so that the warning about names can join those of the reader.
  std::vector<std::string> warnings = r.warnings;
  std::string names = name_warning(r.names_differ, selected_entry);
  if (!names.empty())
    warnings.push_back(names);
  return write_imported(path, r, warnings);
}

outcome import_short_raw(const std::string &path, const std::string &bytes) {
  log_line("importing %s", printable_name(path).c_str());
  // Reads the bytes as raw without trying other formats, and adds no warning about names.
  palette_contents r =
      read_palette(palette_format::raw, bytes, level_table_in_use);
  if (!r.ok)
    return fail_with(failure_kind::import_failed, 0, r.error);
  return write_imported(path, r, r.warnings);
}

outcome import_palette(const std::string &path) {
  std::string bytes;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  return import_read_palette(path, read, bytes);
}

outcome export_palette(const std::string &chosen, palette_format item) {
  // The extension has to be settled first, since export_format_for and palette_name_for both look
  // at the finished path.
  std::string path = with_default_extension(chosen, format_extension(item));
  // The assembler item writes a .s name for the GNU assembler, the C item
  // a .h name as a header.
  palette_format format = export_format_for(item, path);
  log_line("exporting the palette to %s", printable_name(path).c_str());
  std::string bytes, why;
  // The whole file is built in memory before write_file is called, so a palette the format cannot
  // hold fails with no file touched.
  if (!write_palette(format, entry_words(0, palette_entries),
                     level_table_in_use, bytes, why,
                     palette_name_for(format, path)))
    return fail_with(failure_kind::export_failed, 0, why);
  return finish_save(
      path, write_file(path, reinterpret_cast<const uint8_t *>(bytes.data()),
                       bytes.size()));
}

outcome paste_colour_text(const std::string &text) {
  colour_text read = read_colour_text(text, level_table_in_use);
  word_list &words = read.words;
  if (!read.has_words())
    return fail_with(failure_kind::nothing_to_paste);
  // With a range selected, from its first entry, however many words.
  int first = selected_range.active() ? selected_range.first : selected_entry;
  // The last argument is left out, so paste_words gets a null source: pasted text has no file
  // behind it.
  return pasted(words,
                "pasting " + std::to_string(words.size()) +
                    " colour words at entry " + std::to_string(first),
                first, read.gaps, read.warnings);
}

std::string copy_entry_text() {
  if (selected_range.active()) {
    log_line("copied entries %d to %d", selected_range.first,
             selected_range.last);
    // The range includes its last entry while entry_words stops before its end, hence the + 1: a
    // range from 4 to 7 gives four words.
    return dc_w_line(
        entry_words(selected_range.first, selected_range.last + 1));
  }
  log_line("copied entry %d", selected_entry);
  return word_text(word_of(palette_data + 2 * selected_entry));
}

std::string copy_line_text() {
  // Whole division finds the line that holds the entry; a selected range plays no part here.
  int line = selected_entry / entries_per_line;
  log_line("copied line %d", line);
  return dc_w_line(line_words(line));
}

std::string copy_palette_text() {
  std::string text;
  // Each line is followed by a newline, the last one too.
  for (int line = 0; line < palette_lines; line++)
    text += dc_w_line(line_words(line)) + "\n";
  log_line("copied the palette");
  return text;
}
