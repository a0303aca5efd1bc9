/*
 * Turns lists of colour words into the bytes of several palette formats and back, and finds the
 * format of bytes whose origin is unknown. format_table ties each format to its reader, its writer
 * and the marks it is recognised by; the public functions look up a row and call through it.
 * Readers of RGB formats bring each colour to a word with nearest_word, and writers go the other
 * way with word_rgb, both under the level table the caller passes along. Content of unknown kind
 * goes through read_any_palette, which asks detect_format first and then read_palette. The table
 * is constant and nothing else is kept between calls, so results depend on the arguments alone.
 */
#include "formats.h"

#include "levels.h"
#include "text_scan.h"

using namespace text_scan;

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr int per_line = 16;
constexpr size_t act_colours = 256;
constexpr size_t act_bytes = 3 * act_colours;
// The four extra bytes are the colour count and the transparent index, two bytes each, high byte
// first.
constexpr size_t act_bytes_with_count = act_bytes + 4;
constexpr uint16_t no_transparent_index = 0xFFFF;
constexpr unsigned long max_jasc_colours = 65536;
// There is no zero byte inside, so the strlen in starts_with measures all eight bytes. The escape
// \x89 ends before the P because P is not a hex digit.
const char png_signature[] = "\x89PNG\r\n\x1a\n";

const char byte_order_mark[] = "\xEF\xBB\xBF";

// Reads a text a line at a time without copying it: LF, CRLF and CR each
// end a line; a UTF-8 byte order mark at the start is not part of it.
class line_reader {
public:
  // Keeps a reference, and the lines it gives are views into the same text, so the text must
  // outlive both the reader and its lines.
  explicit line_reader(const std::string &text)
      : text_(text), at_(text.compare(0, 3, byte_order_mark) == 0 ? 3 : 0) {}

  // The next line, without its end; false after the last.
  bool next(std::string_view &line) {
    // A line end at the very end of the text starts no further line: "a\n" gives one line, not
    // two.
    if (at_ >= text_.size())
      return false;
    size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string::npos)
      end = text_.size();
    line = std::string_view(text_).substr(at_, end - at_);
    at_ = end;
    // CRLF is stepped over as one end; taken as two, it would give an empty line after each real
    // one and put the line numbers in error messages out. Two LFs in a row still give the empty
    // line between them.
    if (at_ < text_.size())
      at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
    number_++;
    return true;
  }
  // The number of the line next() gave last, from 1.
  size_t number() const { return number_; }
  // The first line that holds more than spacing: a header.
  bool next_filled(std::string_view &line) {
    // Blank lines passed over here still count in number().
    while (next(line))
      if (!trim(line).empty())
        return true;
    return false;
  }

private:
  const std::string &text_;
  size_t at_;
  size_t number_ = 0;
};

// A plain decimal number at the start of s, at most `most`; its length, or
// 0 when s does not start with one or it is larger.
size_t plain_number(std::string_view s, unsigned long most,
                    unsigned long &value) {
  size_t n = 0;
  value = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
    value = value * 10 + static_cast<unsigned long>(s[n] - '0');
    // Checked after each digit, so value cannot overflow however long the run of digits is. With a
    // limit of 255, "256" goes 2, 25, 256 and is refused at the third digit. Leading zeros are
    // allowed: "007" gives 7 and length 3.
    if (value > most)
      return 0;
    n++;
  }
  return n;
}

// Three numbers 0 to 255 at the start of a line, written as plain decimal
// digits between spaces, and what follows them.
bool read_rgb_line(std::string_view line, rgb &colour, std::string_view &rest) {
  // "255 0 16 Red" gives 255, 0, 16 and the rest "Red"; a line with only two numbers fails when
  // the third search finds no digit.
  unsigned long v[3];
  size_t i = 0;
  for (int k = 0; k < 3; k++) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      i++;
    size_t n = plain_number(line.substr(i), 255, v[k]);
    if (n == 0)
      return false;
    i += n;
    // A number must end at spacing or at the end of the line, so "12a" and "1.5" are refused and
    // not read as 12 and 1.
    if (i < line.size() && !is_space(line[i]))
      return false;
  }
  colour = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
            static_cast<uint8_t>(v[2])};
  rest = trim(line.substr(i));
  return true;
}

bool starts_with(std::string_view s, const char *prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// A name of the form "$0EEE", as the GIMP palettes written here carry.
bool word_name(std::string_view name, uint16_t &word) {
  // The length check together with the four digits asked for below means that the whole name must
  // be the word: "$0EEE" passes, "$0EEE dark" does not.
  if (name.size() != 5 || name[0] != '$')
    return false;
  unsigned value;
  if (digits(std::string(name), 1, 16, value) != 4)
    return false;
  word = static_cast<uint16_t>(value);
  return true;
}

read_result failure(const std::string &why) {
  read_result r;
  r.error = why;
  return r;
}

// What a file over the import limit is told, as the import tells it.
std::string too_large_reason() {
  return read_failure_reason({read_status::too_large, 0, 0, max_import_bytes},
                             wording::editor);
}

// True when a word shows as exactly this colour under a table.
bool shows_as(uint16_t word, rgb colour, int table) {
  rgb c = word_rgb(word, table);
  return c.red == colour.red && c.green == colour.green &&
         c.blue == colour.blue;
}

read_result success(palette_format f, word_list words) {
  read_result r;
  r.ok = true;
  r.format = f;
  r.words = std::move(words);
  return r;
}

// A GIMP palette's colour is its RGB. A name of the form "$0EEE" (as the
// palettes written here carry) gives its word only when that word shows as
// exactly the colour under either level table, so that a colour changed in
// GIMP under its old name is not lost.
read_result read_gimp(const std::string &bytes, int table) {
  line_reader lines(bytes);
  std::string_view line;
  if (!lines.next_filled(line) || trim(line) != "GIMP Palette")
    return failure("not a GIMP palette");
  word_list words;
  // Positions in words, numbered from 0, whose name and colour disagree; they become names_differ.
  std::vector<size_t> differ;
  while (lines.next(line)) {
    line = trim(line);
    // These lines are skipped wherever they occur, not only in the header.
    if (line.empty() || line[0] == '#' || starts_with(line, "Name:") ||
        starts_with(line, "Columns:"))
      continue;
    rgb colour;
    std::string_view name;
    if (!read_rgb_line(line, colour, name))
      return failure("the GIMP palette has a bad colour on line " +
                     std::to_string(lines.number()));
    uint16_t word;
    if (word_name(name, word)) {
      // Both tables are tried, and not only the one passed in, because the file may have been
      // written under the other. Taking the word from the name avoids rounding the colour to the
      // nearest levels of the wrong table.
      if (shows_as(word, colour, linear_levels) ||
          shows_as(word, colour, measured_levels)) {
        words.push_back(word);
        continue;
      }
      // Taken before the push below, so the size is the index the colour is about to get.
      differ.push_back(words.size());
    }
    // Reached by colours without a word for a name as well as by those whose name disagrees.
    words.push_back(nearest_word(colour, table));
  }
  if (words.empty())
    return failure("no colours in the file");
  read_result r = success(palette_format::gimp, words);
  r.names_differ = std::move(differ);
  return r;
}

// A JASC palette as it is written: the colours present are read, and a
// count or version that says otherwise is a warning.
read_result read_jasc(const std::string &bytes, int table) {
  line_reader lines(bytes);
  std::string_view line;
  if (!lines.next_filled(line) || trim(line) != "JASC-PAL")
    return failure("not a JASC palette");
  unsigned long count = 0;
  // The version and the count must be the two lines right after the header. Blank lines are
  // skipped only before the header and among the colours.
  if (!lines.next(line))
    return failure("the JASC palette is truncated");
  std::string version(trim(line));
  if (!lines.next(line))
    return failure("the JASC palette is truncated");
  std::string_view count_text = trim(line);
  // The number must fill the line: "16 x" gives length 2 against 4 and fails. The test for an
  // empty line is needed because plain_number returns 0 for it, which would equal its size.
  if (count_text.empty() ||
      plain_number(count_text, max_jasc_colours, count) != count_text.size())
    return failure("the JASC palette has a bad colour count on line " +
                   std::to_string(lines.number()));
  word_list words;
  while (lines.next(line)) {
    line = trim(line);
    if (line.empty())
      continue;
    rgb colour;
    std::string_view rest;
    // Whatever follows the three numbers is accepted and dropped.
    if (!read_rgb_line(line, colour, rest))
      return failure("the JASC palette has a bad colour on line " +
                     std::to_string(lines.number()));
    words.push_back(nearest_word(colour, table));
  }
  if (words.empty())
    return failure("no colours in the file");
  read_result r = success(palette_format::jasc, words);
  if (version != "0100")
    r.warnings.push_back("JASC version " + printable_name(version) +
                         ", 0100 expected");
  // The count does not steer the loop above: a file that says 16 and holds 3 colours gives 3 words
  // and this warning.
  if (count != words.size())
    r.warnings.push_back("JASC count " + std::to_string(count) + ", but " +
                         std::to_string(words.size()) +
                         (words.size() == 1 ? " colour was" : " colours were") +
                         " read");
  return r;
}

read_result read_act(const std::string &bytes, int table) {
  size_t count = act_colours;
  if (bytes.size() == act_bytes_with_count) {
    // The casts keep a byte of 0x80 or more from turning negative where char is signed. The bytes
    // 01 00 give 256 and 00 10 give 16.
    count = static_cast<uint8_t>(bytes[act_bytes]) << 8 |
            static_cast<uint8_t>(bytes[act_bytes + 1]);
    // A larger count would take the loop below past the colours. The shorter form has no count and
    // is read as a full 256.
    if (count == 0 || count > act_colours)
      return failure("the colour table has a bad colour count");
  } else if (bytes.size() != act_bytes) {
    return failure("a colour table is 768 or 772 bytes long");
  }
  word_list words;
  for (size_t i = 0; i < count; i++) {
    const char *p = bytes.data() + 3 * i;
    words.push_back(
        nearest_word({static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]),
                      static_cast<uint8_t>(p[2])},
                     table));
  }
  return success(palette_format::act, words);
}

read_result read_png(const std::string &bytes, int table) {
  std::vector<rgb> colours;
  std::string error;
  if (!read_png_colours(bytes, colours, error))
    return failure(error);
  if (colours.empty())
    return failure("no colours in the file");
  word_list words;
  for (rgb c : colours)
    words.push_back(nearest_word(c, table));
  return success(palette_format::png, words);
}

read_result read_raw(const std::string &bytes) {
  if (bytes.empty())
    return failure("the file is empty");
  // Whole words are required, as the loop below reads bytes i and i + 1 together.
  if (bytes.size() % 2)
    return failure("a raw palette holds whole 2-byte words, this file has " +
                   std::to_string(bytes.size()) + " bytes");
  word_list words;
  // High byte first: 0E EE becomes $0EEE. Bits outside word_bits are kept here; is_raw_palette is
  // what tests for them, during detection.
  for (size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(word_of(reinterpret_cast<const uint8_t *>(&bytes[i])));
  return success(palette_format::raw, words);
}

read_result read_text(palette_format f, const std::string &bytes, int table) {
  colour_text text = read_colour_text(bytes, table);
  // Must come before the moves below, since it looks at both words and gaps. A text that gave only
  // gaps counts as having no colours.
  if (!text.has_words())
    return failure("no colour words in the file");
  read_result r = success(f, std::move(text.words));
  r.gaps = std::move(text.gaps);
  r.warnings = std::move(text.warnings);
  return r;
}

// Text, not binary: UTF-8 (or ASCII) without control characters but line
// ends and spacing.
bool looks_like_text(const std::string &bytes) {
  // Goes forward by whole UTF-8 sequences, so a byte inside one is not judged alone. Empty input
  // counts as text, which read_any_palette rules out beforehand.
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
  // These lengths are 16, 48 and 64 words. The length alone proves little; the test of the bits
  // below is what tells words from text. The letters "AB" would be 0x4142, which has bits outside
  // 0x0EEE.
  if (bytes.size() != 32 && bytes.size() != 96 && bytes.size() != 128)
    return false;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (word_of(reinterpret_cast<const uint8_t *>(&bytes[i])) & ~word_bits)
      return false;
  return true;
}

std::string text_start(const std::string &bytes) {
  size_t i = starts_with(bytes, byte_order_mark) ? 3 : 0;
  while (i < bytes.size() && is_space(bytes[i]))
    i++;
  // Sixteen bytes are enough for the longest text signature, "GIMP Palette" with 12. A longer
  // signature added to the table would need a larger cut, or it could not match.
  return bytes.substr(i, 16);
}

std::vector<rgb> colours_of(const word_list &words, int table) {
  std::vector<rgb> colours;
  colours.reserve(words.size());
  for (uint16_t w : words)
    colours.push_back(word_rgb(w, table));
  return colours;
}

void append_rgb_line(std::string &out, rgb c, const char *end) {
  // The longest line, "255 255 255" with CRLF, takes 13 characters and the closing zero.
  char line[48];
  std::snprintf(line, sizeof line, "%u %u %u%s", c.red, c.green, c.blue, end);
  out += line;
}

} // namespace

std::string name_warning(const std::vector<size_t> &colours, size_t first) {
  if (colours.empty())
    return "";
  std::string list;
  // With first at 1, the colours 0 and 3 are listed as "1, 4".
  for (size_t i = 0; i < colours.size(); i++)
    list += (i ? ", " : "") + std::to_string(first + colours[i]);
  return std::string("colour and name differ in ") +
         (colours.size() == 1 ? "entry " : "entries ") + list +
         "; the colour was taken";
}

std::string palette_name_of(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  // A dot in first place is part of the name, so ".gpl" stays whole. Only the last extension goes:
  // "a.b.gpl" gives "a.b".
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

rgb word_rgb(uint16_t word, int table, int mode) {
  // Blue is the high byte, green the upper half of the low byte and red its lower half: $0E42 has
  // blue 0xE, green 4 and red 2. The result is built in the order red, green, blue, the reverse of
  // the word.
  auto blue = static_cast<uint8_t>(word >> 8);
  auto green_red = static_cast<uint8_t>(word & 0xFF);
  return {level_value(green_red & 0x0F, mode, table),
          level_value(static_cast<uint8_t>(green_red >> 4), mode, table),
          level_value(blue, mode, table)};
}

uint16_t nearest_word(rgb colour, int table) {
  // Each channel is matched by itself. The levels are only shifted and joined, so each must fit in
  // four bits: blue 2, green 4 and red 0xE make $024E.
  return static_cast<uint16_t>(nearest_level(colour.blue, table) << 8 |
                               nearest_level(colour.green, table) << 4 |
                               nearest_level(colour.red, table));
}

namespace {

// Appends a word's four upper-case hex digits.
void append_hex(std::string &out, uint16_t word) {
  static const char digit[] = "0123456789ABCDEF";
  // Starts at the top four bits, so leading zeros are written: 0x0A3F gives "0A3F".
  for (int shift = 12; shift >= 0; shift -= 4)
    out += digit[(word >> shift) & 0xF];
}

} // namespace

std::string word_text(uint16_t word) {
  std::string text = "$";
  append_hex(text, word);
  return text;
}

std::string dc_w_line(const word_list &words) {
  std::string line = "dc.w ";
  // Each word adds up to six characters, as in ",$0EEE"; the first has no comma.
  line.reserve(line.size() + 6 * words.size());
  for (size_t i = 0; i < words.size(); i++) {
    line += i ? ",$" : "$";
    append_hex(line, words[i]);
  }
  return line;
}

namespace {

// The unnamed parameters are there because every writer must fit the one function pointer in
// format_info. Writers such as this one append to out and count on write_palette having emptied
// it.
bool write_raw(const word_list &words, int, const std::string &,
               std::string &out, std::string &) {
  out.reserve(2 * words.size());
  for (uint16_t w : words) {
    out += static_cast<char>(w >> 8);
    out += static_cast<char>(w & 0xFF);
  }
  return true;
}

bool write_assembler(const word_list &words, int, const std::string &,
                     std::string &out, std::string &) {
  out.reserve(96 + 7 * words.size());
  out += "; Sega Genesis palette: " + std::to_string(words.size()) +
         " colour words, written by level editor\npalette:\n";
  for (size_t i = 0; i < words.size(); i += per_line) {
    // The last line may be short: 20 words give the ranges 0 to 16 and 16 to 20. An empty list
    // leaves just the comment and the label.
    size_t end = i + per_line < words.size() ? i + per_line : words.size();
    out += "\t" +
           dc_w_line(word_list(words.begin() + static_cast<long>(i),
                               words.begin() + static_cast<long>(end))) +
           "\n";
  }
  return true;
}

bool write_c_array(const word_list &words, int, const std::string &,
                   std::string &out, std::string &) {
  out.reserve(96 + 9 * words.size());
  out += "/* Sega Genesis palette, written by level editor */\n";
  out += "const u16 palette[" + std::to_string(words.size()) + "] = {\n";
  for (size_t i = 0; i < words.size(); i++) {
    out += i % per_line == 0 ? "    0x" : " 0x";
    append_hex(out, words[i]);
    out += ',';
    // Ends a line after the 16th word of a row or after the last word. When both are true at once,
    // as with exactly 16 words, one line end is still all that is written.
    if (i % per_line == per_line - 1 || i + 1 == words.size())
      out += "\n";
  }
  out += "};\n";
  return true;
}

bool write_gimp(const word_list &words, int table, const std::string &name,
                std::string &out, std::string &) {
  out.reserve(64 + 18 * words.size());
  // A name is one line: line ends and other control characters become
  // spaces.
  std::string shown = name.empty() ? "level editor" : name;
  // The cast matters where char is signed: without it the bytes of a UTF-8 name would be negative,
  // count as less than 0x20 and be blanked.
  for (char &c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  out += "GIMP Palette\nName: " + shown + "\nColumns: 16\n#\n";
  for (uint16_t w : words) {
    rgb c = word_rgb(w, table);
    // Each colour line is 18 characters: three padded numbers, a tab, the word and the line end.
    // The word as the name is what lets read_gimp get it back exactly.
    char line[48];
    std::snprintf(line, sizeof line, "%3u %3u %3u\t%s\n", c.red, c.green,
                  c.blue, word_text(w).c_str());
    out += line;
  }
  return true;
}

bool write_jasc(const word_list &words, int table, const std::string &,
                std::string &out, std::string &error) {
  // The same limit that read_jasc puts on the count, so a count written here is one it accepts.
  if (words.size() > max_jasc_colours) {
    error = "a JASC palette holds at most 65,536 colours";
    return false;
  }
  out.reserve(32 + 13 * words.size());
  out += "JASC-PAL\r\n0100\r\n" + std::to_string(words.size()) + "\r\n";
  for (uint16_t w : words)
    append_rgb_line(out, word_rgb(w, table), "\r\n");
  return true;
}

bool write_act(const word_list &words, int table, const std::string &,
               std::string &out, std::string &error) {
  if (words.size() > act_colours) {
    error = "an Adobe colour table holds at most 256 colours";
    return false;
  }
  // Sets the full length at once, so entries past the last word stay black and the colours can be
  // stored by index. The longer form is used because it can carry a count below 256.
  out.assign(act_bytes_with_count, '\0');
  for (size_t i = 0; i < words.size(); i++) {
    rgb c = word_rgb(words[i], table);
    out[3 * i] = static_cast<char>(c.red);
    out[3 * i + 1] = static_cast<char>(c.green);
    out[3 * i + 2] = static_cast<char>(c.blue);
  }
  // High byte first, as read_act takes it: 256 colours are written as 01 00, and 16 as 00 10.
  out[act_bytes] = static_cast<char>(words.size() >> 8);
  out[act_bytes + 1] = static_cast<char>(words.size() & 0xFF);
  out[act_bytes + 2] = static_cast<char>(no_transparent_index >> 8);
  out[act_bytes + 3] = static_cast<char>(no_transparent_index & 0xFF);
  return true;
}

bool write_png(const word_list &words, int table, const std::string &,
               std::string &out, std::string &error) {
  return write_png_swatch(colours_of(words, table), out, error);
}

// Raw words need no level table; this gives read_raw the signature format_info asks for.
read_result read_raw_words(const std::string &bytes, int) {
  return read_raw(bytes);
}

// Differs from read_c_array only in the format it reports; read_text does the same work for both.
read_result read_assembler(const std::string &bytes, int table) {
  return read_text(palette_format::assembler, bytes, table);
}

read_result read_c_array(const std::string &bytes, int table) {
  return read_text(palette_format::c_array, bytes, table);
}

// The formats: their names, how their content is recognised, what
// level-palette's help and the Palette menu call them, and their codecs.
// clang-format off
const format_info format_table[] = {
    // format, name, extension, other name, text, signature,
    // any colour text, sizes, summary, menu title, reader, writer
    {palette_format::raw, "bin", ".bin", nullptr, false, nullptr,
     false, {0, 0}, "raw words", nullptr, read_raw_words, write_raw},
    {palette_format::assembler, "asm", ".asm", "s", true, nullptr,
     true, {0, 0}, "dc.w", "&assembler", read_assembler, write_assembler},
    {palette_format::c_array, "c", ".c", "h", true, nullptr,
     false, {0, 0}, "const u16", "&C array", read_c_array, write_c_array},
    {palette_format::gimp, "gpl", ".gpl", nullptr, true, "GIMP Palette",
     false, {0, 0}, "GIMP", "&GIMP palette", read_gimp, write_gimp},
    {palette_format::jasc, "pal", ".pal", nullptr, true, "JASC-PAL",
     false, {0, 0}, "JASC", "&JASC palette", read_jasc, write_jasc},
    {palette_format::act, "act", ".act", nullptr, false, nullptr,
     false, {act_bytes, act_bytes_with_count}, "Adobe colour table",
     "A&dobe colour table", read_act, write_act},
    {palette_format::png, "png", ".png", nullptr, false, png_signature,
     false, {0, 0}, "swatch", "P&NG swatch", read_png, write_png},
};
// clang-format on

} // namespace

format_rows palette_formats() {
  // The pointers go to a constant table that lasts as long as the program, so the rows may be
  // kept.
  return {std::begin(format_table), std::end(format_table)};
}

const format_info &format_info_of(palette_format f) {
  for (const format_info &info : format_table)
    if (info.format == f)
      return info;
  // A value without a row falls back to the first one, raw words, so callers always get a valid
  // reference. The order of the table matters for this.
  return format_table[0];
}

const char *format_name(palette_format f) {
  return format_info_of(f).name;
}

const char *format_extension(palette_format f) {
  return format_info_of(f).extension;
}

bool format_is_text(palette_format f) {
  return format_info_of(f).text;
}

bool format_of_name(const std::string &name, palette_format &f) {
  // The match is exact, including case; format_of_path lowers the extension first. When nothing
  // matches, f is left as it was.
  for (const format_info &info : format_table)
    if (name == info.name || (info.other_name && name == info.other_name)) {
      f = info.format;
      return true;
    }
  return false;
}

bool format_of_path(const std::string &path, palette_format &f) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "a.b/level" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return false;
  std::string extension = path.substr(dot + 1);
  // Only A to Z are changed, whatever the locale, so "level.GPL" is found as "gpl".
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return format_of_name(extension, f);
}

bool write_palette(palette_format f, const word_list &words, int table,
                   std::string &out, std::string &error,
                   const std::string &name) {
  // Emptied before the writer runs, so the caller's old content is gone even when the write fails.
  out.clear();
  return format_info_of(f).write(words, table, name, out, error);
}

read_result read_palette(palette_format f, const std::string &bytes,
                         int table) {
  if (bytes.size() > max_import_bytes)
    return failure(too_large_reason());
  return format_info_of(f).read(bytes, table);
}

palette_format detect_format(const std::string &bytes) {
  // Comes first because well-formed words may be made of bytes that also pass as text. The tests
  // after it go from the surest mark to the weakest: binary signatures, text signatures, colour
  // words in a text, and last the bare length.
  if (is_raw_palette(bytes))
    return palette_format::raw;
  for (const format_info &info : format_table)
    if (info.signature && !info.text && starts_with(bytes, info.signature))
      return info.format;
  if (looks_like_text(bytes)) {
    std::string start = text_start(bytes);
    for (const format_info &info : format_table)
      if (info.signature && info.text && starts_with(start, info.signature))
        return info.format;
    // The table passed here can be either one, as it only matters whether any word is found. Just
    // the assembler row has any_colour_text set, so C source is reported as assembler too; its
    // words are the same, since both readers use read_text.
    for (const format_info &info : format_table)
      if (info.any_colour_text &&
          !parse_colour_text(bytes, linear_levels).empty())
        return info.format;
  }
  for (const format_info &info : format_table)
    for (size_t size : info.sizes)
      if (size && bytes.size() == size)
        return info.format;
  return palette_format::raw;
}

read_result read_any_palette(const std::string &bytes, int table) {
  // Checked here as well as in read_palette, because detection goes through the content before
  // that function is called.
  if (bytes.size() > max_import_bytes)
    return failure(too_large_reason());
  if (bytes.empty())
    return failure("the file is empty");
  palette_format f = detect_format(bytes);
  // Raw is also what detect_format returns when nothing matched, so that answer is tested again.
  // Bytes that are not well-formed words pass only with an even length and when they do not look
  // like text: 100 bytes of binary are read as 50 words, while a plain letter is refused.
  if (f == palette_format::raw && !is_raw_palette(bytes) &&
      (bytes.size() % 2 || looks_like_text(bytes)))
    return failure("not a palette file");
  return read_palette(f, bytes, table);
}
