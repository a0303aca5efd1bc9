// Indexed PNG art: an image of whole 8 by 8 tiles, cut left to right, then
// top to bottom; a table of 16 colours or fewer gives a line's indexes, a
// larger one palette entries.
#include "art.h"

#include "formats/png_io.h"

#include <csetjmp>
#include <png.h>

namespace {

using namespace png_memory;

constexpr size_t tile_pixels = tile_side * tile_side;
constexpr size_t max_tiles = max_tile_bytes / tile_bytes;

} // namespace

// An indexed PNG of whole tiles, cut left to right, then top to bottom.
bool read_png_art(const std::string &bytes, tile_art &art, std::string &error) {
  png_reading reader(bytes);
  if (!reader.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = reader.png;
  png_infop info = reader.info;
  std::vector<png_byte> image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    error = reader.failure();
    return false;
  }
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  png_colorp table = nullptr;
  int colours = 0;
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_PLTE(png, info, &table, &colours) != PNG_INFO_PLTE) {
    error = "not an indexed PNG";
    return false;
  }
  if (width % tile_side || height % tile_side || width == 0 || height == 0) {
    error = "the PNG is not of whole 8 by 8 tiles (" + std::to_string(width) +
            " by " + std::to_string(height) + " pixels)";
    return false;
  }
  size_t tiles = static_cast<size_t>(width / tile_side) * (height / tile_side);
  if (tiles > max_tiles) {
    error = "the PNG is too large (" + std::to_string(tiles) + " tiles)";
    return false;
  }
  png_set_packing(png); // one byte a pixel
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.resize(static_cast<size_t>(width) * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; y++)
    rows[y] = image.data() + static_cast<size_t>(y) * width;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);

  art = tile_art();
  art.tiles = tiles;
  art.entries = colours > 16;
  art.pixels.resize(tiles * tile_pixels);
  size_t across = width / tile_side;
  for (size_t t = 0; t < tiles; t++)
    for (size_t y = 0; y < tile_side; y++)
      for (size_t x = 0; x < tile_side; x++) {
        size_t px = (t % across) * tile_side + x;
        size_t py = (t / across) * tile_side + y;
        uint8_t v = image[py * width + px];
        if (art.entries ? v > 63 : v > 15) {
          v = no_entry;
          art.past_63++;
        }
        art.pixels[t * tile_pixels + y * tile_side + x] = v;
      }
  return true;
}
