#include "clipboard.h"

#include "app/editor.h"
#include "palette/formats.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/paste.h"

#include <FL/Fl.H>

namespace {

constexpr int clipboard = 1; // the clipboard, not the primary selection

word_list line_words(int line) {
  word_list words;
  for (int e = line * entries_per_line; e < (line + 1) * entries_per_line; e++)
    words.push_back(word_of(palette_data + 2 * e));
  return words;
}

void put_on_clipboard(const std::string &text) {
  Fl::copy(text.c_str(), static_cast<int>(text.size()), clipboard);
}

} // namespace

void copy_entry_cb(Fl_Widget *, void *) {
  put_on_clipboard(word_text(word_of(palette_data + 2 * selected_entry)));
  log_line("copied entry %d", selected_entry);
}

void copy_line_cb(Fl_Widget *, void *) {
  int line = selected_entry / entries_per_line;
  put_on_clipboard(dc_w_line(line_words(line)));
  log_line("copied line %d", line);
}

void copy_palette_cb(Fl_Widget *, void *) {
  std::string text;
  for (int line = 0; line < palette_lines; line++)
    text += dc_w_line(line_words(line)) + "\n";
  put_on_clipboard(text);
  log_line("copied the palette");
}

void paste_cb(Fl_Widget *, void *) {
  if (!Fl::clipboard_contains(Fl::clipboard_plain_text)) {
    paste_text("");
    return;
  }
  paste_from_clipboard();
}

void paste_text(const std::string &text) {
  word_list words = parse_colour_text(text, level_table_in_use);
  if (words.empty()) {
    log_line("nothing to paste: no colour words in the clipboard");
    return;
  }
  paste_and_show(words, "pasting " + std::to_string(words.size()) +
                            " colour words at entry " +
                            std::to_string(selected_entry));
}

void paste_and_show(const word_list &words, const std::string &what) {
  paste_words(words, what);
  main_window->show_selected_levels();
  update_edit_menu();
  main_window->redraw();
}
