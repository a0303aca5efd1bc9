// C source: an SGDK array of u16, 16 words a line; read as colour text is
// (the numbers inside a C initialiser's braces).
#include "codec.h"

namespace {

constexpr size_t words_a_line = 16;

} // namespace

palette_contents read_c_array(const std::string &bytes, level_table table) {
  return read_source_text(palette_format::c_array, bytes, table);
}

bool write_c_array(const word_list &words, level_table, const std::string &,
                   std::string &out, std::string &) {
  out.reserve(96 + 9 * words.size());
  out += "/* Sega Genesis palette, written by level editor */\n";
  out += "const u16 palette[" + std::to_string(words.size()) + "] = {\n";
  for (size_t i = 0; i < words.size(); i++) {
    out += i % words_a_line == 0 ? "    0x" : " 0x";
    append_word_digits(out, words[i]);
    out += ',';
    if (i % words_a_line == words_a_line - 1 || i + 1 == words.size())
      out += "\n";
  }
  out += "};\n";
  return true;
}
