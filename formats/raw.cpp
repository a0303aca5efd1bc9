// Raw words: the console's own palette file, 2-byte colour words with no
// header, blue byte first.
#include "codec.h"

namespace {

palette_contents read_raw(const std::string &bytes, level_table) {
  if (bytes.empty())
    return refused("the file is empty");
  if (bytes.size() % 2)
    return refused("a raw palette holds whole 2-byte words, this file has " +
                   std::to_string(bytes.size()) + " bytes");
  word_list words;
  for (size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(word_of(reinterpret_cast<const uint8_t *>(&bytes[i])));
  return read_words(palette_format::raw, words);
}

bool write_raw(const word_list &words, level_table, const std::string &,
               std::string &out, std::string &) {
  out.reserve(2 * words.size());
  for (uint16_t w : words) {
    out += static_cast<char>(w >> 8);
    out += static_cast<char>(w & 0xFF);
  }
  return true;
}

} // namespace

// Binary, with no signature: what is left when nothing else matches.
extern const format_info raw_format;
constexpr format_info raw_format = [] {
  format_info row;
  row.format = palette_format::raw;
  row.family = palette_format::raw;
  row.name = "bin";
  row.extension = ".bin";
  row.summary = "raw words";
  row.read = read_raw;
  row.write = write_raw;
  return row;
}();
