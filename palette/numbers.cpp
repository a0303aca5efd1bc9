/*
 * Turns text into unsigned numbers and numbers into hex text. In number_at, a prefix the form
 * allows picks the base, then digits go through one look-up table until a character that is no
 * digit of that base; parse_number adds the demand that nothing is left over. digit_run reads bare
 * digits, with no prefix and no limit on their number. No state is kept between calls.
 */
#include "numbers.h"

#include <cstdint>

namespace {

// Each character's value as a hex digit, or 16 for none: one look-up for
// every base.
constexpr struct digit_table {
  uint8_t value[256];
  constexpr digit_table() : value() {
    for (int c = 0; c < 256; c++)
      value[c] = c >= '0' && c <= '9'   ? static_cast<uint8_t>(c - '0')
                 : c >= 'a' && c <= 'f' ? static_cast<uint8_t>(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? static_cast<uint8_t>(c - 'A' + 10)
                                        : 16;
  }
} digits;

// The value of c as a digit of base (2, 10 or 16), or -1.
int digit_value(char c, int base) {
  // The cast keeps a char above 127 from becoming a negative index. The table's 16 for a non-digit
  // fails v < base in each of the bases, as a 2 does in base 2.
  int v = digits.value[static_cast<unsigned char>(c)];
  return v < base ? v : -1;
}

bool is_suffix(char c) {
  return c == 'u' || c == 'U' || c == 'l' || c == 'L';
}

} // namespace

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

// Needs a character that is_hex_digit accepts: whatever is not 0-9 or a-f is taken as upper case,
// so 'G' would give 16.
int hex_digit_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return c - 'A' + 10;
}

size_t number_at(std::string_view text, const number_form &form,
                 unsigned long long &value) {
  size_t i = 0;
  int base = 10;
  if (form.dollar_hex && !text.empty() && text[0] == '$') {
    base = 16;
    i = 1;
  } else if (form.c_hex && text.size() > 1 && text[0] == '0' &&
             (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (form.percent_binary && !text.empty() && text[0] == '%') {
    base = 2;
    i = 1;
  } else if (!form.decimal) {
    // No prefix matched and plain digits are not taken: value stays as the caller had it.
    return 0;
  }
  const size_t start = i;
  value = 0;
  for (; i < text.size(); i++) {
    int d = digit_value(text[i], base);
    if (d < 0)
      break;
    // Leading zeros count as digits. A run that is too long fails as a whole; it is not cut short.
    if (form.max_digits && i - start >= form.max_digits)
      return 0;
    // Checked before each step, value stays far below the type's limit.
    value = value * static_cast<unsigned long long>(base) +
            static_cast<unsigned long long>(d);
    if (value > form.most)
      return 0;
  }
  // A prefix with no digit after it, such as "$" alone, is no number.
  if (i == start)
    return 0;
  if (form.c_suffixes && base != 2)
    while (i < text.size() && is_suffix(text[i]))
      i++;
  return i;
}

bool parse_number(std::string_view text, const number_form &form,
                  unsigned long long &value) {
  return !text.empty() && number_at(text, form, value) == text.size();
}

size_t digit_run(std::string_view text, size_t i, int base, unsigned &value) {
  size_t n = 0;
  value = 0;
  while (i + n < text.size()) {
    int d = digit_value(text[i + n], base);
    if (d < 0)
      break;
    // Later digits add to the length only: 20 binary digits return 20, with the value of the first
    // 16.
    if (n < 16)
      value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    n++;
  }
  return n;
}

void append_hex(std::string &out, unsigned long long value, int digits) {
  static const char digit[] = "0123456789ABCDEF";
  char text[16];
  int n = 0;
  // Digits come out lowest first and are turned round below: 0x2A with digits 4 gives A, 2, 0, 0,
  // then "002A". The body runs once even for zero, and n < 16 keeps within text.
  do {
    text[n++] = digit[value & 0xF];
    value >>= 4;
  } while ((value || n < digits) && n < 16);
  while (n > 0)
    out += text[--n];
}

std::string hex_text(unsigned long long value, int digits) {
  std::string text;
  append_hex(text, value, digits);
  return text;
}
