// Kosinski, the era's general-purpose LZ77 coder: 16-bit description
// fields of flag bits between literal bytes and copies from what was
// decoded already. It holds any data (tiles, maps, tables), so the decoder
// takes whatever a whole archive holds; art needs whole tiles.
#include "art.h"

#include "bit_reader.h"

namespace {

// Appends count bytes copied from `offset` (negative) before the end of
// what was decoded; false with a reason when the copy reaches before the
// start or past the limit.
bool copy_back(std::string &out, long offset, size_t count,
               std::string &error) {
  if (offset < 0 && static_cast<size_t>(-offset) > out.size()) {
    error = "a Kosinski copy from before the start";
    return false;
  }
  if (out.size() + count > max_tile_bytes) {
    error = too_many_tiles;
    return false;
  }
  size_t from = out.size() - static_cast<size_t>(-offset);
  for (size_t i = 0; i < count; i++) // copies may overlap what they write
    out += out[from + i];
  return true;
}

} // namespace

bool decode_kosinski(const std::string &bytes, std::string &tiles,
                     std::string &error) {
  tiles.clear();
  bit_reader in(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  for (;;) {
    if (in.ran_out())
      break;
    if (in.flag()) {
      uint8_t literal = in.byte();
      if (in.ran_out())
        break;
      if (tiles.size() >= max_tile_bytes) {
        error = too_many_tiles;
        tiles.clear();
        return false;
      }
      tiles += static_cast<char>(literal);
      continue;
    }
    if (!in.flag()) {
      int n = in.flag() << 1;
      n |= in.flag();
      long offset = static_cast<long>(in.byte()) - 256;
      if (in.ran_out())
        break;
      if (!copy_back(tiles, offset, static_cast<size_t>(n + 2), error)) {
        tiles.clear();
        return false;
      }
      continue;
    }
    uint8_t lo = in.byte(), hi = in.byte();
    if (in.ran_out())
      break;
    long offset = static_cast<int16_t>(
        static_cast<uint16_t>(0xE000 | (hi & 0xF8) << 5 | lo));
    size_t count;
    if (hi & 7) {
      count = static_cast<size_t>((hi & 7) + 2);
    } else {
      uint8_t third = in.byte();
      if (in.ran_out())
        break;
      if (third == 0) // the end
        return true;
      if (third == 1)
        continue;
      count = static_cast<size_t>(third) + 1;
    }
    if (!copy_back(tiles, offset, count, error)) {
      tiles.clear();
      return false;
    }
  }
  error = "the Kosinski data has no end marker";
  tiles.clear();
  return false;
}

bool read_kosinski_art(const std::string &bytes, tile_art &art,
                       std::string &error) {
  std::string tiles;
  if (!decode_kosinski(bytes, tiles, error))
    return false;
  // Kosinski holds any data; only whole tiles can be shown.
  if (tiles.size() % tile_bytes) {
    error = "the Kosinski data is not whole tiles (" +
            std::to_string(tiles.size()) + " bytes)";
    return false;
  }
  return tiles_of_bytes(tiles, art, error);
}
