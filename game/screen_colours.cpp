// The colours of a drawn screen: each pixel's entry and shade looked up in
// the colours of 64 words, a row at a time, as RGB bytes or 32-bit words;
// and which entries each row shows, so that a change of colour redraws
// only the rows it shows in.
#include "screen_colours.h"

#include "palette/colour_words.h"

#include <cstring>

screen_colours colours_of_words(const uint16_t words[64], level_table table) {
  screen_colours c;
  for (int shade = 0; shade < 3; shade++)
    for (int e = 0; e < 64; e++) {
      rgb value = word_rgb(words[e], table, static_cast<shade_mode>(shade));
      c.rgb[shade][e][0] = value.red;
      c.rgb[shade][e][1] = value.green;
      c.rgb[shade][e][2] = value.blue;
    }
  return c;
}

namespace {

// The colour of each pixel value (entry and shade; a shade past highlight
// is drawn normal) as 0x00RRGGBB.
void pixel_colours(const screen_colours &colours, uint32_t lut[256]) {
  for (int v = 0; v < 256; v++) {
    int shade = v >> 6 > 2 ? 0 : v >> 6;
    const uint8_t *c = colours.rgb[shade][v & 0x3F];
    lut[v] = static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
  }
}

} // namespace

void screen_rgb_rows(const screen_image &screen, const screen_colours &colours,
                     int zoom, int top, int count, uint8_t *rgb) {
  uint32_t lut[256];
  pixel_colours(colours, lut);
  uint8_t bytes[256][4]; // each value's red, green and blue, and a spare
  for (int v = 0; v < 256; v++) {
    bytes[v][0] = static_cast<uint8_t>(lut[v] >> 16);
    bytes[v][1] = static_cast<uint8_t>(lut[v] >> 8);
    bytes[v][2] = static_cast<uint8_t>(lut[v]);
    bytes[v][3] = 0;
  }
  const size_t width = static_cast<size_t>(screen.width) * zoom;
  uint8_t *out = rgb + static_cast<size_t>(top) * zoom * width * 3;
  for (int y = top; y < top + count; y++) {
    uint8_t *row = out;
    const uint8_t *in = &screen.pixels[static_cast<size_t>(y) * screen.width];
    if (zoom == 1) {
      // Four bytes a pixel, each store's fourth byte written over by the
      // next pixel's; the last pixel byte by byte.
      const int last = screen.width - 1;
      for (int x = 0; x < last; x++, out += 3)
        std::memcpy(out, bytes[in[x]], 4);
      std::memcpy(out, bytes[in[last]], 3);
      out += 3;
      continue;
    }
    for (int x = 0; x < screen.width; x++)
      for (int k = 0; k < zoom; k++, out += 3)
        std::memcpy(out, bytes[in[x]], 3);
    for (int k = 1; k < zoom; k++, out += width * 3)
      std::memcpy(out, row, width * 3);
  }
}

void screen_xrgb_rows(const screen_image &screen, const screen_colours &colours,
                      int zoom, int top, int count, uint32_t *pixels) {
  uint32_t lut[256];
  pixel_colours(colours, lut);
  const size_t width = static_cast<size_t>(screen.width) * zoom;
  uint32_t *out = pixels + static_cast<size_t>(top) * zoom * width;
  for (int y = top; y < top + count; y++) {
    uint32_t *row = out;
    const uint8_t *in = &screen.pixels[static_cast<size_t>(y) * screen.width];
    if (zoom == 1) {
      for (int x = 0; x < screen.width; x++)
        out[x] = lut[in[x]];
      out += width;
      continue;
    }
    for (int x = 0; x < screen.width; x++)
      for (int k = 0; k < zoom; k++)
        *out++ = lut[in[x]];
    for (int k = 1; k < zoom; k++, out += width)
      std::memcpy(out, row, width * sizeof *out);
  }
}

void screen_rgb(const screen_image &screen, const screen_colours &colours,
                int zoom, std::vector<uint8_t> &rgb) {
  if (zoom < 1)
    zoom = 1;
  rgb.resize(static_cast<size_t>(screen.width) * zoom * screen.height * zoom *
             3);
  if (screen.width > 0)
    screen_rgb_rows(screen, colours, zoom, 0, screen.height, rgb.data());
}

void screen_xrgb(const screen_image &screen, const screen_colours &colours,
                 int zoom, std::vector<uint32_t> &pixels) {
  if (zoom < 1)
    zoom = 1;
  pixels.resize(static_cast<size_t>(screen.width) * zoom * screen.height *
                zoom);
  if (screen.width > 0)
    screen_xrgb_rows(screen, colours, zoom, 0, screen.height, pixels.data());
}

void screen_rgb_split(const screen_image &screen, const screen_colours &dry,
                      const screen_colours &water, int first_water_row,
                      int zoom, std::vector<uint8_t> &rgb) {
  if (zoom < 1)
    zoom = 1;
  rgb.resize(static_cast<size_t>(screen.width) * zoom * screen.height * zoom *
             3);
  if (screen.width <= 0)
    return;
  int split = first_water_row < 0               ? 0
              : first_water_row > screen.height ? screen.height
                                                : first_water_row;
  if (split > 0)
    screen_rgb_rows(screen, dry, zoom, 0, split, rgb.data());
  if (split < screen.height)
    screen_rgb_rows(screen, water, zoom, split, screen.height - split,
                    rgb.data());
}

std::vector<uint64_t> entries_by_row(const screen_image &screen) {
  std::vector<uint64_t> rows(static_cast<size_t>(screen.height), 0);
  for (int y = 0; y < screen.height; y++) {
    const uint8_t *in = &screen.pixels[static_cast<size_t>(y) * screen.width];
    uint64_t seen = 0;
    for (int x = 0; x < screen.width; x++)
      seen |= uint64_t{1} << (in[x] & 0x3F);
    rows[static_cast<size_t>(y)] = seen;
  }
  return rows;
}
