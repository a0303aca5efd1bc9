// The art window's file dialog.
#ifndef FILES_ART_FILES_H
#define FILES_ART_FILES_H

class Fl_Widget;

// Open art...: the file dialog, one filter per art format; the chosen
// filter decides the format of a name that does not tell it.
void open_art_cb(Fl_Widget *w, void *);

#endif
