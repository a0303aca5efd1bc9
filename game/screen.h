// The screen of a save state, drawn as the console's video chip draws it:
// its registers, video memory and vertical-scroll memory give, for each
// pixel of the active display, the palette entry shown and its shade
// (normal, or shadowed or highlighted by the chip's shadow/highlight
// mode). Colours are left to the caller (screen_colours.h), so that the
// screen follows any palette live.
#ifndef GAME_SCREEN_H
#define GAME_SCREEN_H

#include "video_state.h"

#include "palette/levels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

#endif
