// Reading a text a line at a time, for the formats whose files are lines.
// Internal to formats/.
#ifndef FORMATS_LINE_READER_H
#define FORMATS_LINE_READER_H

#include "palette/text_scan.h"

#include <cstddef>
#include <string>
#include <string_view>

// What a UTF-8 text may start with, and is not part of it.
constexpr const char byte_order_mark[] = "\xEF\xBB\xBF";

// Reads a text a line at a time without copying it: LF, CRLF and CR each
// end a line; a UTF-8 byte order mark at the start is not part of it.
class line_reader {
public:
  explicit line_reader(const std::string &text)
      : text_(text), at_(text.compare(0, 3, byte_order_mark) == 0 ? 3 : 0) {}

  // The next line, without its end; false after the last.
  bool next(std::string_view &line) {
    if (at_ >= text_.size())
      return false;
    size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string::npos)
      end = text_.size();
    line = std::string_view(text_).substr(at_, end - at_);
    at_ = end;
    if (at_ < text_.size())
      at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
    number_++;
    return true;
  }
  // The number of the line next() gave last, from 1.
  size_t number() const { return number_; }
  // The first line that holds more than spacing: a header.
  bool next_filled(std::string_view &line) {
    while (next(line))
      if (!text_scan::trim(line).empty())
        return true;
    return false;
  }

private:
  const std::string &text_;
  size_t at_;
  size_t number_ = 0;
};

// Three numbers 0 to 255 at the start of a line, written as plain decimal
// digits between spaces, and what follows them (trimmed): a GIMP or JASC
// colour line.
bool read_rgb_line(std::string_view line, rgb &colour, std::string_view &rest);
// Whether s starts with prefix.
bool starts_with(std::string_view s, const char *prefix);

#endif
