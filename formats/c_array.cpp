// C source: an SGDK array of u16, 16 words a line, as one definition (.c)
// or in a header (.h) with an include guard and static, so that several
// headers, and several files, can include it; read as colour text is (the
// numbers inside a C initialiser's braces).
#include "codec.h"

namespace {

constexpr size_t words_a_line = 16;

// The array's definition: `prefix` (nothing, or "static "), its name and
// its words.
void write_array(const word_list &words, const std::string &prefix,
                 const std::string &name, std::string &out) {
  out += prefix + "const u16 " + name + "[" + std::to_string(words.size()) +
         "] = {\n";
  for (size_t i = 0; i < words.size(); i++) {
    out += i % words_a_line == 0 ? "    0x" : " 0x";
    append_word_digits(out, words[i]);
    out += ',';
    if (i % words_a_line == words_a_line - 1 || i + 1 == words.size())
      out += "\n";
  }
  out += "};\n";
}

palette_contents read_c_array(const std::string &bytes, level_table table) {
  return read_source_text(palette_format::c_array, bytes, table);
}

bool write_c_array(const word_list &words, level_table, const std::string &name,
                   std::string &out, std::string &) {
  out.reserve(96 + 9 * words.size());
  out += "/* Sega Genesis palette, written by level editor */\n";
  write_array(words, "", name.empty() ? "palette" : name, out);
  return true;
}

palette_contents read_c_header(const std::string &bytes, level_table table) {
  return read_source_text(palette_format::c_header, bytes, table);
}

bool write_c_header(const word_list &words, level_table,
                    const std::string &name, std::string &out, std::string &) {
  const std::string label = name.empty() ? "palette" : name;
  std::string guard;
  for (char c : label)
    guard += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  guard += "_H";
  out.reserve(160 + 9 * words.size());
  out += "/* Sega Genesis palette, written by level editor */\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n";
  write_array(words, "static ", label, out);
  out += "#endif\n";
  return true;
}

} // namespace

// One definition (.c); the C array item writes a name ending .h as a
// header.
extern const format_info c_array_format;
constexpr format_info c_array_format = [] {
  format_info row;
  row.format = palette_format::c_array;
  row.family = palette_format::c_array;
  row.name = "c";
  row.extension = ".c";
  row.labels = label_language::c;
  row.text = true;
  row.summary = "const u16";
  row.menu_title = "&C array";
  row.read = read_c_array;
  row.write = write_c_array;
  return row;
}();

// A header (.h), with an include guard and static.
extern const format_info c_header_format;
constexpr format_info c_header_format = [] {
  format_info row;
  row.format = palette_format::c_header;
  row.family = palette_format::c_array;
  row.name = "h";
  row.extension = ".h";
  row.labels = label_language::c;
  row.text = true;
  row.summary = "static const u16";
  row.read = read_c_header;
  row.write = write_c_header;
  return row;
}();
