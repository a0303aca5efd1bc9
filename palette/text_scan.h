// Character tests and digit runs that the palette's text readers share.
// Internal to palette/.
#ifndef PALETTE_TEXT_SCAN_H
#define PALETTE_TEXT_SCAN_H

#include <cstddef>
#include <string>
#include <string_view>

namespace text_scan {

inline bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

inline int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return c - 'A' + 10;
}

inline bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
}

// Reads a run of digits of a base from text at i; its value and length.
inline size_t digits(const std::string &text, size_t i, int base,
                     unsigned &value) {
  size_t n = 0;
  value = 0;
  while (i + n < text.size()) {
    char c = text[i + n];
    int d;
    if (base == 2 && (c == '0' || c == '1'))
      d = c - '0';
    else if (base == 16 && is_hex(c))
      d = hex_value(c);
    else
      break;
    if (n < 16)
      value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    n++;
  }
  return n;
}

// s without the spacing at its ends.
inline std::string_view trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && is_space(s[a]))
    a++;
  while (b > a && is_space(s[b - 1]))
    b--;
  return s.substr(a, b - a);
}

} // namespace text_scan

#endif
