// Callbacks of the colour sliders, the shade mode buttons and the box size,
// and of Undo, Redo and the level tables.
#ifndef VIEW_CONTROLS_H
#define VIEW_CONTROLS_H

class Fl_Widget;

// A colour slider moved: channel 0 red, 1 green, 2 blue.
void color_slider_cb(Fl_Widget *w, long channel);
// A mode button pressed: 0 normal, 1 shadow, 2 highlight.
void shade_mode_cb(Fl_Widget *w, long mode);
// The box size slider moved.
void box_size_cb(Fl_Widget *w, long);
// View menu: the level table to show (user data linear_levels or
// measured_levels).
void level_table_cb(Fl_Widget *w, void *table);
// Edit menu: take back the last palette change, or make it again.
void undo_cb(Fl_Widget *w, void *);
void redo_cb(Fl_Widget *w, void *);
// Edit menu: select the selected entry's line.
void select_line_cb(Fl_Widget *w, void *);
// Palette menu: a gradient across the range, a level up or down, the
// range reversed.
void gradient_cb(Fl_Widget *w, void *);
void brighter_cb(Fl_Widget *w, void *);
void darker_cb(Fl_Widget *w, void *);
void reverse_cb(Fl_Widget *w, void *);

#endif
