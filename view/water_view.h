// Palette/Water palette, and the quit question's Save of both palettes.
#ifndef VIEW_WATER_VIEW_H
#define VIEW_WATER_VIEW_H

class Fl_Widget;

// Palette menu: works on the water palette, or on the dry one again.
void water_palette_cb(Fl_Widget *w, void *);
// File/Save of both palettes, the working one first.
void save_both_palettes_cb(Fl_Widget *w, void *);

#endif
