#include "file_io.h"

#include <cstring>
#include <iterator>

namespace {

// A size as messages give it: "16 MiB" for whole mebibytes, else "N bytes".
std::string size_text(size_t bytes) {
  constexpr size_t mebibyte = 1u << 20;
  if (bytes >= mebibyte && bytes % mebibyte == 0)
    return std::to_string(bytes / mebibyte) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// How each program words a failed read: %e stands for the system's reason,
// %l for the limit.
struct reason_words {
  file_status status;
  const char *editor, *command_line;
};

constexpr reason_words reasons[] = {
    {file_status::not_opened, "cannot read the file (%e)", "%e"},
    {file_status::not_regular, "not a regular file", "not a regular file"},
    {file_status::too_large, "the file is larger than %l", "larger than %l"},
    {file_status::failed, "cannot read the file", "cannot read it"}, // last
};

} // namespace

file_outcome write_file(const std::string &path, const uint8_t *bytes,
                        size_t size) {
  return write_file(path,
                    [&](const part_sink &put) { return put(bytes, size); });
}

std::string read_failure_reason(const file_outcome &r, wording w) {
  // What no row names is told as a read that failed, the last row.
  const reason_words *found = std::end(reasons) - 1;
  for (const reason_words &row : reasons)
    if (row.status == r.status)
      found = &row;
  std::string text = w == wording::editor ? found->editor : found->command_line;
  std::string::size_type at;
  if ((at = text.find("%e")) != std::string::npos)
    text.replace(at, 2, std::strerror(r.error));
  if ((at = text.find("%l")) != std::string::npos)
    text.replace(at, 2, size_text(r.limit));
  return text;
}

size_t utf8_sequence(const std::string &text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80)
    return 1;
  // The lead byte tells the length; overlong forms, surrogates and values
  // past U+10FFFF are not UTF-8.
  size_t n = c >= 0xC2 && c <= 0xDF   ? 2
             : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4
                                      : 0;
  if (!n || i + n > text.size())
    return 0;
  for (size_t k = 1; k < n; k++)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
      return 0;
  auto second = static_cast<unsigned char>(text[i + 1]);
  if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
      (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
    return 0;
  return n;
}

std::string printable_name(const std::string &path) {
  static const char digit[] = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    auto c = static_cast<unsigned char>(path[i]);
    size_t n = c < 0x20 || c == 0x7F ? 0 : utf8_sequence(path, i);
    if (n == 0) {
      out += "\\x";
      out += digit[c >> 4];
      out += digit[c & 0xF];
      i++;
      continue;
    }
    out.append(path, i, n);
    i += n;
  }
  return out;
}
