// The palette store put back into its start state, for the unit tests.
#ifndef TESTS_PALETTE_STORE_FIXTURE_H
#define TESTS_PALETTE_STORE_FIXTURE_H

#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"

#include <cstring>

// All zero, entry 0 selected, the linear levels, no history, the disk
// record all zero; then the given shade mode.
inline void reset_store(int mode = shade_normal) {
  std::memset(palette_data, 0, sizeof palette_data);
  std::memset(palette_rgb, 0, sizeof palette_rgb);
  std::memset(current_color, 0, sizeof current_color);
  selected_entry = 0;
  color_scale = 0;
  color_offset = 0;
  level_table_in_use = linear_levels;
  clear_history();
  clear_disk_record();
  set_shade(mode);
}

#endif
