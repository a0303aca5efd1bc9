// GNU assembler source for the 68000, as SGDK builds it: a global label in
// the read-only data, .short lines of 16 words in 0x form; read as colour
// text is (the operands of its data directives).
#include "codec.h"

namespace {

constexpr size_t words_a_line = 16;

palette_contents read_gas(const std::string &bytes, level_table table) {
  return read_source_text(palette_format::gas, bytes, table);
}

bool write_gas(const word_list &words, level_table, const std::string &name,
               std::string &out, std::string &) {
  const std::string label = name.empty() ? "palette" : name;
  // A line's first word takes 14 bytes ("\t.short 0x" and its digits) and
  // its newline, each other word 8 (", 0x" and its digits): reserved
  // exactly, so that a large palette is never copied to grow.
  const size_t lines = (words.size() + words_a_line - 1) / words_a_line;
  out.reserve(160 + 2 * label.size() + 15 * lines + 8 * (words.size() - lines));
  out += "/* Sega Genesis palette: " + std::to_string(words.size()) +
         " colour words, written by level editor */\n";
  out += "\t.section .rodata\n\t.align 2\n\t.global " + label + "\n" + label +
         ":\n";
  for (size_t i = 0; i < words.size(); i++) {
    out += i % words_a_line == 0 ? "\t.short 0x" : ", 0x";
    append_word_digits(out, words[i]);
    if (i % words_a_line == words_a_line - 1 || i + 1 == words.size())
      out += "\n";
  }
  return true;
}

} // namespace

// Written by the assembler item for a name ending .s.
extern const format_info gas_format;
constexpr format_info gas_format = [] {
  format_info row;
  row.format = palette_format::gas;
  row.family = palette_format::assembler;
  row.name = "gas";
  row.extension = ".s";
  row.other_name = "s";
  row.labels = label_language::gas;
  row.text = true;
  row.summary = ".short";
  row.read = read_gas;
  row.write = write_gas;
  return row;
}();
