/*
 * Words a failure by finding its kind in one table and filling in its number and text. Operations
 * build failures with fail_with and return them in an outcome; nothing is logged until a caller
 * hands the failure to log_failure.
 */
#include "result.h"

#include "palette/log.h"

namespace {

// The line of each failure: %n stands for its number, %s for its text.
struct failure_words {
  failure_kind kind;
  const char *line;
};

// Searched by kind, so the order of rows is free. A kind without a row, as none is, gives an empty
// line.
constexpr failure_words lines[] = {
    {failure_kind::unreadable, "file.is_open() returned false meaning there "
                               "was some trouble reading the file."},
    {failure_kind::too_large,
     "error file size is bigger than %n bytes not a valid palette?"},
    {failure_kind::not_created,
     "for some reasion myfile.is_open() returned false that means there was "
     "an error in creating the file"},
    {failure_kind::save_failed, "saving failed: %s"},
    {failure_kind::import_failed, "import failed: %s"},
    {failure_kind::export_failed, "export failed: %s"},
    {failure_kind::nothing_to_paste,
     "nothing to paste: no colour words in the clipboard"},
    {failure_kind::drop_no_files, "drop ignored: no files in it"},
    {failure_kind::drop_not_local, "drop ignored: not a local file: %s"},
    {failure_kind::drop_not_locals,
     "drop ignored: not local files: %s and %n more"},
    {failure_kind::drop_control_character,
     "drop ignored: a control character in the name: %s"},
    {failure_kind::no_colour_word, "no colour word in: %s"},
    {failure_kind::art_failed, "art failed: %s"},
    {failure_kind::map_failed, "map failed: %s"},
    {failure_kind::screen_failed, "screen failed: %s"},
    {failure_kind::game_file_failed, "refused: %s"},
    {failure_kind::unsafe_save, "%s"},
    {failure_kind::escaped, "failed: %s"},
    {failure_kind::palette_set_failed, "palette set failed: %s"},
    {failure_kind::live_failed, "live failed: %s"},
    {failure_kind::zone_failed, "zone failed: %s"},
    {failure_kind::cycle_failed, "cycle %s"},
};

// Puts value in place of the first `mark` of text.
void put(std::string &text, const char *mark, const std::string &value) {
  // Both marks are two characters long, hence the 2 below; a line without the mark stays as it is.
  std::string::size_type at = text.find(mark);
  if (at != std::string::npos)
    text.replace(at, 2, value);
}

} // namespace

std::string failure_line(const failure &f) {
  for (const failure_words &w : lines)
    if (w.kind == f.kind) {
      // With number 2 and text "a%n", "%s and %n more" becomes "a%n and 2 more"; the other order
      // would put the 2 inside the name.
      std::string line = w.line;
      put(line, "%n", std::to_string(f.number)); // before the text, which
      put(line, "%s", f.text);                   // may hold anything
      return line;
    }
  return "";
}

void log_failure(const failure &f) {
  if (f.kind != failure_kind::none)
    log_line("%s", failure_line(f).c_str());
}

outcome fail_with(failure_kind kind, long number, const std::string &text) {
  outcome r;
  // The change keeps its defaults, so a failure alone asks the window to show nothing new.
  r.failed = {kind, number, text};
  return r;
}
