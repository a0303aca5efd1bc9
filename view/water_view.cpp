/*
 * Switches or saves the palettes and shows the result; saving also reports escaped exceptions.
 */
#include "water_view.h"

#include "ops/water.h"
#include "view/refresh.h"

void water_palette_cb(Fl_Widget *, void *) {
  show_change(switch_water_palette());
}

void save_both_palettes_cb(Fl_Widget *, void *) {
  run_operation("saving the palette", [] { return save_both_to_places(); });
}
