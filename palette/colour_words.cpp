/*
 * Unpacks colour words into red, green and blue, packs them again, and writes either form as
 * upper-case hex text. Each channel is converted separately through the level table.
 */
#include "colour_words.h"

#include "numbers.h"

// $0E42 splits into blue $E, green 4 and red 2.
rgb word_rgb(uint16_t word, level_table table, shade_mode mode) {
  auto blue = static_cast<uint8_t>(word >> 8);
  auto green_red = static_cast<uint8_t>(word & 0xFF);
  return {level_value(green_red & 0x0F, mode, table),
          level_value(static_cast<uint8_t>(green_red >> 4), mode, table),
          level_value(blue, mode, table)};
}

// Levels blue $E, green 4 and red 2 pack to $0E42.
uint16_t nearest_word(rgb colour, level_table table) {
  return static_cast<uint16_t>(nearest_level(colour.blue, table) << 8 |
                               nearest_level(colour.green, table) << 4 |
                               nearest_level(colour.red, table));
}

void append_word_digits(std::string &out, uint16_t word) {
  append_hex(out, word, 4);
}

std::string word_text(uint16_t word) {
  std::string text = "$";
  append_word_digits(text, word);
  return text;
}

std::string rgb_text(rgb colour) {
  std::string text = "#";
  append_hex(text, colour.red, 2);
  append_hex(text, colour.green, 2);
  append_hex(text, colour.blue, 2);
  return text;
}

std::string dc_w_line(const word_list &words) {
  std::string line = "dc.w ";
  // Each word adds at most six characters, such as ",$0EEE"; an empty list leaves just "dc.w ".
  line.reserve(line.size() + 6 * words.size());
  for (size_t i = 0; i < words.size(); i++) {
    line += i ? ",$" : "$";
    append_word_digits(line, words[i]);
  }
  return line;
}
