// PNG swatches and the colours of PNG files, through libpng, in memory.
#include "formats.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

constexpr int cell = 8; // pixels per entry, each way
constexpr int cells_per_row = 16;
constexpr int max_palette = 256;
// Images beyond this many pixels are refused rather than decoded.
constexpr unsigned long max_pixels = 16ul << 20;
// One flag for each 24-bit colour; as a vector of bool that takes 2 MB.
constexpr size_t colour_space = 1u << 24;

// Where libpng reads from and writes to, and why it stopped.
struct png_io {
  const std::string *in = nullptr;
  size_t at = 0;
  // Set before the error is raised, to tell a file that ends early from one that is damaged.
  bool ran_out = false;
  std::string *out = nullptr;
  char message[200] = "";
};

// libpng calls this for each piece it wants and expects exactly length bytes. When fewer are left,
// png_error does not return: it goes through on_error to the reader's setjmp.
void read_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *io = static_cast<png_io *>(png_get_io_ptr(png));
  if (io->at + length > io->in->size()) {
    io->ran_out = true;
    png_error(png, "truncated");
  }
  std::memcpy(data, io->in->data() + io->at, length);
  io->at += length;
}

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *io = static_cast<png_io *>(png_get_io_ptr(png));
  io->out->append(reinterpret_cast<const char *>(data), length);
}

// Given to libpng so that it does not use its default flush, which would take the png_io pointer
// for a FILE.
void flush_nothing(png_structp) {}

// libpng requires that this does not return, hence the jump. The copy stops one short of the
// buffer, whose last byte is zero from the start, so a long message is cut but still ended.
void on_error(png_structp png, png_const_charp message) {
  auto *io = static_cast<png_io *>(png_get_error_ptr(png));
  std::strncpy(io->message, message, sizeof io->message - 1);
  png_longjmp(png, 1);
}

// Without a handler, libpng would print its warnings on standard error.
void on_warning(png_structp, png_const_charp) {}

} // namespace

bool write_png_swatch(const std::vector<rgb> &colours, std::string &out,
                      std::string &error) {
  if (colours.empty() || colours.size() > max_palette) {
    error = "a PNG swatch holds 1 to 256 colours";
    return false;
  }
  // Rounds up to whole rows: 17 colours need 2 rows, an image of 128 by 16 pixels.
  const int rows =
      static_cast<int>((colours.size() + cells_per_row - 1) / cells_per_row);
  const int width = cells_per_row * cell, height = rows * cell;
  png_io io;
  io.out = &out;
  out.clear();
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null when either structure could not be made, so one test covers both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width));
  // Returns 0 when first called; an error inside libpng comes back here with 1. By then out may
  // hold part of a file, so it is of use only when the function returns true.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = std::string("PNG: ") + io.message;
    return false;
  }
  png_set_write_fn(png, &io, write_bytes, flush_nothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (rgb c : colours)
    palette.push_back({c.red, c.green, c.blue});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // Pixel x 20, y 9 lies in row 1, column 2, which is entry 18. Cells after the last colour
      // repeat entry 0, since an index beyond the palette would make the image invalid.
      size_t entry = static_cast<size_t>(y / cell * cells_per_row + x / cell);
      row[static_cast<size_t>(x)] =
          static_cast<png_byte>(entry < colours.size() ? entry : 0);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool read_png_colours(const std::string &bytes, std::vector<rgb> &colours,
                      std::string &error) {
  colours.clear();
  png_io io;
  io.in = &bytes;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // These stand before setjmp because a jump back runs no destructors: declared here, they are
  // still released when the function returns after an error.
  std::vector<png_byte> image;
  std::vector<png_bytep> rows;
  std::vector<bool> seen;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // Palette colours may have been added before the error; a failed read hands back none.
    colours.clear();
    error = io.ran_out ? "the PNG is truncated"
                       : std::string("the PNG is damaged (") + io.message + ")";
    return false;
  }
  png_set_read_fn(png, &io, read_bytes);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int type = png_get_color_type(png, info);

  png_colorp palette = nullptr;
  int count = 0;
  // A palette is taken as it stands, in its own order, with duplicates and colours no pixel uses.
  // The array belongs to libpng, so it is copied before the structures are destroyed.
  if (type == PNG_COLOR_TYPE_PALETTE &&
      png_get_PLTE(png, info, &palette, &count) == PNG_INFO_PLTE) {
    for (int i = 0; i < count; i++)
      colours.push_back({palette[i].red, palette[i].green, palette[i].blue});
    // Read the rest, so that a truncated image is still found out.
  }
  // Tested before the image is allocated, since a small file can declare a huge size. The limit is
  // 16777216 pixels, so 4096 by 4096 still passes.
  if (static_cast<unsigned long>(width) * height > max_pixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    colours.clear();
    error = "the PNG is too large (" + std::to_string(width) + " by " +
            std::to_string(height) + " pixels)";
    return false;
  }
  // Together these turn every kind of PNG into 3 bytes a pixel, red, green and blue, which the
  // colour loop below relies on: palettes and low bit depths are expanded, 16-bit samples cut to
  // 8, alpha dropped and grey spread over three channels.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Has to follow the settings above and precede png_get_rowbytes, which then reports the row size
  // after conversion.
  png_read_update_info(png, info);
  size_t stride = png_get_rowbytes(png, info);
  image.resize(stride * height);
  rows.resize(height);
  // The rows point into image, so it must not be resized from here on.
  for (png_uint_32 y = 0; y < height; y++)
    rows[y] = image.data() + y * stride;
  png_read_image(png, rows.data());
  // Reads the chunks after the pixels as well, so a file cut off there also fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  if (type != PNG_COLOR_TYPE_PALETTE) {
    // Collects each colour once, in the order it first appears from the top left. The three bytes
    // make the flag's index: 0x12, 0x34, 0x56 give 0x123456.
    seen.assign(colour_space, false);
    for (size_t i = 0; i + 2 < image.size(); i += 3) {
      uint32_t key = static_cast<uint32_t>(image[i]) << 16 |
                     static_cast<uint32_t>(image[i + 1]) << 8 | image[i + 2];
      if (!seen[key]) {
        seen[key] = true;
        colours.push_back({image[i], image[i + 1], image[i + 2]});
      }
    }
  }
  return true;
}
