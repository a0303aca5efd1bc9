// The palette files of other tools and of the console: raw words,
// assembler and C source, GIMP and JASC palettes, Adobe colour tables and
// PNG swatches, each read and written, found from a name or from content.
// No toolkit and no global state: the editor and level-palette both use
// these. One table (table.cpp) lists every format's row; the file of each
// format holds its row with its reader and writer.
#ifndef FORMATS_FORMAT_H
#define FORMATS_FORMAT_H

#include "palette/colour_words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class palette_format {
  raw,
  assembler, // the disassemblies' assemblers: dc.w $0EEE
  gas,       // the GNU assembler for the 68000: .short 0x0EEE
  c_array,   // one C definition
  c_header,  // a C header: an include guard and a static const array
  gimp,
  jasc,
  act,
  png
};

// What a palette file holds, as its format's reader found it.
struct palette_contents {
  bool ok = false;
  std::string error; // why not, for a log line ("not a palette file")
  palette_format format = palette_format::raw;
  word_list words;
  // Empty, or one for each word: places that keep the word they would
  // fill (an operand that is not a colour word).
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

// The language of the label or array name a format's source code gives
// its palette, which decides the words the name must not be: none (no
// label), the disassemblies' assemblers (AS, asm68k), the GNU assembler,
// or C (whose headers C++ includes too).
enum class label_language { none, motorola, gas, c };

// What a format is: its row of the table, defined in its codec's file
// beside its reader and writer (raw_format in raw.cpp, ...) and listed in
// table.cpp. The Palette menu, level-palette and the detection of content
// read the table. A row is written member by member; what a row leaves out
// is none (no other name, no signature, no menu item).
struct format_info {
  palette_format format = palette_format::raw;
  // The format whose Palette menu item writes this one when the chosen
  // name has its extension (the assembler item writes .s as gas), or
  // itself.
  palette_format family = palette_format::raw;
  const char *name = nullptr;       // its short name, --from and --to: "asm"
  const char *extension = nullptr;  // the extension a new file gets: ".asm"
  const char *other_name = nullptr; // another extension read as it, or null
  // Source code: the language of its label (none: it has no label).
  label_language labels = label_language::none;
  bool text = false; // text, not binary
  // How its content starts (for text, after a byte order mark and
  // spacing), or null.
  const char *signature = nullptr;
  bool any_colour_text = false;  // text that holds colour words is read as it
  size_t sizes[2] = {0, 0};      // lengths that only it has (0: none)
  const char *summary = nullptr; // what level-palette's help calls it: "dc.w"
  // The title of its export item in the Palette menu ("&assembler"), or
  // null for none.
  const char *menu_title = nullptr;
  palette_contents (*read)(const std::string &bytes,
                           level_table table) = nullptr;
  // `name` names the palette inside the file, where the format has a name.
  bool (*write)(const word_list &words, level_table table,
                const std::string &name, std::string &out,
                std::string &error) = nullptr;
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

// The short name of a format ("bin", "asm", "gas", "c", "h", "gpl", "pal",
// "act", "png") and its usual extension (".bin", ...).
const char *format_name(palette_format f);
const char *format_extension(palette_format f);
// True for the formats that are text.
bool format_is_text(palette_format f);
// The format of a short name, or of a path's extension; false when there
// is none.
bool format_of_name(const std::string &name, palette_format &f);
bool format_of_path(const std::string &path, palette_format &f);

// The bytes of a file holding these words in a format; RGB formats take the
// normal-mode display colours under the table. False, with a reason, when
// the format cannot hold them (more than 256 colours in a table or PNG).
// A GIMP palette is named `name` ("level editor" when it is empty); source
// code labels its words `name` ("palette" when it is empty).
bool write_palette(palette_format f, const word_list &words, level_table table,
                   std::string &out, std::string &error,
                   const std::string &name = "");
// The name a palette written to path carries: its file name without the
// extension ("level" for "out/level.gpl").
std::string palette_name_of(const std::string &path);
// The label of source code written to path: its file name without the
// extension, lower-cased, each run of characters other than letters and
// digits one "_", "_" before a leading digit; "palette" for "-" or when
// nothing is left ("green_hill_zone" for "Green Hill Zone.h").
std::string label_of_path(const std::string &path);
// Whether text is a label source code takes: letters, digits and "_", not
// starting with a digit.
bool is_label(const std::string &text);
// What a label is that the language of format f's source code reserves, so
// that it cannot name the palette there ("a C keyword", "a C++ keyword",
// "a name C reserves", "a register of the GNU assembler", "a 68000
// register"), or null when it is free; one list of the reserved words.
const char *reserved_word_kind(palette_format f, const std::string &label);
// The name a palette written in format f to path carries: `given` when
// there is one, else the name the path gives or its label, with "_palette"
// after a label that the format's language reserves ("default_palette" for
// "default.h").
std::string palette_name_for(palette_format f, const std::string &path,
                             const std::string &given = "");
// The format a Palette menu item of format f writes to path: the one of
// its family that path's extension names (an assembler item writes .s as
// gas, a C item .h as a header), else f.
palette_format export_format_for(palette_format f, const std::string &path);

// Reads a file's bytes as a given format; RGB colours become the nearest
// levels under the table.
palette_contents read_palette(palette_format f, const std::string &bytes,
                              level_table table);
// Finds the format from the content (a PNG signature, "GIMP Palette",
// "JASC-PAL", text holding colour words, an Adobe table's size, else raw
// words) and reads it.
palette_contents read_any_palette(const std::string &bytes, level_table table);
// The format the content shows, as read_any_palette finds it.
palette_format detect_format(const std::string &bytes);
// Whether a file opened without a format named is a raw palette: by its
// name's extension (.bin), or else by its content.
bool is_raw_palette(const std::string &path, const std::string &bytes);

// The PNG codec (libpng): an indexed swatch of the colours, 8 by 8 pixels
// per entry, 16 to a row; and the colours of a PNG (a swatch cell by cell,
// another indexed image its table in order, any other its distinct colours
// in reading order).
bool write_png_swatch(const std::vector<rgb> &colours, std::string &out,
                      std::string &error);
bool read_png_colours(const std::string &bytes, std::vector<rgb> &colours,
                      std::string &error);

#endif
