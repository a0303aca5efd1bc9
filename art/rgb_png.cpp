// A drawing as an RGB PNG, through libpng, in memory.
#include "render.h"

#include "formats/png_io.h"

#include <csetjmp>
#include <png.h>

using namespace png_memory;

bool write_rgb_png(const std::vector<uint8_t> &rgb, int width, int height,
                   std::string &out, std::string &error) {
  out.clear();
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * height * 3) {
    error = "nothing to draw";
    return false;
  }
  png_writing writer(out);
  if (!writer.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = writer.png;
  png_infop info = writer.info;
  if (setjmp(png_jmpbuf(png))) {
    error = writer.failure();
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y++)
    png_write_row(png, &rgb[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  return true;
}
