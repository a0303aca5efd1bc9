// PNGs made by the tests, as other programs save them: indexed (with a
// table, transparency and a bit depth), RGB or RGBA.
#ifndef TESTS_PALETTE_PNG_FIXTURE_H
#define TESTS_PALETTE_PNG_FIXTURE_H

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct test_png {
  int width = 0, height = 0;
  int type = PNG_COLOR_TYPE_PALETTE; // or PNG_COLOR_TYPE_RGB(_ALPHA)
  int depth = 8;                     // 1 to 8 for an indexed image
  std::vector<png_color> table;      // an indexed image's
  std::vector<uint8_t> alpha;        // its tRNS, if any
};

// The PNG's bytes; `samples` holds each pixel's index, or its RGB(A)
// bytes, row by row, one byte a sample.
inline std::string write_test_png(const test_png &image,
                                  const std::vector<uint8_t> &samples) {
  std::string out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string *>(png_get_io_ptr(p))
            ->append(reinterpret_cast<char *>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), image.depth, image.type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!image.table.empty())
    png_set_PLTE(png, info, image.table.data(),
                 static_cast<int>(image.table.size()));
  if (!image.alpha.empty())
    png_set_tRNS(png, info, image.alpha.data(),
                 static_cast<int>(image.alpha.size()), nullptr);
  png_write_info(png, info);
  if (image.depth < 8)
    png_set_packing(png);
  size_t channels = image.type == PNG_COLOR_TYPE_RGB         ? 3
                    : image.type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                             : 1;
  for (int y = 0; y < image.height; y++)
    png_write_row(png, samples.data() + static_cast<size_t>(y) *
                                            static_cast<size_t>(image.width) *
                                            channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An indexed PNG (8 bits an index) read back with libpng: its size, colour
// type, indexes, table and alphas; empty when libpng refuses it.
struct indexed_png {
  int width = 0, height = 0, type = 0, colours = 0;
  std::vector<uint8_t> indexes;
  std::vector<png_color> table;
  std::vector<uint8_t> alpha;
};

inline indexed_png read_indexed_png(const std::string &bytes) {
  indexed_png r;
  struct source {
    const std::string *bytes;
    size_t at;
  } in = {&bytes, 0};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return indexed_png();
  }
  png_set_read_fn(png, &in, [](png_structp p, png_bytep data, png_size_t n) {
    auto *s = static_cast<source *>(png_get_io_ptr(p));
    std::memcpy(data, s->bytes->data() + s->at, n);
    s->at += n;
  });
  png_read_info(png, info);
  r.width = static_cast<int>(png_get_image_width(png, info));
  r.height = static_cast<int>(png_get_image_height(png, info));
  r.type = png_get_color_type(png, info);
  png_colorp table;
  if (png_get_PLTE(png, info, &table, &r.colours))
    r.table.assign(table, table + r.colours);
  png_bytep alpha;
  int alphas;
  if (png_get_tRNS(png, info, &alpha, &alphas, nullptr))
    r.alpha.assign(alpha, alpha + alphas);
  r.indexes.resize(static_cast<size_t>(r.width) * r.height);
  for (int y = 0; y < r.height; y++)
    png_read_row(png, &r.indexes[static_cast<size_t>(y) * r.width], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return r;
}

#endif
