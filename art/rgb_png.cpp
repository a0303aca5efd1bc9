// Drawings as RGB PNGs, through libpng, in memory, a band of rows at a
// time, so that memory follows the band and not the whole drawing.
#include "render.h"

#include "formats/png_io.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

using namespace png_memory;

namespace {

// The most RGB bytes a band of rows holds: a drawing thousands of cells
// wide is drawn a few rows at a time (and at least one).
constexpr size_t max_band_bytes = 1u << 20;

// The PNG of write_rgb_png, `band` rows at a time.
bool write_bands(int width, int height, int band, const rgb_rows &rows,
                 const part_sink &put, std::string &error) {
  png_writing writer(put);
  if (!writer.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = writer.png;
  png_infop info = writer.info;
  std::vector<uint8_t> rgb;
  if (setjmp(png_jmpbuf(png))) {
    error = writer.failure();
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Drawings of a few colours in runs: the fastest compression, and no
  // filter (instead of trying all five on every row), keep them small at
  // a fraction of the time.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * 3;
  for (int top = 0; top < height; top += band) {
    int count = height - top < band ? height - top : band;
    rows(top, count, rgb);
    for (int y = 0; y < count; y++)
      png_write_row(png, &rgb[static_cast<size_t>(y) * stride]);
  }
  png_write_end(png, nullptr);
  return true;
}

} // namespace

bool write_rgb_png(int width, int height, int band, const rgb_rows &rows,
                   const part_sink &put, std::string &error) {
  if (width <= 0 || height <= 0 || band <= 0) {
    error = "nothing to draw";
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 3;
  size_t most = stride < max_band_bytes ? max_band_bytes / stride : 1;
  if (static_cast<size_t>(band) > most)
    band = static_cast<int>(most);
  return write_bands(width, height, band, rows, put, error);
}

bool write_rgb_png(int width, int height, int band, const rgb_rows &rows,
                   std::string &out, std::string &error) {
  out.clear();
  return write_rgb_png(
      width, height, band, rows,
      [&](const uint8_t *bytes, size_t size) {
        out.append(reinterpret_cast<const char *>(bytes), size);
        return true;
      },
      error);
}

bool write_rgb_png(const std::vector<uint8_t> &rgb, int width, int height,
                   std::string &out, std::string &error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * height * 3) {
    out.clear();
    error = "nothing to draw";
    return false;
  }
  return write_rgb_png(
      width, height, height,
      [&](int top, int count, std::vector<uint8_t> &band) {
        const size_t stride = static_cast<size_t>(width) * 3;
        band.assign(rgb.begin() + static_cast<long>(top * stride),
                    rgb.begin() + static_cast<long>((top + count) * stride));
      },
      out, error);
}

bool write_art_png(const tile_art &art, const art_view &view,
                   const uint8_t colours[64][3], const part_sink &put,
                   std::string &error) {
  int width, height;
  art_size(art, view, width, height);
  return write_rgb_png(
      width, height, tile_side * view.zoom,
      [&](int top, int count, std::vector<uint8_t> &band) {
        render_art_region(art, view, colours, 0, top, width, count, band);
      },
      put, error);
}

namespace {

// The PNG of write_indexed_rows_png, `band` rows at a time.
bool write_index_bands(int width, int height, int band,
                       const std::vector<uint8_t> &table,
                       const index_rows &rows, const part_sink &put,
                       std::string &error) {
  const size_t colours = table.size() / 3;
  png_writing writer(put);
  if (!writer.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = writer.png;
  png_infop info = writer.info;
  std::vector<uint8_t> indexes;
  std::vector<png_color> plte(colours);
  for (size_t i = 0; i < colours; i++)
    plte[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2]};
  if (setjmp(png_jmpbuf(png))) {
    error = writer.failure();
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte.data(), static_cast<int>(colours));
  png_set_compression_level(png, 1); // as the RGB drawings
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int top = 0; top < height; top += band) {
    int count = height - top < band ? height - top : band;
    rows(top, count, indexes);
    for (int y = 0; y < count; y++)
      png_write_row(png, &indexes[static_cast<size_t>(y) * width]);
  }
  png_write_end(png, nullptr);
  return true;
}

} // namespace

bool write_indexed_rows_png(int width, int height, int band,
                            const std::vector<uint8_t> &table,
                            const index_rows &rows, const part_sink &put,
                            std::string &error) {
  const size_t colours = table.size() / 3;
  if (width <= 0 || height <= 0 || band <= 0 || colours == 0 || colours > 256) {
    error = "nothing to draw";
    return false;
  }
  size_t most = static_cast<size_t>(width) < max_band_bytes
                    ? max_band_bytes / static_cast<size_t>(width)
                    : 1;
  if (static_cast<size_t>(band) > most)
    band = static_cast<int>(most);
  return write_index_bands(width, height, band, table, rows, put, error);
}
