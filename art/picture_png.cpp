// True-colour pictures in, through libpng: any PNG as RGBA; and a reduced
// picture out as an indexed PNG of the palette's 64 entries.
#include "quantise.h"

#include "formats/png_io.h"

#include "palette/colour_words.h"

#include <csetjmp>
#include <png.h>

using namespace png_memory;

// Returns false with the reason in error, and the picture is then empty: it is reset at the start,
// and again if libpng fails midway.
bool read_rgba_png(const std::string &bytes, rgba_picture &picture,
                   std::string &error) {
  picture = rgba_picture();
  if (bytes.size() < 8 ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
    error = "not a PNG";
    return false;
  }
  png_reading reader(bytes);
  if (!reader.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = reader.png;
  png_infop info = reader.info;
  // Declared before setjmp so that a jump back from libpng still leaves through a return that
  // frees it; a vector built after the setjmp would be skipped by the jump.
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    error = reader.failure();
    picture = rgba_picture();
    return false;
  }
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Checked before anything is allocated, since the header alone sets the size of the buffer; it
  // also keeps both sides within int.
  if (width > static_cast<png_uint_32>(max_picture_side) ||
      height > static_cast<png_uint_32>(max_picture_side)) {
    error = "the PNG is " + std::to_string(width) + " by " +
            std::to_string(height) + " pixels: more than " +
            std::to_string(max_picture_side) + " a side";
    return false;
  }
  // Every kind of PNG as 8-bit RGBA.
  png_set_expand(png);
  // Samples of 16 bits drop to 8, grey becomes RGB, and opaque alpha is added only where the file
  // gave none.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations, so that the row size tested next is that of the converted
  // pixels.
  png_read_update_info(png, info);
  // libpng writes whole rows through bare pointers, so a row of any other size would not fit its 4
  // * width bytes.
  if (png_get_rowbytes(png, info) != 4 * static_cast<size_t>(width)) {
    error = "the PNG's pixels cannot be read as RGBA";
    return false;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgba.resize(4 * static_cast<size_t>(width) * height);
  rows.resize(height);
  // The pointers lead into picture.rgba, which must not be resized until the image is read.
  for (png_uint_32 y = 0; y < height; y++)
    rows[y] = &picture.rgba[4 * static_cast<size_t>(y) * width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool write_indexed_png(const quantised_picture &q, level_table table,
                       bool opaque_zero, std::string &out, std::string &error) {
  out.clear();
  // The rows are later read by pointer, so the entries must fill width by height exactly.
  if (q.width <= 0 || q.height <= 0 ||
      q.entries.size() != static_cast<size_t>(q.width) * q.height) {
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(q.width),
               static_cast<png_uint_32>(q.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[64];
  for (int e = 0; e < 64; e++) {
    rgb c = word_rgb(q.words[e], table);
    colours[e] = {c.red, c.green, c.blue};
  }
  png_set_PLTE(png, info, colours, 64);
  // Index 0 of every line is transparent: the table's alphas up to entry
  // 48, the last line's index 0.
  png_byte alpha[49];
  // Entries 0, 16, 32 and 48 get alpha 0; those past the table's end, 49 to 63, are opaque by the
  // PNG standard.
  for (int e = 0; e < 49; e++)
    alpha[e] = e % 16 == 0 ? 0 : 255;
  if (!opaque_zero)
    png_set_tRNS(png, info, alpha, 49, nullptr);
  png_write_info(png, info);
  for (int y = 0; y < q.height; y++)
    png_write_row(png, &q.entries[static_cast<size_t>(y) * q.width]);
  png_write_end(png, nullptr);
  return true;
}
