// The colours of a drawn screen (screen.h) under any palette: every
// entry's colour in every shade from 64 colour words, the screen as RGB or
// 32-bit pixels, whole or some rows of it, and which entries each row
// shows.
#ifndef GAME_SCREEN_COLOURS_H
#define GAME_SCREEN_COLOURS_H

#include "screen.h"

#include "palette/levels.h"

#include <cstdint>
#include <vector>

// The colours of every entry in every shade, from 64 colour words, under a
// level table: what a screen's pixels show.
struct screen_colours {
  uint8_t rgb[3][64][3];
};
screen_colours colours_of_words(const uint16_t words[64], level_table table);
// The screen as RGB, zoomed: 3 bytes a pixel, row by row.
void screen_rgb(const screen_image &screen, const screen_colours &colours,
                int zoom, std::vector<uint8_t> &rgb);
// The same as one 32-bit word a pixel, 0x00RRGGBB: what a true-colour
// display takes as it is.
void screen_xrgb(const screen_image &screen, const screen_colours &colours,
                 int zoom, std::vector<uint32_t> &pixels);
// Only rows top to top + count - 1 of the screen (its own rows, each drawn
// zoom times), into a whole drawing already of the zoomed size: what a
// change of colour redraws.
void screen_rgb_rows(const screen_image &screen, const screen_colours &colours,
                     int zoom, int top, int count, uint8_t *rgb);
void screen_xrgb_rows(const screen_image &screen, const screen_colours &colours,
                      int zoom, int top, int count, uint32_t *pixels);
// The screen as RGB in two palettes, as a game's line interrupt shows it:
// the rows before `first_water_row` in `dry`, the others in `water`.
void screen_rgb_split(const screen_image &screen, const screen_colours &dry,
                      const screen_colours &water, int first_water_row,
                      int zoom, std::vector<uint8_t> &rgb);
// Which entries each row of the screen shows, in any shade: bit e of row
// y's word.
std::vector<uint64_t> entries_by_row(const screen_image &screen);

#endif
