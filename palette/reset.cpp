/*
 * Empties the palette store and the state kept beside it, then calls set_shade last, so that the
 * mode is applied to zeroed words and the linear level table.
 */
#include "reset.h"

#include "history.h"
#include "palette.h"
#include "places.h"
#include "shown.h"
#include "water.h"

#include <cstring>

void reset_palette_model(shade_mode mode) {
  reset_water_palette();
  std::memset(palette_data, 0, sizeof palette_data);
  std::memset(palette_rgb, 0, sizeof palette_rgb);
  std::memset(current_color, 0, sizeof current_color);
  selected_entry = 0;
  color_scale = 0;
  color_offset = 0;
  level_table_in_use = linear_levels;
  clear_history();
  clear_disk_record();
  clear_places();
  show_store();
  uint16_t none[palette_entries] = {};
  show_over_waiting(none, {});
  set_shade(mode);
}
