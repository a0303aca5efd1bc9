// GIMP palettes: "GIMP Palette", a name, then a colour a line as three
// channels 0 to 255 and a name; written with each colour named by its
// word, so that a round trip is exact.
#include "codec.h"

#include "line_reader.h"
#include "palette/numbers.h"

#include <cstdio>

using namespace text_scan;

namespace {

// A name of the form "$0EEE", as the GIMP palettes written here carry.
bool word_name(std::string_view name, uint16_t &word) {
  if (name.size() != 5 || name[0] != '$')
    return false;
  unsigned value;
  if (digit_run(name, 1, 16, value) != 4)
    return false;
  word = static_cast<uint16_t>(value);
  return true;
}

// True when a word shows as exactly this colour under a table.
bool shows_as(uint16_t word, rgb colour, level_table table) {
  rgb c = word_rgb(word, table);
  return c.red == colour.red && c.green == colour.green &&
         c.blue == colour.blue;
}

// A colour is its RGB. A name of the form "$0EEE" gives its word only when
// that word shows as exactly the colour under either level table, so that
// a colour changed in GIMP under its old name is not lost.
palette_contents read_gimp(const std::string &bytes, level_table table) {
  line_reader lines(bytes);
  std::string_view line;
  if (!lines.next_filled(line) || trim(line) != "GIMP Palette")
    return refused("not a GIMP palette");
  word_list words;
  std::vector<size_t> differ;
  while (lines.next(line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#' || starts_with(line, "Name:") ||
        starts_with(line, "Columns:"))
      continue;
    rgb colour;
    std::string_view name;
    if (!read_rgb_line(line, colour, name))
      return refused("the GIMP palette has a bad colour on line " +
                     std::to_string(lines.number()));
    uint16_t word;
    if (word_name(name, word)) {
      if (shows_as(word, colour, linear_levels) ||
          shows_as(word, colour, measured_levels)) {
        words.push_back(word);
        continue;
      }
      differ.push_back(words.size());
    }
    words.push_back(nearest_word(colour, table));
  }
  if (words.empty())
    return refused("no colours in the file");
  palette_contents r = read_words(palette_format::gimp, words);
  r.names_differ = std::move(differ);
  return r;
}

bool write_gimp(const word_list &words, level_table table,
                const std::string &name, std::string &out, std::string &) {
  out.reserve(64 + 18 * words.size());
  // A name is one line: line ends and other control characters become
  // spaces.
  std::string shown = name.empty() ? "level editor" : name;
  for (char &c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  out += "GIMP Palette\nName: " + shown + "\nColumns: 16\n#\n";
  for (uint16_t w : words) {
    rgb c = word_rgb(w, table);
    char line[48];
    std::snprintf(line, sizeof line, "%3u %3u %3u\t%s\n", c.red, c.green,
                  c.blue, word_text(w).c_str());
    out += line;
  }
  return true;
}

} // namespace

extern const format_info gimp_format;
constexpr format_info gimp_format = [] {
  format_info row;
  row.format = palette_format::gimp;
  row.family = palette_format::gimp;
  row.name = "gpl";
  row.extension = ".gpl";
  row.text = true;
  row.signature = "GIMP Palette";
  row.summary = "GIMP";
  row.menu_title = "&GIMP palette";
  row.read = read_gimp;
  row.write = write_gimp;
  return row;
}();
