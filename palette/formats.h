// Colour words as text and as the palette files of other tools: assembler
// and C source, GIMP and JASC palettes, Adobe colour tables, PNG swatches,
// and raw words. No toolkit and no global state: the editor and the
// command-line program both use these.
#ifndef PALETTE_FORMATS_H
#define PALETTE_FORMATS_H

#include "io/file_io.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Colour words as the console stores them: 0000 BBB0 GGG0 RRR0.
using word_list = std::vector<uint16_t>;

struct rgb {
  uint8_t red, green, blue;
};

// The bits a well-formed colour word may have.
constexpr uint16_t word_bits = 0x0EEE;

// The word of an entry held as two bytes, blue first.
inline uint16_t word_of(const uint8_t *bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}
// The display colour of a word under a level table, in a shade mode
// (normal unless given).
rgb word_rgb(uint16_t word, int table, int mode = 0);
// The word whose levels show nearest to a colour under a level table.
uint16_t nearest_word(rgb colour, int table);

// "$0EEE": the word as four upper-case hex digits.
std::string word_text(uint16_t word);
// "dc.w $0000,$0EEE,...": the words as one assembler line.
std::string dc_w_line(const word_list &words);

// The colour words of a text, read by its structure.
struct colour_text {
  word_list words;
  // Empty, or one for each word: true where an operand that is not a number
  // (a symbol, an expression) keeps its place, so that the words after it
  // do not shift; its word is 0.
  std::vector<bool> gaps;
  // What was skipped, a line each ("skipped 1 operand that is not a colour
  // word: RGB(0xFF0000)").
  std::vector<std::string> warnings;
  // True when a word, not only gaps, was read.
  bool has_words() const {
    for (size_t i = 0; i < words.size(); i++)
      if (gaps.empty() || !gaps[i])
        return true;
    return false;
  }
};
// Text that holds dc.b, dc.w or dc.l lines gives only their operands (a
// pair of dc.b bytes makes a word, high byte first; a dc.l two words); text
// with a C initialiser only the numbers inside its braces; in both, decimal
// numbers count. Any other text gives every colour word it holds, in
// order: $0EEE, 0x0EEE (1 to 4 hex digits), %0000111011101110, #RRGGBB (the
// nearest levels under the table), or, when it holds nothing else, groups
// of four hex digits (a hex dump); there, names, decimal numbers and
// comments (; // /* */) are skipped.
colour_text read_colour_text(const std::string &text, int table);
// The words of read_colour_text, gaps left out.
word_list parse_colour_text(const std::string &text, int table);

enum class palette_format { raw, assembler, c_array, gimp, jasc, act, png };

struct read_result {
  bool ok = false;
  std::string error; // why not, for a log line ("not a palette file")
  palette_format format = palette_format::raw;
  word_list words;
  // As colour_text's: places that keep the word they would fill.
  std::vector<bool> gaps;
  // Warnings about what was read, a line each, without "warning: ".
  std::vector<std::string> warnings;
  // The colours (numbered from 0) whose $XXXX name gave another word than
  // their RGB: the colour was taken (see name_warning).
  std::vector<size_t> names_differ;
};
// "colour and name differ in entries A, B; the colour was taken", the
// entries numbered from `first` on; "" when there are none.
std::string name_warning(const std::vector<size_t> &colours, size_t first);

// What a format is. A new format is one more row of the table in
// formats.cpp, with its reader and writer; the Palette menu, level-palette
// and the detection of content read the table.
struct format_info {
  palette_format format;
  const char *name;       // its short name, --from and --to: "asm"
  const char *extension;  // the extension a new file gets: ".asm"
  const char *other_name; // another extension read as it ("s"), or null
  bool text;              // text, not binary
  // How its content starts (for text, after a byte order mark and
  // spacing), or null.
  const char *signature;
  bool any_colour_text; // text that holds colour words is read as it
  size_t sizes[2];      // lengths that only it has (0: none)
  const char *summary;  // what level-palette's help calls it: "dc.w"
  // The title of its export item in the Palette menu ("&assembler"), or
  // null for none.
  const char *menu_title;
  read_result (*read)(const std::string &bytes, int table);
  // `name` names the palette inside the file, where the format has a name.
  bool (*write)(const word_list &words, int table, const std::string &name,
                std::string &out, std::string &error);
};
// The table's rows, raw words first, for a range-for.
struct format_rows {
  const format_info *first, *last;
  const format_info *begin() const { return first; }
  const format_info *end() const { return last; }
};
format_rows palette_formats();
// The row of a format.
const format_info &format_info_of(palette_format f);

// The short name of a format ("bin", "asm", "c", "gpl", "pal", "act", "png")
// and its usual extension (".bin", ...).
const char *format_name(palette_format f);
const char *format_extension(palette_format f);
// True for the formats that are text.
bool format_is_text(palette_format f);
// The format of a short name, or of a path's extension (.s and .h count
// as assembler and C); false when there is none.
bool format_of_name(const std::string &name, palette_format &f);
bool format_of_path(const std::string &path, palette_format &f);

// The bytes of a file holding these words in a format; RGB formats take the
// normal-mode display colours under the table. False, with a reason, when
// the format cannot hold them (more than 256 colours in a table or PNG).
// A GIMP palette is named `name` ("level editor" when it is empty).
bool write_palette(palette_format f, const word_list &words, int table,
                   std::string &out, std::string &error,
                   const std::string &name = "");
// The name a palette written to path carries: its file name without the
// extension ("level" for "out/level.gpl").
std::string palette_name_of(const std::string &path);

// Reads a file's bytes as a given format; RGB colours become the nearest
// levels under the table.
read_result read_palette(palette_format f, const std::string &bytes, int table);
// Finds the format from the content (a PNG signature, "GIMP Palette",
// "JASC-PAL", text holding colour words, an Adobe table's size, else raw
// words) and reads it.
read_result read_any_palette(const std::string &bytes, int table);
// The format the content shows, as read_any_palette finds it.
palette_format detect_format(const std::string &bytes);

// The PNG codec (libpng): an indexed swatch of the words, 8 by 8 pixels per
// entry, 16 to a row; and the colours of a PNG (its palette in order when
// indexed, its distinct colours in reading order otherwise).
bool write_png_swatch(const std::vector<rgb> &colours, std::string &out,
                      std::string &error);
bool read_png_colours(const std::string &bytes, std::vector<rgb> &colours,
                      std::string &error);

#endif
