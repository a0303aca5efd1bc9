/*
 * Copy callbacks put text on the clipboard at once; a paste only requests it, and the text arrives
 * later in editor::handle.
 */
#include "clipboard.h"

#include "ops/exchange.h"
#include "view/editor_view.h"
#include "view/refresh.h"

#include <FL/Fl.H>

namespace {

constexpr int clipboard = 1; // the clipboard, not the primary selection

void put_on_clipboard(const std::string &text) {
  Fl::copy(text.c_str(), static_cast<int>(text.size()), clipboard);
}

} // namespace

void copy_entry_cb(Fl_Widget *, void *) {
  put_on_clipboard(copy_entry_text());
}

void copy_line_cb(Fl_Widget *, void *) {
  put_on_clipboard(copy_line_text());
}

void copy_palette_cb(Fl_Widget *, void *) {
  put_on_clipboard(copy_palette_text());
}

void paste_cb(Fl_Widget *, void *) {
  // Without plain text no paste event is requested, so empty text goes straight to
  // paste_colour_text here.
  if (Fl::clipboard_contains(Fl::clipboard_plain_text))
    paste_from_clipboard();
  else
    run_operation("pasting", [] { return paste_colour_text(""); });
}
