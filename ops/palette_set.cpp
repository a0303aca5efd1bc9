/*
 * Turns each line of a palette set into entry words and back again. Opening runs a line through
 * words_of_line, which reads the file and gives either its words or a reason;
 * read_palette_set_entries passes these to callbacks, and open_read_palette_set's callbacks write
 * the entries and their places inside one transaction. Saving goes the other way: it reads
 * entry_places, not the words, and writes one line per run of consecutive offsets. A line that
 * fails is logged and the others still open, so only a set that can't itself be read makes opening
 * return a failure.
 */
#include "palette_set.h"

#include "formats/format.h"
#include "formats/palette_set.h"
#include "game/any_state.h"
#include "game/rom.h"
#include "io/paths.h"
#include "ops/cycles.h"
#include "ops/palette_file.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <algorithm>

namespace {

// The most problems of a set's lines that are told one by one.
constexpr size_t most_problems_told = 200;

// What one line puts where, or why it cannot.
struct line_words {
  // Empty when the line can be opened; otherwise the other fields are not to be used.
  std::string why;
  // The raw palette branch leaves this default as it is; the other two set their own kind.
  place_kind kind = place_kind::raw;
  word_list words;
  size_t offset = 0; // of the first word, as its place keeps it
};

// For the refusal of a run that is too long; count is at least 1 there, as an empty run is told
// apart first.
std::string entries_text(int first, size_t count) {
  return "entries " + std::to_string(first) + " to " +
         std::to_string(first + static_cast<int>(count) - 1);
}

// The words a line names, read as the File menu reads its file.
line_words words_of_line(const palette_set_line &line,
                         const std::string &path) {
  // The kind is settled in a fixed order: save state, then ROM, then raw palette. Each branch
  // fills in words from the offset on, and the checks on count and room after them serve all
  // three.
  line_words r;
  std::string bytes;
  file_outcome read = read_whole_file(path, max_game_file_bytes, bytes);
  const std::string name = printable_name(line.file);
  if (read.status != file_status::done) {
    r.why = name + ": " + read_failure_reason(read, wording::editor);
    return r;
  }
  // The entries from the line's entry to the last one: 48 of 64 for a line at entry 16.
  size_t room = static_cast<size_t>(palette_entries - line.entry);
  r.offset = line.offset;
  if (is_any_state_file(path, bytes)) {
    r.why = any_state_problem(bytes);
    if (!r.why.empty()) {
      r.why = name + ": " + r.why;
      return r;
    }
    r.kind = place_kind::state;
    word_list colours = any_state_colours(bytes);
    // The offset counts bytes and colours counts words, so offset 32 starts at word 16. An odd
    // offset would fall between two words.
    if (line.offset % 2 || line.offset / 2 >= colours.size()) {
      r.why = "the offset of a save state is into its colour memory, an even "
              "number below 128";
      return r;
    }
    r.words.assign(colours.begin() + static_cast<long>(line.offset / 2),
                   colours.end());
  } else if (rom_has_header(bytes)) {
    r.kind = place_kind::rom;
    // A ROM does not say where a palette ends: by default, to the end of
    // the entry's line.
    size_t count = line.has_count
                       ? static_cast<size_t>(line.count)
                       : static_cast<size_t>(entries_per_line -
                                             line.entry % entries_per_line);
    // Asked for the whole run before the loop below, which indexes the bytes with no check of its
    // own. Without a count, entry 20 asks for 16 - 4 = 12 words, 24 bytes, to fill entries 20 to
    // 31.
    r.why = rom_palette_problem(bytes, line.offset, 2 * count);
    if (!r.why.empty()) {
      r.why = name + ": " + r.why;
      return r;
    }
    for (size_t i = 0; i < count; i++)
      r.words.push_back(
          word_of(reinterpret_cast<const uint8_t *>(bytes.data()) +
                  line.offset + 2 * i));
  } else {
    if (!is_raw_palette(path, bytes)) {
      r.why = name + " is not a raw palette, a ROM or a save state";
      return r;
    }
    // An offset equal to the size gets through here, reads nothing in the loop and is refused
    // further down as holding no colour words.
    if (line.offset > bytes.size()) {
      r.why = "the offset " + offset_text(line.offset) +
              " is past the end of " + name + " (" +
              std::to_string(bytes.size()) + " bytes)";
      return r;
    }
    // An odd byte at the end is left out, as a word needs both its bytes.
    for (size_t at = line.offset; at + 2 <= bytes.size(); at += 2)
      r.words.push_back(
          word_of(reinterpret_cast<const uint8_t *>(bytes.data()) + at));
  }
  // A count is exact: a file with fewer words is refused rather than opened in part, and one with
  // more is cut. This comes before the room check, so a count can make a long file fit.
  if (line.has_count) {
    if (r.words.size() < static_cast<size_t>(line.count)) {
      r.why = name + " holds " + std::to_string(r.words.size()) +
              " entries from " + offset_text(line.offset) + ", fewer than " +
              std::to_string(line.count);
      return r;
    }
    r.words.resize(static_cast<size_t>(line.count));
  }
  // Without a count, a save state's 64 words from offset 0 at entry 16 would reach entry 79: the
  // line is refused, not cut at entry 63.
  if (r.words.empty())
    r.why = name + " holds no colour words from " + offset_text(line.offset);
  else if (r.words.size() > room)
    r.why = entries_text(line.entry, r.words.size()) + " pass entry 63";
  return r;
}

} // namespace

bool is_palette_set_name(const std::string &path) {
  return "." + extension_of(path) == palette_set_extension;
}

size_t read_palette_set_entries(
    const std::string &path, const std::string &bytes,
    const std::function<void(const palette_set_entries &)> &on_line,
    const std::function<void(size_t number, const std::string &reason)>
        &on_problem,
    const std::function<void(const palette_set_cycle &)> &on_cycle) {
  const std::string folder = folder_of(path);
  // Each problem is told in the order of its line, up to a few hundred;
  // then only how many more there were.
  size_t told = 0, untold = 0;
  // Shared by the lines that don't parse and the files that don't open, so both count toward one
  // limit: of 203 problems, 200 reach on_problem and 3 are returned as a number.
  auto tell = [&](size_t number, const std::string &reason) {
    if (told == most_problems_told) {
      untold++;
      return;
    }
    told++;
    on_problem(number, reason);
  };
  auto read_line = [&](const palette_set_line &line) {
    std::string file = path_in(folder, line.file);
    // A set holds no colour words, whatever its bytes look like: one
    // read as a palette would be written into by File/Save.
    if (is_palette_set_name(file) || same_file(file, path)) {
      tell(line.number, printable_name(line.file) +
                            " is a palette set, not a raw palette, a ROM "
                            "or a save state");
      return;
    }
    line_words w = words_of_line(line, file);
    if (!w.why.empty()) {
      tell(line.number, w.why);
      return;
    }
    // The place is that of the first word only; the receiver works out the others from it.
    on_line({line.entry,
             std::move(w.words),
             {w.kind, file, static_cast<uint32_t>(w.offset)}});
  };
  read_palette_set(
      bytes, read_line,
      [&](const palette_set_problem &p) { tell(p.number, p.reason); },
      [&](const palette_set_cycle &c) {
        // The callback may be left out, and calling an empty std::function throws.
        if (on_cycle)
          on_cycle(c);
      });
  return untold;
}

outcome open_read_palette_set(const std::string &path, const file_outcome &read,
                              const std::string &bytes) {
  const std::string name = printable_name(path);
  if (read.status != file_status::done)
    return fail_with(failure_kind::palette_set_failed, 0,
                     name + ": " + read_failure_reason(read, wording::editor));
  const std::string folder = folder_of(path);
  int opened = 0;
  outcome r;
  // Runs once for each line that opens, in the order of the lines, so where two lines cover the
  // same entry the later one's word and place stay.
  auto open_line = [&](const palette_set_entries &line) {
    for (size_t i = 0; i < line.words.size(); i++) {
      int e = line.entry + static_cast<int>(i);
      write_entry(e, line.words[i]);
      r.changed.rendered.set(static_cast<size_t>(e));
    }
    int count = static_cast<int>(line.words.size());
    set_places(line.entry, count, line.place);
    // The words have just come from their file, so they count as on disk. The range is in bytes,
    // two an entry: 16 words at entry 16 mark bytes 32 to 63.
    mark_on_disk(2 * line.entry, 2 * (line.entry + count));
    // Counts lines, so a file named by two lines counts twice.
    opened++;
  };
  std::vector<colour_cycle> cycles;
  size_t untold = 0;
  {
    // The braces end the undo step once the last line is read; the selection and the cycles are
    // dealt with after it.
    transaction step("opening palette set " + name);
    untold = read_palette_set_entries(
        path, bytes, open_line,
        [&](size_t number, const std::string &reason) {
          log_line("palette set %s line %zu: %s", name.c_str(), number,
                   reason.c_str());
        },
        [&](const palette_set_cycle &c) { cycles.push_back(c.cycle); });
  }
  if (untold > 0)
    log_line("palette set %s: %zu more %s could not be read", name.c_str(),
             untold, untold == 1 ? "line" : "lines");
  select_entry(selected_entry); // its levels may have changed
  log_line("opened palette set %s (%d %s)", name.c_str(), opened,
           opened == 1 ? "file" : "files");
  if (!cycles.empty())
    use_cycles(cycles, folder, path);
  // Set even if no line opened: the reasons are in the log, and the outcome carries no failure.
  r.changed.selection = true;
  r.changed.history = true;
  r.changed.repaint = true;
  return r;
}

outcome open_palette_set(const std::string &path) {
  std::string bytes;
  // A failed read is passed on as it is, for open_read_palette_set to word.
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  return open_read_palette_set(path, read, bytes);
}

outcome save_palette_set(const std::string &chosen) {
  std::string path = with_default_extension(chosen, palette_set_extension);
  const std::string name = printable_name(path);
  log_line("saving the palette set to %s", name.c_str());
  const std::string folder = folder_of(path);
  std::string text = "# level editor palette set: FILE at ENTRY offset "
                     "OFFSET count N\n";
  // Entries that get no line in the set, told at the end if the save succeeds.
  std::vector<bool> left(palette_entries, false);
  int lines = 0;
  for (int e = 0; e < palette_entries;) {
    const entry_place &p = entry_places[e];
    // A set's line has no place in a game's RAM.
    if (p.kind == place_kind::none || p.kind == place_kind::state_ram) {
      left[static_cast<size_t>(e++)] = true;
      continue;
    }
    // Extends the run while kind and file stay the same and each offset is 2 past the one before.
    // Entries 16 to 31 at offsets 32 to 62 make one line with count 16; a jump at entry 20 ends
    // the first run at count 4 and starts another.
    int end = e + 1;
    while (end < palette_entries && entry_places[end].kind == p.kind &&
           entry_places[end].file == p.file &&
           entry_places[end].offset ==
               p.offset + 2 * static_cast<uint32_t>(end - e))
      end++;
    palette_set_line line;
    line.file = name_from(folder, place_path(p));
    line.entry = e;
    line.offset = p.offset;
    line.count = end - e;
    // Each line of the set is one line of text, so a line end in a name would split it in two.
    if (line.file.find('\n') != std::string::npos) {
      for (int i = e; i < end; i++)
        left[static_cast<size_t>(i)] = true; // a set's line cannot hold it
    } else {
      text += palette_set_line_text(line) + "\n";
      lines++;
    }
    e = end;
  }
  // The cycles known, each file named from the set's folder.
  for (const known_cycle &k : cycles_known()) {
    colour_cycle cycle = k.cycle;
    cycle.file = name_from(folder, k.path);
    if (cycle.file.find('\n') == std::string::npos) {
      text += palette_set_cycle_text(cycle) + "\n";
      lines++;
    }
  }
  // Returns before the write, so an existing file at path keeps its contents. A set with cycles
  // alone is still saved.
  if (lines == 0)
    return fail_with(failure_kind::palette_set_failed, 0,
                     "no entry has a file to go back to");
  std::string unplaced = entry_runs_text(left);
  file_outcome written = write_file(
      path, reinterpret_cast<const uint8_t *>(text.data()), text.size());
  outcome r =
      finish_save(path, written,
                  "saved palette set " + name + " (" + std::to_string(lines) +
                      (lines == 1 ? " line)" : " lines)"));
  if (r.failed.kind == failure_kind::none && !unplaced.empty())
    log_line("not in the set: %s have no file to go back to", unplaced.c_str());
  return r;
}
