// Colour words, the console's form of a colour: their bits, the colours
// they show under a level table and shade mode, and their text ("$0EEE",
// "dc.w $0000,$0EEE,...").
#ifndef PALETTE_COLOUR_WORDS_H
#define PALETTE_COLOUR_WORDS_H

#include "levels.h"

#include <cstdint>
#include <string>
#include <vector>

// Colour words as the console stores them: 0000 BBB0 GGG0 RRR0.
using word_list = std::vector<uint16_t>;

struct rgb {
  uint8_t red, green, blue;
};

// The bits a well-formed colour word may have.
constexpr uint16_t word_bits = 0x0EEE;

// The word of an entry held as two bytes, blue first.
inline uint16_t word_of(const uint8_t *bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}
// The display colour of a word under a level table, in a shade mode
// (normal unless given).
rgb word_rgb(uint16_t word, level_table table, shade_mode mode = shade_normal);
// The word whose levels show nearest to a colour under a level table.
uint16_t nearest_word(rgb colour, level_table table);

// "$0EEE": the word as four upper-case hex digits.
std::string word_text(uint16_t word);
// Appends the word's four upper-case hex digits.
void append_word_digits(std::string &out, uint16_t word);
// "#RRGGBB": a display colour as upper-case hex.
std::string rgb_text(rgb colour);
// "dc.w $0000,$0EEE,...": the words as one assembler line.
std::string dc_w_line(const word_list &words);

#endif
