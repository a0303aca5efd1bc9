// The Edit menu's copy and paste of colour words as text.
#ifndef VIEW_CLIPBOARD_H
#define VIEW_CLIPBOARD_H

#include "palette/formats.h"

#include <string>

class Fl_Widget;

// Edit menu: the selected entry's word ("$0EEE"), its line of 16 as one
// "dc.w" line, or all four lines, put on the clipboard.
void copy_entry_cb(Fl_Widget *w, void *);
void copy_line_cb(Fl_Widget *w, void *);
void copy_palette_cb(Fl_Widget *w, void *);
// Edit menu: asks for the clipboard's text, which arrives as a paste event.
void paste_cb(Fl_Widget *w, void *);
// Writes the colour words of pasted text from the selected entry on, or
// says that there are none, and shows the result.
void paste_text(const std::string &text);
// Writes words from the selected entry on as one undo step named `what`
// (paste_words) and shows them: the sliders, the Edit menu, the window.
void paste_and_show(const word_list &words, const std::string &what);

#endif
