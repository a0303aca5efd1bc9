// Putting an image on the window being drawn at once: on an X display of
// 32-bit true colour, 0x00RRGGBB words go as they are, without the
// toolkit's conversion of each pixel; elsewhere RGB through the toolkit.
#ifndef VIEW_NATIVE_IMAGE_H
#define VIEW_NATIVE_IMAGE_H

#include <cstdint>

// Whether the display takes 0x00RRGGBB words as they are.
bool display_takes_xrgb();
// Puts w by h pixels of 0x00RRGGBB words at (x, y) of the window being
// drawn; `stride` words from one row to the next. Only where
// display_takes_xrgb.
void put_xrgb(const uint32_t *pixels, int stride, int x, int y, int w, int h);

#endif
