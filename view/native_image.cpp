/*
 * On X11, tests once whether the visual holds 0x00RRGGBB in 32-bit pixels, then lets callers send
 * their words straight to the server; on Windows and macOS the test is false and the put does
 * nothing.
 */
#include "native_image.h"

#include <FL/Fl.H>
#if !defined(_WIN32) && !defined(__APPLE__)
#define NATIVE_IMAGE_X11 1
#include <FL/x.H>
#endif

#ifdef NATIVE_IMAGE_X11
// A true-colour visual with 8 bits a channel and 32 bits a pixel.
bool display_takes_xrgb() {
  // -1 means not tested yet. The first answer is kept, so the first call must come after the
  // display is open.
  static int known = -1;
  if (known >= 0)
    return known == 1;
  known = 0;
  const XVisualInfo *v = fl_visual;
  if (!v || v->c_class != TrueColor || v->red_mask != 0xFF0000 ||
      v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
    return false;
  int count = 0;
  // The masks alone do not prove four bytes a pixel: a depth of 24 may be packed in 24 bits.
  XPixmapFormatValues *formats = XListPixmapFormats(fl_display, &count);
  for (int i = 0; i < count; i++)
    if (formats[i].depth == v->depth && formats[i].bits_per_pixel == 32)
      known = 1;
  if (formats)
    XFree(formats);
  return known == 1;
}

void put_xrgb(const uint32_t *pixels, int stride, int x, int y, int w, int h) {
  XImage image{};
  const uint32_t probe = 1;
  image.width = stride;
  image.height = h;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char *>(const_cast<uint32_t *>(pixels));
  image.byte_order =
      *reinterpret_cast<const uint8_t *>(&probe) ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = fl_visual->depth;
  image.bytes_per_line = stride * 4;
  image.bits_per_pixel = 32;
  image.red_mask = fl_visual->red_mask;
  image.green_mask = fl_visual->green_mask;
  image.blue_mask = fl_visual->blue_mask;
  // Fills in the function pointers XPutImage needs; the pixels stay the caller's.
  if (!XInitImage(&image))
    return;
  XPutImage(fl_display, fl_window, fl_gc, &image, 0, 0, x, y,
            static_cast<unsigned>(w), static_cast<unsigned>(h));
}
#else
bool display_takes_xrgb() {
  return false;
}

void put_xrgb(const uint32_t *, int, int, int, int, int) {}
#endif
