// Finding a palette file's format from its content, as the table's rows
// describe it.
#include "codec.h"

#include "io/file_io.h"
#include "line_reader.h"
#include "palette/colour_text.h"

using namespace text_scan;

namespace {

// Text, not binary: UTF-8 (or ASCII) without control characters but line
// ends and spacing.
bool looks_like_text(const std::string &bytes) {
  for (size_t i = 0; i < bytes.size();) {
    auto u = static_cast<unsigned char>(bytes[i]);
    if ((u < 0x20 && !is_space(bytes[i])) || u == 0x7F)
      return false;
    size_t n = utf8_sequence(bytes, i);
    if (n == 0)
      return false;
    i += n;
  }
  return true;
}

// A palette's length (32, 96 or 128 bytes) of words that are all
// well-formed: raw, whatever its bytes look like as text (0x0A and 0x0C
// are line ends).
bool is_raw_palette(const std::string &bytes) {
  if (bytes.size() != 32 && bytes.size() != 96 && bytes.size() != 128)
    return false;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (word_of(reinterpret_cast<const uint8_t *>(&bytes[i])) & ~word_bits)
      return false;
  return true;
}

// Where a text's content starts: after a byte order mark and spacing.
std::string text_start(const std::string &bytes) {
  size_t i = starts_with(bytes, byte_order_mark) ? 3 : 0;
  while (i < bytes.size() && is_space(bytes[i]))
    i++;
  return bytes.substr(i, 16);
}

} // namespace

palette_format detect_format(const std::string &bytes) {
  if (is_raw_palette(bytes))
    return palette_format::raw;
  for (const format_info &info : palette_formats())
    if (info.signature && !info.text && starts_with(bytes, info.signature))
      return info.format;
  if (looks_like_text(bytes)) {
    std::string start = text_start(bytes);
    for (const format_info &info : palette_formats())
      if (info.signature && info.text && starts_with(start, info.signature))
        return info.format;
    for (const format_info &info : palette_formats())
      if (info.any_colour_text &&
          !parse_colour_text(bytes, linear_levels).empty())
        return info.format;
  }
  for (const format_info &info : palette_formats())
    for (size_t size : info.sizes)
      if (size && bytes.size() == size)
        return info.format;
  return palette_format::raw;
}

palette_contents read_any_palette(const std::string &bytes, level_table table) {
  if (bytes.size() > max_import_bytes)
    return refused(too_large_reason());
  if (bytes.empty())
    return refused("the file is empty");
  palette_format f = detect_format(bytes);
  if (f == palette_format::raw && !is_raw_palette(bytes) &&
      (bytes.size() % 2 || looks_like_text(bytes)))
    return refused("not a palette file");
  return read_palette(f, bytes, table);
}

bool is_raw_palette(const std::string &path, const std::string &bytes) {
  palette_format f;
  if (format_of_path(path, f) && f == palette_format::raw)
    return true;
  return detect_format(bytes) == palette_format::raw;
}
