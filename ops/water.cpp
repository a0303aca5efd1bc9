/*
 * Handles the pair of dry and water palettes, one working and the other waiting. The saving and
 * loading code acts on the working palette, so reaching the waiting one takes a quiet swap before
 * and a second after. Opening a state's palettes from game RAM depends on the game held in
 * shown_screen, which name_screen_game sets.
 */
#include "water.h"

#include "game/any_state.h"
#include "io/file_io.h"
#include "ops/game_files.h"
#include "ops/save_places.h"
#include "ops/screen.h"
#include "ops/shown.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/places.h"
#include "palette/water.h"

bool can_switch_water_palette() {
  return water_palette_open();
}

bool water_palette_worked_on() {
  return water_palette_working();
}

change switch_water_palette() {
  if (!water_palette_open())
    return {};
  switch_working_palette();
  log_line("palette: %s", water_palette_working() ? "water" : "dry");
  // Composed after the switch, because the working and waiting words have just changed places.
  change c = compose_shown();
  c.shown = false;
  c.rendered.set();
  c.selection = true;
  c.history = true; // the menu's check follows
  c.repaint = true;
  c.screen = true; // the screen's two palettes changed places
  return c;
}

outcome save_both_to_places() {
  outcome r = save_to_places();
  if (!water_palette_open())
    return r;
  // The waiting palette's turn, switched back before anything is drawn.
  swap_palettes_quietly();
  log_failure(save_to_places().failed);
  swap_palettes_quietly();
  return r;
}

outcome name_screen_game(sonic_game game) {
  // Set before the state is opened again, since show_screen_of and open_game_palettes read the
  // game from here.
  shown_screen.game = game;
  log_line("screen: %s", sonic_game_title(game));
  if (!shown_screen.open) {
    outcome r;
    r.changed.screen = true;
    return r;
  }
  return open_save_state(shown_screen.path);
}

bool open_game_palettes(const std::string &path, const std::string &state,
                        const std::string &what, change &c) {
  sonic_game game = shown_screen.game;
  if (game == sonic_game::none)
    return false;
  ram_palettes p = palettes_in_ram(game, any_state_ram(state));
  if (!p.held) {
    word_list colours = any_state_colours(state);
    // One non-zero colour is enough for the message, and the break keeps it to a single line.
    for (uint16_t w : colours)
      if (w != 0) {
        log_line("%s: the game's palette buffers are not in this state",
                 printable_name(path).c_str());
        break;
      }
    return false;
  }
  sonic_ram_layout at = ram_layout_of(game);
  // Each palette's words with their places, the dry one first.
  auto put = [&](const uint16_t words[64], uint32_t offset) {
    for (int e = 0; e < palette_entries; e++)
      write_entry(e, words[e]);
    set_places(0, palette_entries, {place_kind::state_ram, path, offset});
    mark_on_disk(0, palette_bytes);
  };
  {
    transaction step(what);
    // put writes into whichever palette is working, so the dry one must be working first. The
    // swaps around the second put then aim it at the water palette and restore the dry one.
    if (water_palette_working())
      switch_working_palette();
    put(p.dry, at.dry);
    open_water_palette();
    swap_palettes_quietly();
    put(p.water, at.water);
    swap_palettes_quietly();
  }
  select_entry(selected_entry); // its levels may have changed
  c.rendered.set();
  c.selection = true;
  c.history = true;
  c.repaint = true;
  c.waiting = true;
  return true;
}
