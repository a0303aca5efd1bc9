// Assembler source: a label and dc.w lines of 16 words, as the era's
// disassemblies hold palettes; read as colour text is (dc.b, dc.w and
// dc.l operands).
#include "codec.h"

namespace {

constexpr size_t words_a_line = 16;

palette_contents read_assembler(const std::string &bytes, level_table table) {
  return read_source_text(palette_format::assembler, bytes, table);
}

bool write_assembler(const word_list &words, level_table,
                     const std::string &name, std::string &out, std::string &) {
  out.reserve(96 + 7 * words.size());
  out += "; Sega Genesis palette: " + std::to_string(words.size()) +
         " colour words, written by level editor\n" +
         (name.empty() ? "palette" : name) + ":\n";
  for (size_t i = 0; i < words.size(); i += words_a_line) {
    size_t end =
        i + words_a_line < words.size() ? i + words_a_line : words.size();
    out += "\t" +
           dc_w_line(word_list(words.begin() + static_cast<long>(i),
                               words.begin() + static_cast<long>(end))) +
           "\n";
  }
  return true;
}

} // namespace

// The disassemblies' own form; any text that holds colour words is read
// as it.
extern const format_info assembler_format;
constexpr format_info assembler_format = [] {
  format_info row;
  row.format = palette_format::assembler;
  row.family = palette_format::assembler;
  row.name = "asm";
  row.extension = ".asm";
  row.labels = label_language::motorola;
  row.text = true;
  row.any_colour_text = true;
  row.summary = "dc.w";
  row.menu_title = "&assembler";
  row.read = read_assembler;
  row.write = write_assembler;
  return row;
}();
