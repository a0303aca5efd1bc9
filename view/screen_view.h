// The screen window's callbacks: its zoom, View/Screen that shows it, and
// its redraw when the palette changes.
#ifndef VIEW_SCREEN_VIEW_H
#define VIEW_SCREEN_VIEW_H

#include <bitset>

class Fl_Widget;

// The screen window's zoom, 1x to 4x.
void screen_zoom_cb(Fl_Widget *w, void *);
// The screen window's game: none, Sonic 1 or Sonic 2.
void screen_game_cb(Fl_Widget *w, void *);
// View menu: shows the screen window.
void show_screen_window_cb(Fl_Widget *w, void *);
// Redraws the screen where the window is shown, only the pixels of the
// recoloured entries of the working palette (and all of the waiting one's
// rows when it changed) when nothing else changed; a new screen opens it.
void refresh_screen(bool new_screen, const std::bitset<64> &recoloured,
                    bool waiting = false);

#endif
