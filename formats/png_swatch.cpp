// PNG swatches: an indexed image of 8 by 8 cells, 16 to a row, one entry
// a cell; and the colours of any PNG file. Through libpng, in memory.
#include "codec.h"

#include "png_io.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

using namespace png_memory;

constexpr int cell = 8; // pixels per entry, each way
constexpr int cells_per_row = 16;
constexpr int max_palette = 256;
constexpr png_uint_32 max_lines = 4; // of a swatch
// Images beyond this many pixels are refused rather than decoded.
constexpr unsigned long max_pixels = 16ul << 20;
constexpr size_t colour_space = 1u << 24;
// What a PNG file starts with.
constexpr const char png_signature[] = "\x89PNG\r\n\x1a\n";

// Reads an RGBA image a row at a time and finds, as it goes, the colours
// of its swatch cells (side by side pixels each way, in reading order up
// to the first cell of alpha 0; none when a cell holds more than one
// colour) and, when asked, its distinct colours in reading order.
// (It lives outside libpng's jump, which runs no destructors: start()
// sets it up once the image's size is known.)
class colour_reader {
public:
  void start(png_uint_32 width, png_uint_32 side, bool swatch_shape,
             bool distinct) {
    width_ = width;
    side_ = side;
    swatch_ = swatch_shape;
    distinct_ = distinct;
    if (distinct_)
      seen_.assign(colour_space, false);
  }

  // The next row, 4 bytes a pixel.
  void take_row(const png_byte *row) {
    if (swatch_)
      check_cells(row);
    if (distinct_)
      for (png_uint_32 x = 0; x < width_; x++) {
        const png_byte *p = row + 4 * static_cast<size_t>(x);
        uint32_t key = static_cast<uint32_t>(p[0]) << 16 |
                       static_cast<uint32_t>(p[1]) << 8 | p[2];
        if (!seen_[key]) {
          seen_[key] = true;
          colours_.push_back({p[0], p[1], p[2]});
        }
      }
    y_++;
  }
  // True when every cell held one colour; cells() are then the swatch.
  bool is_swatch() const { return swatch_; }
  std::vector<rgb> &cells() { return cells_; }
  std::vector<rgb> &distinct_colours() { return colours_; }

private:
  void check_cells(const png_byte *row) {
    if (y_ % side_ == 0) { // a new row of cells: their first pixels
      first_.assign(row, row + 4 * static_cast<size_t>(width_));
      for (png_uint_32 left = 0; left < width_; left += side_) {
        const png_byte *first = row + 4 * static_cast<size_t>(left);
        if (first[3] == 0)
          ended_ = true;
        if (!ended_)
          cells_.push_back({first[0], first[1], first[2]});
      }
    }
    for (png_uint_32 x = 0; x < width_ && swatch_; x++) {
      size_t cell_first = 4 * static_cast<size_t>(x / side_ * side_);
      if (std::memcmp(row + 4 * static_cast<size_t>(x), &first_[cell_first],
                      4) != 0)
        swatch_ = false;
    }
  }

  png_uint_32 width_ = 0, side_ = 1;
  bool swatch_ = false, distinct_ = false;
  png_uint_32 y_ = 0;
  bool ended_ = false;
  std::vector<png_byte> first_; // the first row of the row of cells
  std::vector<rgb> cells_, colours_;
  std::vector<bool> seen_;
};

} // namespace

bool write_png_swatch(const std::vector<rgb> &colours, std::string &out,
                      std::string &error) {
  if (colours.empty() || colours.size() > max_palette) {
    error = "a PNG swatch holds 1 to 256 colours";
    return false;
  }
  const int rows =
      static_cast<int>((colours.size() + cells_per_row - 1) / cells_per_row);
  const int width = cells_per_row * cell, height = rows * cell;
  out.clear();
  png_writing writer(out);
  if (!writer.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = writer.png;
  png_infop info = writer.info;
  std::vector<png_byte> row(static_cast<size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    error = writer.failure();
    return false;
  }
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (rgb c : colours)
    palette.push_back({c.red, c.green, c.blue});
  // Cells past the last colour are transparent: one more table entry, of
  // alpha 0.
  bool cells_left = colours.size() % cells_per_row != 0;
  std::vector<png_byte> alpha;
  if (cells_left) {
    palette.push_back({0, 0, 0});
    alpha.assign(colours.size(), 255);
    alpha.push_back(0);
  }
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (cells_left)
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()),
                 nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      size_t entry = static_cast<size_t>(y / cell * cells_per_row + x / cell);
      row[static_cast<size_t>(x)] = static_cast<png_byte>(
          entry < colours.size() ? entry : colours.size());
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

bool read_png_colours(const std::string &bytes, std::vector<rgb> &colours,
                      std::string &error) {
  colours.clear();
  png_reading reader(bytes);
  if (!reader.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = reader.png;
  png_infop info = reader.info;
  std::vector<png_byte> image;
  std::vector<png_bytep> rows;
  colour_reader reader_of_rows;
  if (setjmp(png_jmpbuf(png))) {
    colours.clear();
    error = reader.failure();
    return false;
  }
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int type = png_get_color_type(png, info);

  png_colorp palette = nullptr;
  int count = 0;
  if (type == PNG_COLOR_TYPE_PALETTE &&
      png_get_PLTE(png, info, &palette, &count) == PNG_INFO_PLTE)
    for (int i = 0; i < count; i++)
      colours.push_back({palette[i].red, palette[i].green, palette[i].blue});
  // A swatch: 16 equal square cells across, 1 to 4 lines of them.
  png_uint_32 side = width / cells_per_row;
  bool swatch_shape = width > 0 && width % cells_per_row == 0 &&
                      height % side == 0 && height / side >= 1 &&
                      height / side <= max_lines;
  if (type == PNG_COLOR_TYPE_PALETTE && !swatch_shape) {
    // Any other indexed image gives its table; its pixels are not needed.
    return true;
  }
  if (static_cast<unsigned long>(width) * height > max_pixels) {
    colours.clear();
    error = "the PNG is too large (" + std::to_string(width) + " by " +
            std::to_string(height) + " pixels)";
    return false;
  }
  // Every pixel as four bytes, RGBA, whatever the colour type.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  if (interlaced)
    png_set_interlace_handling(png);
  png_read_update_info(png, info);
  size_t stride = png_get_rowbytes(png, info);
  if (stride != 4 * static_cast<size_t>(width))
    png_error(png, "unexpected pixel layout");
  reader_of_rows.start(width, side, swatch_shape,
                       type != PNG_COLOR_TYPE_PALETTE);
  if (interlaced) {
    // The passes fill whole rows only at the end: the image is read whole.
    image.resize(stride * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
      rows[y] = image.data() + y * stride;
    png_read_image(png, rows.data());
    for (png_uint_32 y = 0; y < height; y++)
      reader_of_rows.take_row(rows[y]);
  } else {
    image.resize(stride);
    for (png_uint_32 y = 0; y < height; y++) {
      png_read_row(png, image.data(), nullptr);
      reader_of_rows.take_row(image.data());
    }
  }
  png_read_end(png, nullptr);

  if (swatch_shape && reader_of_rows.is_swatch()) {
    colours = std::move(reader_of_rows.cells()); // exact, whatever the table
    return true;
  }
  if (type != PNG_COLOR_TYPE_PALETTE)
    colours = std::move(reader_of_rows.distinct_colours());
  return true;
}

namespace {

palette_contents read_png(const std::string &bytes, level_table table) {
  std::vector<rgb> colours;
  std::string error;
  if (!read_png_colours(bytes, colours, error))
    return refused(error);
  if (colours.empty())
    return refused("no colours in the file");
  word_list words;
  for (rgb c : colours)
    words.push_back(nearest_word(c, table));
  return read_words(palette_format::png, words);
}

bool write_png(const word_list &words, level_table table, const std::string &,
               std::string &out, std::string &error) {
  return write_png_swatch(colours_of(words, table), out, error);
}

} // namespace

extern const format_info png_format;
constexpr format_info png_format = [] {
  format_info row;
  row.format = palette_format::png;
  row.family = palette_format::png;
  row.name = "png";
  row.extension = ".png";
  row.signature = png_signature;
  row.summary = "swatch";
  row.menu_title = "P&NG swatch";
  row.read = read_png;
  row.write = write_png;
  return row;
}();
