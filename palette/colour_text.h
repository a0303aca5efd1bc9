// Colour words in text, read by the text's structure: what a paste, an
// import of source text and a typed word share.
#ifndef PALETTE_COLOUR_TEXT_H
#define PALETTE_COLOUR_TEXT_H

#include "colour_words.h"

#include <string>
#include <vector>

// The colour words of a text, read by its structure.
struct colour_text {
  word_list words;
  // Empty, or one for each word: true where an operand that is not a number
  // (a symbol, an expression) keeps its place, so that the words after it
  // do not shift; its word is 0.
  std::vector<bool> gaps;
  // What was skipped, a line each ("skipped 1 operand that is not a colour
  // word: RGB(0xFF0000)").
  std::vector<std::string> warnings;
  // True when a word, not only gaps, was read.
  bool has_words() const {
    for (size_t i = 0; i < words.size(); i++)
      if (gaps.empty() || !gaps[i])
        return true;
    return false;
  }
};
// Text that holds dc.b, dc.w or dc.l lines gives only their operands (a
// pair of dc.b bytes makes a word, high byte first; a dc.l two words); text
// with a C initialiser only the numbers inside its braces; in both, decimal
// numbers count. Any other text gives every colour word it holds, in
// order: $0EEE, 0x0EEE (1 to 4 hex digits), %0000111011101110, #RRGGBB (the
// nearest levels under the table), or, when it holds nothing else, groups
// of four hex digits (a hex dump); there, names, decimal numbers and
// comments (; // /* */) are skipped.
colour_text read_colour_text(const std::string &text, level_table table);
// The words of read_colour_text, gaps left out.
word_list parse_colour_text(const std::string &text, level_table table);

#endif
