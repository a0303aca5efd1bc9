// The art window's callbacks: its controls, and View/Art... that shows it.
#ifndef VIEW_ART_VIEW_H
#define VIEW_ART_VIEW_H

class Fl_Widget;

// The art window's palette line, zoom, tiles a row and transparency.
void art_line_cb(Fl_Widget *w, void *);
void art_zoom_cb(Fl_Widget *w, void *);
void art_columns_cb(Fl_Widget *w, void *);
void art_transparent_cb(Fl_Widget *w, void *);
// Show tiles: back from a map to the sheet of tiles.
void show_tiles_cb(Fl_Widget *w, void *);
// View menu: shows the art window.
void show_art_window_cb(Fl_Widget *w, void *);
// Redraws the art where the window is shown; new art opens the window.
void refresh_art(bool new_art = false);

#endif
