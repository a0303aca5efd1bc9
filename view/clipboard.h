// The Edit menu's copy and paste of colour words as text.
#ifndef VIEW_CLIPBOARD_H
#define VIEW_CLIPBOARD_H

class Fl_Widget;

// Edit menu: the selected entry's word ("$0EEE"), its line of 16 as one
// "dc.w" line, or all four lines, put on the clipboard.
void copy_entry_cb(Fl_Widget *w, void *);
void copy_line_cb(Fl_Widget *w, void *);
void copy_palette_cb(Fl_Widget *w, void *);
// Edit menu: asks for the clipboard's text, which arrives as a paste event.
void paste_cb(Fl_Widget *w, void *);

#endif
