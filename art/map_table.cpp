// The plane-map formats: their names, the extension that tells them, and
// their readers; apart from the tile formats' table.
#include "map.h"

#include "io/paths.h"

// Ties each map format to its names, extension and reader in one table, which the lookups search
// from the top. The raw reader joins bytes high first, 0x12 0x34 to 0x1234, and ignores the tile
// base. It empties words before its checks, so a failure leaves none behind.
bool read_raw_map(const std::string &bytes, uint16_t, map_words &words,
                  std::string &error) {
  words.clear();
  if (bytes.empty()) {
    error = "the map is empty";
    return false;
  }
  if (bytes.size() % 2) {
    error = "a raw map holds whole 2-byte words, this file has " +
            std::to_string(bytes.size()) + " bytes";
    return false;
  }
  // Counted in words, so a file of 131,072 bytes still passes.
  if (bytes.size() / 2 > max_map_words) {
    error = "the map holds more than 65,536 words";
    return false;
  }
  for (size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                          static_cast<uint8_t>(bytes[i + 1])));
  return true;
}

namespace {

// clang-format off
const std::vector<map_format_info> format_rows = {
    // format, name, short name, extension, dialog filter, reader
    {map_format::enigma, "Enigma", "eni", ".eni", "Enigma map\t*.eni",
     decode_enigma},
    {map_format::raw, "raw", "raw", ".bin", "Raw map\t*.{bin,map}",
     read_raw_map},
};
// clang-format on

} // namespace

const std::vector<map_format_info> &map_formats() {
  return format_rows;
}

const map_format_info &map_format_info_of(map_format f) {
  for (const map_format_info &info : format_rows)
    if (info.format == f)
      return info;
  // A value without a row gets the first one, Enigma, so the reference returned is valid for any
  // f.
  return format_rows[0];
}

bool map_format_of_path(const std::string &path, map_format &f) {
  std::string extension = "." + extension_of(path);
  // The raw row is skipped, so a .bin path gives false and leaves f as it was.
  for (const map_format_info &info : format_rows)
    if (info.format != map_format::raw && extension == info.extension) {
      f = info.format;
      return true;
    }
  return false;
}

bool map_format_of_name(const std::string &short_name, map_format &f) {
  // Here raw can be named too, and f changes only on a match.
  for (const map_format_info &info : format_rows)
    if (short_name == info.short_name) {
      f = info.format;
      return true;
    }
  return false;
}
