// Nemesis, the era's entropy coder for tiles: a header (bit 15 XOR mode,
// bits 0 to 14 the tiles), a code table of runs of one colour index, and
// a bit stream of codes, with the escape 111111 for a run the table lacks.
#include "art.h"

#include "bit_reader.h"

namespace {

// A Nemesis code: the run it stands for (length 0: no code).
struct nemesis_code {
  uint8_t length = 0, count = 0, index = 0;
};

// True when the bits left before the end begin a code (or the escape) that
// would need more bits than there are: the stream ended early, rather than
// holding a code the table lacks.
bool cut_short(const nemesis_code (&lookup)[256], const bit_reader &bits) {
  size_t left = bits.bits_left();
  if (left >= 8)
    return false;
  int n = static_cast<int>(left);
  uint32_t start = bits.peek(n);
  if (start == (1u << n) - 1 && n < 6)
    return true; // the start of the escape
  for (uint32_t rest = 0; rest < (1u << (8 - n)); rest++) {
    const nemesis_code &c = lookup[start << (8 - n) | rest];
    if (c.length > left)
      return true;
  }
  return false;
}

// Reads the code table from `at` on into an 8-bit lookup (every 8-bit
// window that starts with a code gives that code); false with a reason.
bool read_code_table(const uint8_t *data, size_t size, size_t &at,
                     nemesis_code (&lookup)[256], std::string &error) {
  int index = -1;
  for (;;) {
    if (at >= size) {
      error = "the Nemesis code table has no end";
      return false;
    }
    uint8_t b = data[at++];
    if (b == 0xFF)
      return true;
    if (b & 0x80) {
      index = b & 0x0F;
      continue;
    }
    if (at >= size) {
      error = "the Nemesis code table has no end";
      return false;
    }
    uint8_t code = data[at++];
    int length = b & 0x0F;
    if (length == 0 || length > 8 || index < 0 || code >> length) {
      error = "the Nemesis code table is bad";
      return false;
    }
    unsigned first = static_cast<unsigned>(code) << (8 - length);
    for (unsigned w = first; w < first + (1u << (8 - length)); w++)
      lookup[w] = {static_cast<uint8_t>(length),
                   static_cast<uint8_t>(((b >> 4) & 7) + 1),
                   static_cast<uint8_t>(index)};
  }
}

} // namespace

bool decode_nemesis(const std::string &bytes, std::string &tiles,
                    std::string &error) {
  tiles.clear();
  const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
  if (bytes.size() < 2) {
    error = "the Nemesis archive has no header";
    return false;
  }
  bool xor_mode = data[0] & 0x80;
  size_t count = static_cast<size_t>((data[0] & 0x7F) << 8 | data[1]);
  if (count == 0) {
    error = "the Nemesis archive holds no tiles";
    return false;
  }
  nemesis_code lookup[256];
  size_t at = 2;
  if (!read_code_table(data, bytes.size(), at, lookup, error))
    return false;

  bit_reader bits(data + at, bytes.size() - at);
  const size_t rows = count * tile_side;
  tiles.resize(rows * 4);
  auto *out = reinterpret_cast<uint8_t *>(&tiles[0]);
  uint32_t row = 0, previous = 0;
  int in_row = 0;
  size_t rows_done = 0;
  while (rows_done < rows) {
    int run, colour;
    size_t left = bits.bits_left();
    uint32_t window = bits.peek(13);
    if (left >= 6 && window >> 7 == 0x3F) {
      if (left < 13) {
        error = "the stream ends before its tiles";
        tiles.clear();
        return false;
      }
      bits.skip(13);
      run = static_cast<int>((window >> 4) & 7) + 1;
      colour = static_cast<int>(window & 0x0F);
    } else {
      const nemesis_code &c = lookup[window >> 5];
      if (c.length == 0 || c.length > left) {
        error = c.length == 0 && !cut_short(lookup, bits)
                    ? "a Nemesis code the table does not have"
                    : "the stream ends before its tiles";
        tiles.clear();
        return false;
      }
      bits.skip(c.length);
      run = c.count;
      colour = c.index;
    }
    // The run's pixels, whole rows written as they fill.
    while (run > 0) {
      int n = tile_side - in_row < run ? tile_side - in_row : run;
      for (int k = 0; k < n; k++)
        row = row << 4 | static_cast<uint32_t>(colour);
      in_row += n;
      run -= n;
      if (in_row < tile_side)
        break;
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
      if (++rows_done == rows)
        break;
    }
  }
  return true;
}

bool read_nemesis_art(const std::string &bytes, tile_art &art,
                      std::string &error) {
  std::string tiles;
  return decode_nemesis(bytes, tiles, error) &&
         tiles_of_bytes(tiles, art, error);
}
