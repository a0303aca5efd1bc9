// Character tests and trimming that the text readers share (colour text
// here, the palette formats above).
#ifndef PALETTE_TEXT_SCAN_H
#define PALETTE_TEXT_SCAN_H

#include <cstddef>
#include <string_view>

namespace text_scan {

inline bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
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
