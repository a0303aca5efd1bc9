/*
 * Decodes tile art from raw, Nemesis, Kosinski or indexed PNG bytes into one value a pixel, and
 * draws it as RGB under a palette. The two compressed formats unpack to raw tile bytes first and
 * share tiles_of_bytes; a PNG fills the pixels directly. Pixels are stored tile by tile, not row
 * by row across the picture, so drawing and picking both work out a tile number and a place within
 * it. Values that match no entry become no_entry, which draws in the marker colour and cannot be
 * picked.
 */
#include "art.h"

#include "png_io.h"

#include <csetjmp>
#include <cstring>

namespace {

constexpr size_t tile_pixels = tile_side * tile_side;
constexpr size_t max_tiles = max_tile_bytes / tile_bytes;
constexpr uint8_t marker[3] = {255, 0, 255}; // what no palette entry shows
constexpr uint8_t background[3] = {48, 48, 48};
constexpr uint8_t checker_light = 204, checker_dark = 153;
constexpr int checker_side = 4;

// clang-format off
const std::vector<art_format_info> format_rows = {
    // format, name, short name, extension, dialog filter
    {art_format::raw, "raw", "raw", ".bin", "Raw tiles\t*.{bin,unc}"},
    {art_format::nemesis, "Nemesis", "nem", ".nem", "Nemesis\t*.nem"},
    {art_format::kosinski, "Kosinski", "kos", ".kos", "Kosinski\t*.{kos,bin}"},
    {art_format::png, "PNG", "png", ".png", "Indexed PNG\t*.png"},
};
// clang-format on

const std::string too_many_tiles = "more than 1 MiB of tiles (32,768)";

// Bits of a byte string, read from the most significant bit of each byte.
// Reading past the end gives zeros; whether a code fits is judged by the
// caller from the bits it took.
struct bit_reader {
  const uint8_t *data;
  size_t size;
  size_t position = 0; // in bits

  // Stops at 0 instead of wrapping round when the position has passed the end.
  size_t bits_left() const {
    return size * 8 > position ? size * 8 - position : 0;
  }
  // The next n bits (n up to 16), without taking them.
  uint32_t peek(int n) const {
    // Three bytes are enough: 16 bits starting at most 7 bits into a byte span 23. At position 5
    // with n 6, the 24 bits move right by 13 and the low 6 are kept.
    size_t byte = position >> 3;
    uint32_t v = 0;
    for (size_t k = 0; k < 3; k++)
      v = v << 8 | (byte + k < size ? data[byte + k] : 0u);
    int shift = static_cast<int>(position & 7);
    return (v >> (24 - shift - n)) & ((1u << n) - 1);
  }
};

// A Nemesis code: the pixels it stands for (0: no code).
struct nemesis_code {
  uint8_t length = 0, count = 0, index = 0;
};

// True when the bits left before the end begin a code (or the escape) that
// would need more bits than there are: the stream ended early, rather than
// holding a code the table lacks.
bool cut_short(const nemesis_code (&lookup)[256], const bit_reader &bits) {
  // No table code is longer than 8 bits, so with 8 or more left a failed lookup is not caused by
  // the end of the data.
  size_t left = bits.bits_left();
  if (left >= 8)
    return false;
  int n = static_cast<int>(left);
  uint32_t start = n ? bits.peek(n) : 0;
  // The escape is six 1 bits, so fewer than six, all 1, may be its beginning. With no bits left
  // both sides are 0, which counts as cut short too.
  if (start == (1u << n) - 1 && n < 6)
    return true; // the start of the escape
  // Tries every way the missing bits could complete a byte: 3 bits left give 32 windows. One that
  // finds a code longer than what is left shows the code was cut.
  for (uint32_t rest = 0; rest < (1u << (8 - n)); rest++) {
    const nemesis_code &c = lookup[start << (8 - n) | rest];
    if (c.length > left)
      return true;
  }
  return false;
}

} // namespace

const std::vector<art_format_info> &art_formats() {
  return format_rows;
}

const art_format_info &art_format_info_of(art_format f) {
  for (const art_format_info &info : format_rows)
    if (info.format == f)
      return info;
  // A format without a row gets the first row, raw, so the reference returned is valid for any
  // value.
  return format_rows[0];
}

bool art_format_of_path(const std::string &path, art_format &f) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder, as in "a.b/tiles", and is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return false;
  std::string extension = path.substr(dot);
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  // Raw is passed over because its .bin is also used for Kosinski files, so the extension cannot
  // decide; f is left as it was when nothing matches.
  for (const art_format_info &info : format_rows)
    if (info.format != art_format::raw && extension == info.extension) {
      f = info.format;
      return true;
    }
  return false;
}

bool art_format_of_name(const std::string &short_name, art_format &f) {
  for (const art_format_info &info : format_rows)
    if (short_name == info.short_name) {
      f = info.format;
      return true;
    }
  return false;
}

bool decode_nemesis(const std::string &bytes, std::string &tiles,
                    std::string &error) {
  tiles.clear();
  const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
  if (bytes.size() < 2) {
    error = "the Nemesis archive has no header";
    return false;
  }
  // The header's top bit chooses the XOR mode and the other 15 bits count the tiles: 0x80 0x10
  // means XOR and 16 tiles. The largest count, 32,767, stays below the tile limit.
  bool xor_mode = data[0] & 0x80;
  size_t count = static_cast<size_t>((data[0] & 0x7F) << 8 | data[1]);
  if (count == 0) {
    error = "the Nemesis archive holds no tiles";
    return false;
  }
  // The code table, as an 8-bit lookup: every 8-bit window that starts
  // with a code gives that code.
  nemesis_code lookup[256];
  size_t at = 2;
  int index = -1;
  for (;;) {
    if (at >= bytes.size()) {
      error = "the Nemesis code table has no end";
      return false;
    }
    uint8_t b = data[at++];
    // The end mark must be tested first, since 0xFF also has the top bit that announces a new
    // colour index.
    if (b == 0xFF)
      break;
    if (b & 0x80) {
      index = b & 0x0F;
      continue;
    }
    if (at >= bytes.size()) {
      error = "the Nemesis code table has no end";
      return false;
    }
    uint8_t code = data[at++];
    int length = b & 0x0F;
    // A code needs a colour index before it, a length of 1 to 8 and no bits beyond that length.
    // The last rule also keeps the fill below inside the 256 places.
    if (length == 0 || length > 8 || index < 0 || code >> length) {
      error = "the Nemesis code table is bad";
      return false;
    }
    // Every window starting with the code gets it. Byte 0x32 with code 2 is a run of 4 pixels
    // under the two bits 10, and fills 128 to 191.
    unsigned first = static_cast<unsigned>(code) << (8 - length);
    for (unsigned w = first; w < first + (1u << (8 - length)); w++)
      lookup[w] = {static_cast<uint8_t>(length),
                   static_cast<uint8_t>(((b >> 4) & 7) + 1),
                   static_cast<uint8_t>(index)};
  }

  bit_reader bits{data + at, bytes.size() - at};
  const size_t rows = count * tile_side;
  // A row is 8 pixels of 4 bits, so 4 bytes. The whole size is known from the header and is
  // allocated once.
  tiles.resize(rows * 4);
  auto *out = reinterpret_cast<uint8_t *>(&tiles[0]);
  uint32_t row = 0, previous = 0;
  int in_row = 0;
  size_t rows_done = 0;
  while (rows_done < rows) {
    int run, colour;
    size_t left = bits.bits_left();
    // Thirteen bits hold a whole escape: six 1 bits, three for the run less one, four for the
    // colour. 111111 010 0101 is a run of 3 pixels of colour 5.
    uint32_t window = bits.peek(13);
    if (left >= 6 && window >> 7 == 0x3F) {
      if (left < 13) {
        error = "the stream ends before its tiles";
        tiles.clear();
        return false;
      }
      bits.position += 13;
      run = static_cast<int>((window >> 4) & 7) + 1;
      colour = static_cast<int>(window & 0x0F);
    } else {
      const nemesis_code &c = lookup[window >> 5];
      // A code longer than what is left matched only with the help of the zeros that peek supplies
      // past the end, so it is refused.
      if (c.length == 0 || c.length > left) {
        error = c.length == 0 && !cut_short(lookup, bits)
                    ? "a Nemesis code the table does not have"
                    : "the stream ends before its tiles";
        tiles.clear();
        return false;
      }
      bits.position += c.length;
      run = c.count;
      colour = c.index;
    }
    // The run's pixels, whole rows written as they fill.
    while (run > 0) {
      // Runs cross row ends, so row and in_row carry over from code to code: with 5 pixels in the
      // row, a run of 8 gives 3 to it and 5 to the next.
      int n = tile_side - in_row < run ? tile_side - in_row : run;
      for (int k = 0; k < n; k++)
        row = row << 4 | static_cast<uint32_t>(colour);
      in_row += n;
      run -= n;
      if (in_row < tile_side)
        break;
      // In XOR mode each row is stored as its difference from the row above, across tile borders
      // too. previous therefore keeps the row after the XOR, and the first row is combined with 0.
      if (xor_mode)
        row ^= previous;
      previous = row;
      out[0] = static_cast<uint8_t>(row >> 24);
      out[1] = static_cast<uint8_t>(row >> 16);
      out[2] = static_cast<uint8_t>(row >> 8);
      out[3] = static_cast<uint8_t>(row);
      out += 4;
      row = 0;
      in_row = 0;
      // Whatever a run has left after the last row is dropped, so nothing is written past the end
      // of tiles.
      if (++rows_done == rows)
        break;
    }
  }
  return true;
}

bool decode_kosinski(const std::string &bytes, std::string &tiles,
                     std::string &error) {
  tiles.clear();
  const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
  size_t at = 0;
  uint32_t field = 0;
  int bits = 0;
  bool ran_out = false;
  auto byte = [&]() -> uint8_t {
    // Reading past the end gives 0 and sets ran_out, so a command can read all its bytes and test
    // once before using them.
    if (at >= bytes.size()) {
      ran_out = true;
      return 0;
    }
    return data[at++];
  };
  auto read_field = [&] {
    uint32_t low = byte();
    field = low | static_cast<uint32_t>(byte()) << 8;
    bits = 16;
  };
  // The next description bit; a new field is read as soon as the last bit
  // of this one has been taken.
  auto bit = [&]() -> int {
    // Bits are taken lowest first. The early reload matters for the byte order: the next field
    // lies before the literal or offset bytes of the command whose last bit was just taken, and a
    // late reload would mistake one for the other.
    int b = static_cast<int>(field & 1);
    field >>= 1;
    if (--bits == 0)
      read_field();
    return b;
  };
  auto copy = [&](long offset, size_t count) {
    if (offset < 0 && static_cast<size_t>(-offset) > tiles.size()) {
      error = "a Kosinski copy from before the start";
      return false;
    }
    // Checked before anything is added, so a short input cannot grow the output past the limit.
    if (tiles.size() + count > max_tile_bytes) {
      error = too_many_tiles;
      return false;
    }
    // Counted from the start, because the end moves as bytes are added. After "AB", offset -1 with
    // count 3 gives "ABBBB": the copy reads bytes it has just written.
    size_t from = tiles.size() - static_cast<size_t>(-offset);
    for (size_t i = 0; i < count; i++) // copies may overlap what they write
      tiles += tiles[from + i];
    return true;
  };
  read_field();
  for (;;) {
    // Catches a field reload that ran past the end during the command before.
    if (ran_out)
      break;
    if (bit()) {
      uint8_t literal = byte();
      if (ran_out)
        break;
      if (tiles.size() >= max_tile_bytes) {
        error = too_many_tiles;
        tiles.clear();
        return false;
      }
      tiles += static_cast<char>(literal);
      continue;
    }
    if (!bit()) {
      // Bits 00 start a short copy: two more bits give a count of 2 to 5, and one byte gives an
      // offset of -256 to -1. The bits must be taken before the byte, as a reload may lie between
      // them.
      int n = bit() << 1;
      n |= bit();
      long offset = static_cast<long>(byte()) - 256;
      if (ran_out)
        break;
      if (!copy(offset, static_cast<size_t>(n + 2))) {
        tiles.clear();
        return false;
      }
      continue;
    }
    uint8_t lo = byte(), hi = byte();
    if (ran_out)
      break;
    // The low byte and the top five bits of the high byte form a 13-bit negative offset, -8192 to
    // -1: lo 0xFE with hi 0xF8 gives 0xFFFE, which is -2.
    long offset = static_cast<int16_t>(
        static_cast<uint16_t>(0xE000 | (hi & 0xF8) << 5 | lo));
    size_t count;
    // Three nonzero bits give a count of 3 to 9. Zero means a third byte follows: 0 ends the data,
    // 1 copies nothing, and 2 to 255 give a count of 3 to 256.
    if (hi & 7) {
      count = static_cast<size_t>((hi & 7) + 2);
    } else {
      uint8_t third = byte();
      if (ran_out)
        break;
      if (third == 0) { // the end
        // Empty output passes this test; tiles_of_bytes then refuses it as holding no tiles.
        if (tiles.size() % tile_bytes) {
          error = "the Kosinski data is not whole tiles (" +
                  std::to_string(tiles.size()) + " bytes)";
          tiles.clear();
          return false;
        }
        return true;
      }
      if (third == 1)
        continue;
      count = static_cast<size_t>(third) + 1;
    }
    if (!copy(offset, count)) {
      tiles.clear();
      return false;
    }
  }
  error = "the Kosinski data has no end marker";
  tiles.clear();
  return false;
}

bool tiles_of_bytes(const std::string &bytes, tile_art &art,
                    std::string &error) {
  if (bytes.empty()) {
    error = "the file holds no tiles";
    return false;
  }
  if (bytes.size() % tile_bytes) {
    error = "raw tiles are 32 bytes each, the file has " +
            std::to_string(bytes.size()) + " bytes";
    return false;
  }
  if (bytes.size() > max_tile_bytes) {
    error = too_many_tiles;
    return false;
  }
  // The caller's art is replaced only after every check has passed, so a refused file leaves it as
  // it was.
  art = tile_art();
  art.tiles = bytes.size() / tile_bytes;
  art.pixels.resize(art.tiles * tile_pixels);
  for (size_t i = 0; i < bytes.size(); i++) {
    auto b = static_cast<uint8_t>(bytes[i]);
    // The high half of a byte is the left pixel: 0x3A becomes 3, then 10.
    art.pixels[2 * i] = b >> 4;
    art.pixels[2 * i + 1] = b & 0x0F;
  }
  return true;
}

namespace {

using namespace png_memory;

// An indexed PNG of whole tiles, cut left to right, then top to bottom.
bool read_png_art(const std::string &bytes, tile_art &art, std::string &error) {
  png_reading reader(bytes);
  if (!reader.ready()) {
    error = "out of memory";
    return false;
  }
  png_structp png = reader.png;
  png_infop info = reader.info;
  // Declared before setjmp, so that a jump back from a libpng error does not skip their
  // destructors.
  std::vector<png_byte> image;
  std::vector<png_bytep> rows;
  // An error in any libpng call below comes back here with a nonzero value.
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
  // Zero is tested separately because it divides evenly by 8.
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
  // These settings must come before png_read_update_info, which applies them. Packing spreads
  // pixels of 1, 2 or 4 bits to a byte each, which the row size below relies on.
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
  // The size of the colour table decides, not the values used: above 16 colours a value is an
  // entry of the whole palette, otherwise a colour within one line.
  art.entries = colours > 16;
  art.pixels.resize(tiles * tile_pixels);
  size_t across = width / tile_side;
  for (size_t t = 0; t < tiles; t++)
    for (size_t y = 0; y < tile_side; y++)
      for (size_t x = 0; x < tile_side; x++) {
        // In a PNG 24 pixels wide, three tiles across, tile 4 is in column 1 of row 1 and starts
        // at pixel (8, 8).
        size_t px = (t % across) * tile_side + x;
        size_t py = (t / across) * tile_side + y;
        uint8_t v = image[py * width + px];
        // With a table of 16 colours or fewer the limit is 15, and past_63 counts the values above
        // that as well.
        if (art.entries ? v > 63 : v > 15) {
          v = no_entry;
          art.past_63++;
        }
        art.pixels[t * tile_pixels + y * tile_side + x] = v;
      }
  return true;
}

} // namespace

bool read_art(art_format f, const std::string &bytes, tile_art &art,
              std::string &error) {
  std::string tiles;
  switch (f) {
  case art_format::raw:
    return tiles_of_bytes(bytes, art, error);
  case art_format::nemesis:
    // The raw step runs only when decoding succeeded, so error holds the reason of the step that
    // failed.
    return decode_nemesis(bytes, tiles, error) &&
           tiles_of_bytes(tiles, art, error);
  case art_format::kosinski:
    return decode_kosinski(bytes, tiles, error) &&
           tiles_of_bytes(tiles, art, error);
  case art_format::png:
    return read_png_art(bytes, art, error);
  }
  return false;
}

void art_size(const tile_art &art, const art_view &view, int &width,
              int &height) {
  int columns = view.columns > 0 ? view.columns : 16;
  // A part row counts as whole: 33 tiles in 16 columns take 3 rows, 256 by 48 at zoom 2.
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
  uint8_t lookup[256][3];
  for (int v = 0; v < 256; v++) {
    const uint8_t *c = marker;
    if (art.entries ? v < 64 : v < 16)
      c = colours[art.entries ? v : view.line * 16 + v];
    std::memcpy(lookup[v], c, 3);
  }
  const size_t stride = static_cast<size_t>(width) * 3;
  uint8_t *out = rgb.data();
  for (int y = 0; y < height; y++, out += stride) {
    int sy = top + y;
    // The rows of one zoomed pixel are the same, checkerboard aside.
    if (y > 0 && !view.transparent && sy / zoom == (sy - 1) / zoom) {
      std::memcpy(out, out - stride, stride);
      continue;
    }
    // At zoom 2, screen row 21 is source row 10: tile row 1, and row 2 of that tile, which starts
    // 16 pixels into it.
    size_t first_tile = static_cast<size_t>(sy / tile_screen) * columns;
    size_t row_offset = static_cast<size_t>(sy / zoom % tile_side * tile_side);
    // Along the row a source pixel at a time, each written zoom times.
    int sub = left % zoom, px = left / zoom % tile_side;
    size_t tx = static_cast<size_t>(left / tile_screen);
    uint8_t *p = out;
    for (int x = 0; x < width;) {
      // At zoom 4 a left edge of 6 starts 2 into source pixel 1, so the first run is 2 wide and
      // later ones 4, the last cut off at the width.
      int n = zoom - sub < width - x ? zoom - sub : width - x;
      // Without the column test, places right of the art would show tiles of the next row. The
      // other test covers the empty places after the last tile.
      if (tx >= columns || first_tile + tx >= art.tiles) {
        for (int k = 0; k < n; k++, p += 3)
          std::memcpy(p, background, 3);
      } else {
        uint8_t v = art.pixels[(first_tile + tx) * tile_pixels + row_offset +
                               static_cast<size_t>(px)];
        // Colour 0 of a line is the transparent one, which among whole entries means 0, 16, 32 and
        // 48.
        if (view.transparent && v != no_entry && v % 16 == 0) {
          for (int k = 0; k < n; k++, p += 3) {
            int sx = left + x + k;
            // Measured from the art's corner, not the region's, so regions drawn separately join
            // without a break in the pattern.
            p[0] = p[1] = p[2] = ((sx / checker_side + sy / checker_side) & 1)
                                     ? checker_dark
                                     : checker_light;
          }
        } else {
          const uint8_t *c = lookup[v];
          for (int k = 0; k < n; k++, p += 3) {
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
          }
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
  // The zoom is tested here because the divisions below need it to be at least 1.
  if (x < 0 || y < 0 || x >= width || y >= height || view.zoom < 1)
    return -1;
  int px = x / view.zoom, py = y / view.zoom;
  size_t tile =
      static_cast<size_t>(py / tile_side) * static_cast<size_t>(view.columns) +
      static_cast<size_t>(px / tile_side);
  // The last row may have empty places inside the picture's size.
  if (tile >= art.tiles)
    return -1;
  uint8_t v = art.pixels[tile * tile_pixels +
                         static_cast<size_t>(py % tile_side * tile_side +
                                             px % tile_side)];
  if (v == no_entry)
    return -1;
  // Mirrors the colour lookup in render_art_region, so a point gives the entry whose colour it
  // shows.
  return art.entries ? v : view.line * 16 + v;
}

bool write_rgb_png(const std::vector<uint8_t> &rgb, int width, int height,
                   std::string &out, std::string &error) {
  out.clear();
  // The row addresses below rely on exactly three bytes for every pixel.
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
  // Rows lie end to end without padding: at width 10, row 2 starts at byte 60.
  for (int y = 0; y < height; y++)
    png_write_row(png, &rgb[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  return true;
}
