// The screen of a save state, drawn as the console's video chip draws it:
// its registers, video memory and vertical-scroll memory give, for each
// pixel of the active display, the palette entry shown and its shade
// (normal, or shadowed or highlighted by the chip's shadow/highlight
// mode). Colours are left to the caller, so that the screen follows any
// palette live.
#ifndef GAME_SCREEN_H
#define GAME_SCREEN_H

#include "palette/levels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The video chip's state, as a save state holds it.
struct video_state {
  uint8_t registers[24] = {};
  std::vector<uint8_t> vram = std::vector<uint8_t>(0x10000); // 64 KiB
  uint16_t vsram[40] = {};                                   // 40 words
};
// The video state of a GST save state (which state_problem accepts).
video_state video_state_of(const std::string &state);

// Where the save state's video memory and vertical-scroll memory are.
constexpr size_t state_registers_at = 0xFA;
constexpr size_t state_vsram_at = 0x192;

// A drawn screen: for each pixel, row by row, its palette entry (bits 0
// to 5) and its shade (bits 6 and 7: shade_normal, shade_shadow or
// shade_highlight).
struct screen_image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
inline int screen_entry(uint8_t pixel) {
  return pixel & 0x3F;
}
inline shade_mode screen_shade(uint8_t pixel) {
  return static_cast<shade_mode>(pixel >> 6);
}

// Why this video state cannot be drawn ("" when it can): the chip in its
// Master System mode.
std::string screen_problem(const video_state &video);
// Draws the active display (320 or 256 wide, 224 or 240 high): the
// backdrop; planes B and A with their sizes, name tables, scrolling and
// each cell's priority, line and flips; the window in place of plane A
// where it covers; the sprites in link order with the chip's limits and
// masking; priority between all of them; and shadow and highlight. In
// interlace mode 2 the frame is both fields woven, 448 or 480 lines, in
// cells of 8 by 16 (each tile 64 bytes, a name table's tile number
// counting pairs of 8 by 8 tiles), sprites, vertical scroll and the
// window's split counting its lines; interlace mode 1 shows the same
// picture in both fields and is drawn as a frame without interlace.
void draw_screen(const video_state &video, screen_image &screen);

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
// Which entries each row of the screen shows, in any shade: bit e of row
// y's word.
std::vector<uint64_t> entries_by_row(const screen_image &screen);

#endif
