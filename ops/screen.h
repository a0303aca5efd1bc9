// The screen of the save state open now, drawn as the console's video chip
// draws it, with the palette's colours as they change.
#ifndef OPS_SCREEN_H
#define OPS_SCREEN_H

#include "game/screen_colours.h"
#include "game/sonic_ram.h"
#include "ops/result.h"

#include <cstdint>
#include <string>
#include <vector>

// The screen shown, and how large.
struct shown_screen_state {
  bool open = false;
  std::string path;
  screen_image image;                // each pixel's entry and shade
  std::vector<uint64_t> row_entries; // the entries each row shows
  unsigned serial = 0; // a new number for each screen drawn, never reused
  int zoom = 1;        // 1 to 4
  // The game the state is of, as the screen window names it (none: no
  // game's RAM is read), and the first row the water palette colours
  // (the screen's height when none does).
  sonic_game game = sonic_game::none;
  int first_water_row = 0;
};
extern shown_screen_state shown_screen;
constexpr int max_screen_zoom = 4;

// Draws the screen of a save state read already, logging "screen: PATH,
// W x H"; one that cannot be drawn (interlaced, or the chip in another
// mode) fails as "screen failed: REASON" and the screen before stays.
// With a game named and its palettes in the state's RAM, the rows after
// the game's water line are the water palette's.
outcome show_screen_of(const std::string &path, const std::string &state);
// The screen's zoom, 1 to 4.
change set_screen_zoom(int zoom);
// A press on the screen's pixel (x, y), zoomed: selects the entry it
// shows (the entry a shadowed or highlighted pixel comes from), as a press
// on its box would.
change pick_screen_pixel(int x, int y);
// Whether a screen is open: View/Screen has something to show.
bool screen_open();
// The colours the screen's pixels show: the dry palette's as shown (the
// palette's, while no water palette is open), under the level table in
// use; and the water palette's, for the rows from first_water_row on.
screen_colours shown_screen_colours();
screen_colours shown_screen_water_colours();
// The screen's pixels as RGB, zoomed, in those colours.
void shown_screen_rgb(std::vector<uint8_t> &rgb);

#endif
