// What the readers and writers of every format share.
#include "codec.h"

#include "io/file_io.h"
#include "line_reader.h"
#include "palette/colour_text.h"
#include "palette/numbers.h"

#include <cstring>

using namespace text_scan;

// Sets only the reason; ok is left at its default, and read_words is what sets it to true.
palette_contents refused(const std::string &why) {
  palette_contents r;
  r.error = why;
  return r;
}

palette_contents read_words(palette_format f, word_list words) {
  palette_contents r;
  r.ok = true;
  r.format = f;
  r.words = std::move(words);
  return r;
}

// Fills in an outcome by hand, with no file behind it, so that the wording comes from
// read_failure_reason and matches other read failures.
std::string too_large_reason() {
  file_outcome too_large;
  too_large.status = file_status::too_large;
  too_large.limit = max_import_bytes;
  return read_failure_reason(too_large, wording::editor);
}

palette_contents read_source_text(palette_format f, const std::string &bytes,
                                  level_table table) {
  colour_text text = read_colour_text(bytes, table);
  // Text without a single colour word is refused, so its warnings are not passed on.
  if (!text.has_words())
    return refused("no colour words in the file");
  palette_contents r = read_words(f, std::move(text.words));
  r.gaps = std::move(text.gaps);
  r.warnings = std::move(text.warnings);
  return r;
}

std::vector<rgb> colours_of(const word_list &words, level_table table) {
  std::vector<rgb> colours;
  colours.reserve(words.size());
  for (uint16_t w : words)
    colours.push_back(word_rgb(w, table));
  return colours;
}

// The numbers in colours count from 0 and first is added to each: 0 and 2 with first 1 give
// "entries 1, 3". An empty list gives an empty string, meaning no warning.
std::string name_warning(const std::vector<size_t> &colours, size_t first) {
  if (colours.empty())
    return "";
  std::string list;
  for (size_t i = 0; i < colours.size(); i++)
    list += (i ? ", " : "") + std::to_string(first + colours[i]);
  return std::string("colour and name differ in ") +
         (colours.size() == 1 ? "entry " : "entries ") + list +
         "; the colour was taken";
}

bool starts_with(std::string_view s, const char *prefix) {
  // A string shorter than the prefix compares as different, so no length check is needed.
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes three numbers from the start of the line: "255 128 0 Sky" gives that colour and leaves
// "Sky" in rest. On false, colour and rest are untouched, as both are set only after the third
// number.
bool read_rgb_line(std::string_view line, rgb &colour, std::string_view &rest) {
  number_form channel;
  channel.most = 255;
  unsigned long long v[3];
  size_t i = 0;
  for (int k = 0; k < 3; k++) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      i++;
    size_t n = number_at(line.substr(i), channel, v[k]);
    if (n == 0)
      return false;
    i += n;
    // A number must be followed by spacing or the end of the line, so "12a" is refused rather than
    // read as 12.
    if (i < line.size() && !is_space(line[i]))
      return false;
  }
  colour = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
            static_cast<uint8_t>(v[2])};
  rest = trim(line.substr(i));
  return true;
}
