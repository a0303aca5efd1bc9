// Numbers in text, read one way everywhere: each caller says which forms
// it takes ($1A2C0, 0x1A2C0, %0101, plain digits), whether C's integer
// suffixes may follow, how many digits at most and the largest value.
// And hex digits written one way.
#ifndef PALETTE_NUMBERS_H
#define PALETTE_NUMBERS_H

#include <cstddef>
#include <string>
#include <string_view>

struct number_form {
  bool decimal = true;             // plain digits: 12
  bool dollar_hex = false;         // $ and hex digits: $1A2C0
  bool c_hex = false;              // 0x or 0X and hex digits: 0x1A2C0
  bool percent_binary = false;     // % and binary digits: %0101
  bool c_suffixes = false;         // u, U, l and L may follow hex or decimal
  size_t max_digits = 0;           // the most digits, 0 for any number
  unsigned long long most = ~0ull; // the largest value taken
};

// Plain decimal digits, at most 18 of them: counts on a command line.
constexpr number_form count_number{true, false, false, false, false, 18};
// An offset into a file: $1A2C0, 0x1A2C0 or decimal, at most 12 digits.
constexpr number_form offset_number{true, true, true, false, false, 12};

// Reads all of text as a number of the form; false for anything else
// (nothing, another character, too many digits, too large a value).
bool parse_number(std::string_view text, const number_form &form,
                  unsigned long long &value);
// An offset as a person writes it ("$1A2C0", "0x1A2C0" or decimal).
inline bool parse_offset(std::string_view text, size_t &offset) {
  unsigned long long value;
  if (!parse_number(text, offset_number, value))
    return false;
  offset = static_cast<size_t>(value);
  return true;
}
// A number in any form of an offset, at most `most`: the plane map's
// width, tiles and words, on the command line and in the dialog.
inline bool parse_offset_at_most(std::string_view text, unsigned long long most,
                                 unsigned long long &value) {
  number_form form = offset_number;
  form.most = most;
  return parse_number(text, form, value);
}
// Reads a number of the form at the start of text, stopping at the first
// character that is not part of it; its length, or 0 when text does not
// start with one or it is too large.
size_t number_at(std::string_view text, const number_form &form,
                 unsigned long long &value);
// A run of digits of base 2, 10 or 16 at text[i]: its length, and in
// value what its first 16 digits make.
size_t digit_run(std::string_view text, size_t i, int base, unsigned &value);

// Whether c is a hex digit, and its value.
bool is_hex_digit(char c);
int hex_digit_value(char c);

// Appends value as upper-case hex digits, at least `digits` of them.
void append_hex(std::string &out, unsigned long long value, int digits);
// The same as a string: hex_text(0x1A2C0, 1) is "1A2C0".
std::string hex_text(unsigned long long value, int digits);

#endif
