// JASC palettes (Paint Shop Pro): "JASC-PAL", a version, a count, then a
// colour a line, with CRLF line ends.
#include "codec.h"

#include "io/file_io.h"
#include "line_reader.h"
#include "palette/numbers.h"

#include <cstdio>

using namespace text_scan;

namespace {

// Bounds the declared count on reading and the number of colours on writing; the colour lines read
// are not held to it.
constexpr unsigned long long max_jasc_colours = 65536;

// Read as it is written: the colours present are read, and a count or
// version that says otherwise is a warning.
palette_contents read_jasc(const std::string &bytes, level_table table) {
  line_reader lines(bytes);
  std::string_view line;
  if (!lines.next_filled(line) || trim(line) != "JASC-PAL")
    return refused("not a JASC palette");
  // The version and count must be the next two lines, blank or not: a blank line here is taken as
  // an empty version and leads to the version warning.
  if (!lines.next(line))
    return refused("the JASC palette is truncated");
  std::string version(trim(line));
  if (!lines.next(line))
    return refused("the JASC palette is truncated");
  number_form count_form;
  count_form.most = max_jasc_colours;
  unsigned long long count = 0;
  if (!parse_number(trim(line), count_form, count))
    return refused("the JASC palette has a bad colour count on line " +
                   std::to_string(lines.number()));
  word_list words;
  while (lines.next(line)) {
    line = trim(line);
    if (line.empty())
      continue;
    rgb colour;
    std::string_view rest;
    // Text after the three numbers lands in rest and is ignored.
    if (!read_rgb_line(line, colour, rest))
      return refused("the JASC palette has a bad colour on line " +
                     std::to_string(lines.number()));
    words.push_back(nearest_word(colour, table));
  }
  if (words.empty())
    return refused("no colours in the file");
  palette_contents r = read_words(palette_format::jasc, words);
  if (version != "0100")
    r.warnings.push_back("JASC version " + printable_name(version) +
                         ", 0100 expected");
  // With a count of 16 and 15 colour lines, all 15 are kept and the warning gives both numbers.
  if (count != words.size())
    r.warnings.push_back("JASC count " + std::to_string(count) + ", but " +
                         std::to_string(words.size()) +
                         (words.size() == 1 ? " colour was" : " colours were") +
                         " read");
  return r;
}

bool write_jasc(const word_list &words, level_table table, const std::string &,
                std::string &out, std::string &error) {
  // Tested before anything is appended, so a refusal leaves out untouched.
  if (words.size() > max_jasc_colours) {
    error = "a JASC palette holds at most 65,536 colours";
    return false;
  }
  // The longest line, "255 255 255" with CRLF, is 13 bytes; the three header lines need at most 23
  // of the 32.
  out.reserve(32 + 13 * words.size());
  out += "JASC-PAL\r\n0100\r\n" + std::to_string(words.size()) + "\r\n";
  for (uint16_t w : words) {
    rgb c = word_rgb(w, table);
    char line[48];
    std::snprintf(line, sizeof line, "%u %u %u\r\n", c.red, c.green, c.blue);
    out += line;
  }
  return true;
}

} // namespace

// A constexpr variable has internal linkage by default; this earlier extern declaration makes the
// row visible to other translation units.
extern const format_info jasc_format;
constexpr format_info jasc_format = [] {
  format_info row;
  row.format = palette_format::jasc;
  row.family = palette_format::jasc;
  row.name = "pal";
  row.extension = ".pal";
  row.text = true;
  row.signature = "JASC-PAL";
  row.summary = "JASC";
  row.menu_title = "&JASC palette";
  row.read = read_jasc;
  row.write = write_jasc;
  return row;
}();
