// Drawing tiles with the palette's display colours, a source pixel at a
// time, only the part a view shows.
#include "render.h"

#include <cstring>

namespace {

constexpr size_t tile_pixels = tile_side * tile_side;
constexpr uint8_t background[3] = {48, 48, 48};

} // namespace

bool is_art_column_count(int n) {
  for (int count : art_column_counts)
    if (n == count)
      return true;
  return false;
}

void art_size(const tile_art &art, const art_view &view, int &width,
              int &height) {
  int columns = view.columns > 0 ? view.columns : 16;
  size_t rows = (art.tiles + static_cast<size_t>(columns) - 1) /
                static_cast<size_t>(columns);
  width = art.tiles ? columns * tile_side * view.zoom : 0;
  height = static_cast<int>(rows) * tile_side * view.zoom;
}

void render_art_region(const tile_art &art, const art_view &view,
                       const uint8_t colours[64][3], int left, int top,
                       int width, int height, std::vector<uint8_t> &rgb) {
  rgb.resize(static_cast<size_t>(width > 0 ? width : 0) *
             static_cast<size_t>(height > 0 ? height : 0) * 3);
  if (width <= 0 || height <= 0)
    return;
  const int zoom = view.zoom > 0 ? view.zoom : 1;
  const size_t columns =
      static_cast<size_t>(view.columns > 0 ? view.columns : 16);
  const int tile_screen = tile_side * zoom;
  // Each value's colour, looked up once: a line's 16, or all 64 entries.
  // Four bytes each, so that a pixel is one store (its fourth byte written
  // over by the next pixel's).
  uint8_t lookup[256][4];
  for (int v = 0; v < 256; v++) {
    const uint8_t *c = marker_colour;
    if (art.entries ? v < 64 : v < 16)
      c = colours[art.entries ? v : view.line * 16 + v];
    std::memcpy(lookup[v], c, 3);
    lookup[v][3] = 0;
  }
  const size_t stride = static_cast<size_t>(width) * 3;
  uint8_t *out = rgb.data();
  for (int y = 0; y < height; y++, out += stride) {
    int sy = top + y;
    if (zoom == 1 && !view.transparent) {
      // A pixel a pixel: along the row a tile's row at a time, all but
      // the row's last pixel in one store each.
      const size_t first_tile = static_cast<size_t>(sy / tile_side) * columns;
      const size_t row_offset = static_cast<size_t>(sy % tile_side) * tile_side;
      uint8_t *p = out;
      for (int x = 0; x < width;) {
        const size_t tx = static_cast<size_t>((left + x) / tile_side);
        const int px = (left + x) % tile_side;
        const int n = tile_side - px < width - x ? tile_side - px : width - x;
        const bool last = x + n == width;
        if (tx >= columns || first_tile + tx >= art.tiles) {
          for (int k = 0; k < n; k++, p += 3)
            std::memcpy(p, background, 3);
        } else {
          const uint8_t *in = &art.pixels[(first_tile + tx) * tile_pixels +
                                          row_offset + static_cast<size_t>(px)];
          const int stores = last ? n - 1 : n;
          for (int k = 0; k < stores; k++, p += 3)
            std::memcpy(p, lookup[in[k]], 4);
          if (last) {
            std::memcpy(p, lookup[in[n - 1]], 3);
            p += 3;
          }
        }
        x += n;
      }
      continue;
    }
    // The rows of one zoomed pixel are the same, checkerboard aside.
    if (y > 0 && !view.transparent && sy / zoom == (sy - 1) / zoom) {
      std::memcpy(out, out - stride, stride);
      continue;
    }
    size_t first_tile = static_cast<size_t>(sy / tile_screen) * columns;
    size_t row_offset = static_cast<size_t>(sy / zoom % tile_side * tile_side);
    // Along the row a source pixel at a time, each written zoom times.
    int sub = left % zoom, px = left / zoom % tile_side;
    size_t tx = static_cast<size_t>(left / tile_screen);
    uint8_t *p = out;
    for (int x = 0; x < width;) {
      int n = zoom - sub < width - x ? zoom - sub : width - x;
      if (tx >= columns || first_tile + tx >= art.tiles) {
        for (int k = 0; k < n; k++, p += 3)
          std::memcpy(p, background, 3);
      } else {
        uint8_t v = art.pixels[(first_tile + tx) * tile_pixels + row_offset +
                               static_cast<size_t>(px)];
        if (view.transparent && v != no_entry && v % 16 == 0) {
          for (int k = 0; k < n; k++, p += 3) {
            int sx = left + x + k;
            p[0] = p[1] = p[2] = checker_at(sx, sy);
          }
        } else {
          for (int k = 0; k < n; k++, p += 3)
            std::memcpy(p, lookup[v], 3);
        }
      }
      x += n;
      sub = 0;
      if (++px == tile_side) {
        px = 0;
        tx++;
      }
    }
  }
}

void render_art(const tile_art &art, const art_view &view,
                const uint8_t colours[64][3], std::vector<uint8_t> &rgb,
                int &width, int &height) {
  art_size(art, view, width, height);
  render_art_region(art, view, colours, 0, 0, width, height, rgb);
}

int art_entry_at(const tile_art &art, const art_view &view, int x, int y) {
  int width, height;
  art_size(art, view, width, height);
  cell_pixel at;
  if (!cell_pixel_at(x, y, view.zoom, view.columns, width, height, at) ||
      at.cell >= art.tiles)
    return -1;
  uint8_t v = art.pixels[at.cell * tile_pixels +
                         static_cast<size_t>(at.y * tile_side + at.x)];
  if (v == no_entry)
    return -1;
  return art.entries ? v : view.line * 16 + v;
}
