// The art window's file dialog.
#ifndef FILES_ART_FILES_H
#define FILES_ART_FILES_H

class Fl_Widget;

// Open art...: the file dialog, one filter per art format; the chosen
// filter decides the format of a name that does not tell it.
void open_art_cb(Fl_Widget *w, void *);
// Open map...: the file dialog (a filter per map format), then the map's
// cells a row, the art's first tile and the starting tile.
void open_map_cb(Fl_Widget *w, void *);

#endif
