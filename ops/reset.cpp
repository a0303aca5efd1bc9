/*
 * Assigns a default value to the globals the operations keep and calls a module's own reset where
 * it has one, so state added to an operation needs its own line here.
 */
#include "reset.h"

#include "ops/art.h"
#include "ops/cycles.h"
#include "ops/fade.h"
#include "ops/game_files.h"
#include "ops/import_art.h"
#include "ops/live.h"
#include "ops/many_entries.h"
#include "ops/palette_file.h"
#include "ops/screen.h"
#include "ops/zone.h"
#include "palette/reset.h"

void reset_operations(shade_mode mode) {
  reset_palette_model(mode);
  selected_range = {};
  shown_art = {};
  shown_screen = {};
  save_back_place = {};
  palette_file_length = 0;
  last_art_import = {};
  forget_live();
  listed_zone = {};
  shown_level = {};
  reset_cycles();
  shown_fade = {};
}
