// The level window's and the zone window's callbacks: the layer, the
// backdrop entry, the zoom and the scroll bars; View/Level that shows the
// window; a section chosen in the zone window; and the level's redraw when
// the palette changes.
#ifndef VIEW_LEVEL_VIEW_H
#define VIEW_LEVEL_VIEW_H

#include <bitset>

class Fl_Widget;

// The zone window's title.
constexpr const char *zone_title = "level editor: zone";

void level_layer_cb(Fl_Widget *w, void *);
void level_backdrop_cb(Fl_Widget *w, void *);
void level_zoom_cb(Fl_Widget *w, void *);
void level_scroll_cb(Fl_Widget *w, void *);
// View menu: shows the level window.
void show_level_window_cb(Fl_Widget *w, void *);
// Redraws the level where the window is shown, only the pixels of the
// recoloured entries when nothing else changed; a new level opens it.
void refresh_level(bool new_level, const std::bitset<64> &recoloured,
                   bool waiting = false);

// The zone window: a section chosen (a double click opens it), Open and
// Cancel.
void zone_section_cb(Fl_Widget *w, void *);
void zone_open_cb(Fl_Widget *w, void *);
void zone_cancel_cb(Fl_Widget *w, void *);
// Shows the zone window with the sections of the project file listed last.
void show_zone_list();

#endif
