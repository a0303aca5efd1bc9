// The palette formats without a display: round trips through every format
// under both level tables, files written by other tools, colour words in
// pasted text, and the reasons broken files are refused.
#include "formats/format.h"
#include "io/file_io.h"
#include "palette/colour_text.h"
#include "palette/levels.h"

#include <gtest/gtest.h>
#include <png.h>

#include "png_fixture.h"

#include <cstring>

#include <string>
#include <vector>

namespace {

// A well-formed palette of 64 different words.
word_list well_formed() {
  word_list words;
  // The three components are even numbers from 0 to 14, so the words survive the formats that
  // store RGB instead of the word itself. Blue and green together count through 64 pairs, which
  // keeps the words distinct. Entry 10, for instance, has blue 4, green 2 and red 12 (30 % 8 = 6,
  // doubled), giving 0x042C.
  for (int e = 0; e < 64; e++)
    words.push_back(static_cast<uint16_t>(
        (2 * (e % 8)) << 8 | (2 * (e / 8 % 8)) << 4 | (2 * ((e * 3) % 8))));
  return words;
}

// One test parameter: a format together with the level table that its export and both of its
// imports use. Writing under one table and reading under the other could shift the colours, so the
// two travel as a pair.
struct round_trip {
  palette_format format;
  level_table table;
};

// The result becomes part of a googletest case name, so it has to be unique within the suite and
// made of letters, digits and underscores. The table suffix keeps the two runs of one format
// apart.
std::string name_of(const round_trip &c) {
  return std::string(format_name(c.format)) +
         (c.table == measured_levels ? "_measured" : "_linear");
}

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// round_trip. Without it a failing case would print the parameter as raw bytes.
void PrintTo(const round_trip &c, std::ostream *os) {
  *os << name_of(c);
}

// Empty on purpose: TEST_P needs a fixture class to hang GetParam() on, and the tests share no
// set-up.
class round_trips : public testing::TestWithParam<round_trip> {};

} // namespace

TEST_P(round_trips, export_then_import_gives_the_same_words) {
  const round_trip &c = GetParam();
  word_list words = well_formed();
  std::string file, error;
  // A fatal check, since both reads below work on the file written here. The error text is
  // streamed so that a refusal shows its reason in the test log.
  ASSERT_TRUE(write_palette(c.format, words, c.table, file, error)) << error;
  // Named explicitly, and found from the content alone.
  palette_contents named = read_palette(c.format, file, c.table);
  ASSERT_TRUE(named.ok) << named.error;
  EXPECT_EQ(named.words, words);
  // The same bytes go in without a format, so this passes only if detection picks a reader that
  // gives the same words. The level table still has to be passed, as files holding RGB values do
  // not say which table made them.
  palette_contents found = read_any_palette(file, c.table);
  ASSERT_TRUE(found.ok) << found.error;
  EXPECT_EQ(found.words, words);
  // Source code of any kind is found as source text.
  auto found_as = [](palette_format f) {
    // Assembler and C exports cannot be told apart by detection, which reports source text as
    // assembler. Mapping both sides of the comparison folds the formats that have a label language
    // into that one value; a format without one must be detected exactly.
    return format_info_of(f).labels != label_language::none
               ? palette_format::assembler
               : f;
  };
  EXPECT_EQ(found_as(detect_format(file)), found_as(c.format));
}

INSTANTIATE_TEST_SUITE_P(
    formats_and_tables, round_trips, testing::ValuesIn([] {
      std::vector<round_trip> cases;
      // The cases come from the program's own format list, so a format added there is tested under
      // both tables without a change here.
      for (const format_info &f : palette_formats())
        for (level_table table : {linear_levels, measured_levels})
          cases.push_back({f.format, table});
      return cases;
    }()),
    [](const testing::TestParamInfo<round_trip> &info) {
      return name_of(info.param);
    });

TEST(formats, word_formats_keep_stray_bits_exactly) {
  // The first three words have bits outside 0x0EEE, which a colour's RGB cannot carry. 0x0001, for
  // example, has a red component of 1, while the nearest-level search gives even levels. The last
  // word is an ordinary white for comparison.
  word_list words = {0xFFFF, 0x1E0F, 0x0001, 0x0EEE};
  // These formats keep the word itself: as bytes, as a number in source code or, for GIMP, as the
  // colour's name beside its RGB. JASC, Adobe and PNG are left out because they hold RGB alone, so
  // stray bits are lost there.
  for (palette_format f : {palette_format::raw, palette_format::assembler,
                           palette_format::c_array, palette_format::gimp}) {
    std::string file, error;
    ASSERT_TRUE(write_palette(f, words, linear_levels, file, error));
    EXPECT_EQ(read_palette(f, file, linear_levels).words, words)
        << format_name(f);
  }
}

TEST(formats, written_text_looks_as_its_tools_expect) {
  // Black and white give the ends of the range. 0x0246 has three different components, blue 2,
  // green 4 and red 6, so a writer that swaps channels is caught.
  word_list words = {0x0000, 0x0EEE, 0x0246};
  // The same string takes one export after another. The comparisons of the whole text further down
  // rely on each write replacing what it held, not appending to it.
  std::string out, error;
  write_palette(palette_format::assembler, words, linear_levels, out, error);
  EXPECT_NE(out.find("\tdc.w $0000,$0EEE,$0246\n"), std::string::npos) << out;
  write_palette(palette_format::c_array, words, linear_levels, out, error);
  EXPECT_NE(out.find("const u16 palette[3] = {\n    0x0000, 0x0EEE, 0x0246,\n"
                     "};\n"),
            std::string::npos)
      << out;
  // One palette line of 16 words a row, as a line is loaded.
  word_list line(16, 0x0222);
  // Only the last word of the row differs, so a row broken one word early or late no longer
  // matches the expected text.
  line[15] = 0x0EEE;
  word_list all = line;
  // Two palette lines, 32 words, so the break between rows is tested as well as the length of a
  // row.
  all.insert(all.end(), line.begin(), line.end());
  write_palette(palette_format::assembler, all, linear_levels, out, error);
  std::string dc_w = "\tdc.w $0222,$0222,$0222,$0222,$0222,$0222,$0222,"
                     "$0222,$0222,$0222,$0222,$0222,$0222,$0222,$0222,$0EEE\n";
  // Searching for the label and both rows as one string also proves that nothing stands between
  // them, such as a blank line or a second label.
  EXPECT_NE(out.find("palette:\n" + dc_w + dc_w), std::string::npos) << out;
  write_palette(palette_format::c_array, all, linear_levels, out, error);
  std::string row = "    0x0222, 0x0222, 0x0222, 0x0222, 0x0222, 0x0222, "
                    "0x0222, 0x0222, 0x0222, 0x0222, 0x0222, 0x0222, 0x0222, "
                    "0x0222, 0x0222, 0x0EEE,\n";
  EXPECT_NE(out.find("= {\n" + row + row + "};\n"), std::string::npos) << out;
  write_palette(palette_format::gimp, words, linear_levels, out, error);
  // Under the linear table a component is multiplied by 18, so 0x0246 becomes red 6 * 18 = 108,
  // green 72 and blue 36. The channels are padded to three places, and the word follows as the
  // colour's name. "level editor" is the name used when the caller passes none.
  EXPECT_EQ(out,
            "GIMP Palette\nName: level editor\nColumns: 16\n#\n"
            "  0   0   0\t$0000\n252 252 252\t$0EEE\n108  72  36\t$0246\n");
  write_palette(palette_format::jasc, words, measured_levels, out, error);
  // The same words under measured levels: white reaches 255 instead of 252, and 0x0246 becomes 116
  // 87 52. The lines end in CRLF, and the third one holds the number of colours.
  EXPECT_EQ(out, "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n255 255 255\r\n"
                 "116 87 52\r\n");
  write_palette(palette_format::act, words, linear_levels, out, error);
  // 256 entries of three bytes make 768, and a four-byte trailer brings the size to 772 however
  // few words are written. Checked fatally because substr(768) throws on a string shorter than
  // that.
  ASSERT_EQ(out.size(), 772u);
  EXPECT_EQ(out.substr(3, 3), std::string("\xFC\xFC\xFC"));
  // The trailer starts with the number of colours, high byte first, here 3. The explicit length of
  // 4 is needed because the literal begins with a zero byte, which would otherwise end the string
  // at once.
  EXPECT_EQ(out.substr(768), std::string("\x00\x03\xFF\xFF", 4));
}

TEST(formats, other_tools_files_import_as_expected) {
  // The wanted words follow from the linear table, where levels lie 36 apart: 36 72 108 is red 2,
  // green 4 and blue 6, so 0x0642, and 180 is level 10. White at 255 is taken as the nearest
  // level, 252.
  struct {
    const char *name;
    std::string file;
    word_list want;
  } cases[] = {
      {"GIMP palette with a name, columns and comments",
       "GIMP Palette\r\nName: Sonic level\r\nColumns: 4\r\n# made elsewhere\r\n"
       "  0   0   0\tBlack\r\n255 255 255\tWhite\r\n# a comment\r\n"
       " 36  72 108 Untitled\r\n",
       {0x0000, 0x0EEE, 0x0642}},
      {"JASC palette with CRLF line ends",
       "JASC-PAL\r\n0100\r\n2\r\n252 0 0\r\n0 0 252\r\n",
       {0x000E, 0x0E00}},
      {"JASC palette with LF line ends",
       "JASC-PAL\n0100\n1\n0 180 0\n",
       {0x00A0}},
      {"JASC palette with CR line ends",
       "JASC-PAL\r0100\r2\r252 0 0\r0 0 252\r",
       {0x000E, 0x0E00}},
      // What detection takes for a GIMP or JASC palette, the reader reads.
      {"GIMP palette after blank lines",
       "\n  \r\nGIMP Palette\n0 0 252\n",
       {0x0E00}},
      {"GIMP palette after a byte order mark",
       "\xEF\xBB\xBFGIMP Palette\n0 0 252\n",
       {0x0E00}},
      {"JASC palette after a blank line and a byte order mark",
       "\xEF\xBB\xBF\r\nJASC-PAL\r\n0100\r\n1\r\n252 0 0\r\n",
       {0x000E}},
      {"leading zeros are still plain digits",
       "GIMP Palette\n000 0252 0\n",
       {0x00E0}},
      {"an Adobe table of 768 bytes without a count",
       [] {
         // With no trailer to give a count, the reader has to return all 256 entries. The first is
         // white and the others stay black, which the list built below mirrors.
         std::string act(768, '\0');
         act[0] = act[1] = act[2] = '\xFF';
         return act;
       }(),
       [] {
         word_list w(256, 0);
         w[0] = 0x0EEE;
         return w;
       }()},
  };
  for (const auto &c : cases) {
    palette_contents r = read_any_palette(c.file, linear_levels);
    // Fatal, so the first file that cannot be read ends the test with its name and reason; the
    // words of a failed read would say nothing useful.
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.words, c.want) << c.name;
  }
}

// A true-colour PNG made here, as a drawing program would save one: RGB,
// or RGBA with every pixel opaque.
std::string rgb_png(int width, int height, const std::vector<rgb> &pixels,
                    bool with_alpha = false) {
  // Expects width * height pixels, row by row from the top; the size is not checked here.
  test_png image;
  image.width = width;
  image.height = height;
  image.type = with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  // The samples are interleaved, three bytes a pixel or four with alpha, which has to agree with
  // the colour type chosen above.
  std::vector<uint8_t> samples;
  for (rgb c : pixels) {
    samples.insert(samples.end(), {c.red, c.green, c.blue});
    if (with_alpha)
      samples.push_back(255);
  }
  return write_test_png(image, samples);
}

TEST(formats, a_true_colour_png_gives_its_distinct_colours_in_order) {
  // Two of these lie off the linear levels and have to be rounded: 250 goes to 252, level 14, and
  // 140 goes to 144, level 8, since 108 is further away. That is where 0x00E0 and 0x0800 come
  // from.
  rgb red{252, 0, 0}, green{0, 250, 0}, blue{0, 0, 140}, white{255, 255, 255};
  // An image 4 pixels wide cannot hold a swatch's 16 cells a row, so its colours are collected
  // instead. Scanned row by row, they first appear as red, green, blue, white, and the later
  // repeats add nothing.
  std::string png = rgb_png(4, 2,
                            {red, green, red, blue, //
                             green, white, white, red});
  palette_contents r = read_any_palette(png, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x00E0, 0x0800, 0x0EEE}));
  // With an alpha channel, four bytes a pixel: the same colours.
  png = rgb_png(4, 2, {red, green, red, blue, green, white, white, red}, true);
  r = read_any_palette(png, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x00E0, 0x0800, 0x0EEE}));
}

TEST(formats, an_indexed_png_gives_its_palette_in_order_repeats_kept) {
  // The third colour repeats the first. Collecting distinct colours would give two words here,
  // while the position of an entry in a palette matters and so three are wanted.
  std::vector<rgb> colours = {{252, 0, 0}, {0, 252, 0}, {252, 0, 0}};
  std::string png, error;
  ASSERT_TRUE(write_png_swatch(colours, png, error)) << error;
  palette_contents r = read_any_palette(png, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x00E0, 0x000E}));
}

// A pasted text and the words expected from it. The name ends up in the googletest case name, so
// it is limited to letters, digits and underscores and must not occur twice.
struct paste_case {
  const char *name;
  std::string text;
  word_list want;
};

void PrintTo(const paste_case &c, std::ostream *os) {
  *os << c.name;
}

class paste_texts : public testing::TestWithParam<paste_case> {};

TEST_P(paste_texts, give_their_colour_words_in_order) {
  const paste_case &c = GetParam();
  // An empty result is a valid outcome: text without a usable word gives an empty list, with no
  // error to check.
  EXPECT_EQ(parse_colour_text(c.text, linear_levels), c.want) << c.text;
}

// The digit count decides much here. $ and 0x take up to four digits, so $12345 and 0x0EEEE are
// dropped whole, not cut short. Binary needs its sixteen digits, and # needs six, which also keeps
// #define out. Bare groups are read as hex only when the whole text consists of four-digit groups,
// so a single 0E0 among them rejects the dump. For RGB, #000090 has blue 144, level 8, hence
// 0x0800.
INSTANTIATE_TEST_SUITE_P(
    forms, paste_texts,
    testing::Values(
        paste_case{"dollar", "$0EEE", {0x0EEE}},
        paste_case{"dollar_short", "$E $2e", {0x000E, 0x002E}},
        paste_case{"c_hex", "0x0EEE, 0xe0", {0x0EEE, 0x00E0}},
        paste_case{"binary", "%0000111011101110", {0x0EEE}},
        paste_case{"binary_too_short", "%011101110", {}},
        paste_case{"rgb", "#FC0000 #000090", {0x000E, 0x0800}},
        paste_case{"rgb_nearest", "#FFFFFF #101010", {0x0EEE, 0x0000}},
        paste_case{"dc_w_line",
                   "\tdc.w $0000,$0EEE,$0246 ; the first three\n",
                   {0x0000, 0x0EEE, 0x0246}},
        paste_case{"sgdk_array",
                   "const u16 pal[16] = { 0x0000, 0x0EEE, /* white */ "
                   "0x0E00 };",
                   {0x0000, 0x0EEE, 0x0E00}},
        paste_case{
            "gas_word", ".word 0x0222, 0x0444 // two greys", {0x0222, 0x0444}},
        paste_case{"comments_are_skipped",
                   "; $0EEE\n// 0x0EEE\n/* $0EEE\n$0EEE */ $0002",
                   {0x0002}},
        paste_case{"hex_dump",
                   "0000 0EEE\n0246,0E00",
                   {0x0000, 0x0EEE, 0x0246, 0x0E00}},
        // Groups of fewer digits are decimal numbers, not a dump.
        paste_case{"decimals_are_not_a_hex_dump", "12 345 7\n1, 22", {}},
        paste_case{"a_dump_of_fours_only", "0EEE 0E0 000E", {}},
        paste_case{
            "decimal_and_names_skipped", "entry 16 is 0x0222 u16 12", {0x0222}},
        paste_case{"too_many_digits", "$12345 0x0EEEE $0EE", {0x00EE}},
        paste_case{"stray_bits_kept", "$FFFF,$1000", {0xFFFF, 0x1000}},
        paste_case{"c_suffix", "0x0EEEu", {0x0EEE}},
        paste_case{"mixed_forms",
                   "$0EEE 0x0222 %0000000000000100 #000000",
                   {0x0EEE, 0x0222, 0x0004, 0x0000}},
        paste_case{"nothing_usable", "hello, world 1234 #define X", {}},
        paste_case{"hex_inside_a_name", "x0x0222 label_0x0EEE", {}},
        paste_case{"empty", "", {}}),
    [](const testing::TestParamInfo<paste_case> &info) {
      return std::string(info.param.name);
    });

TEST(formats, broken_files_are_refused_with_their_reason) {
  std::string png, error;
  // A valid file to spoil. The truncated cases below cut it short, and the damaged one changes a
  // single byte.
  write_png_swatch(std::vector<rgb>(64, rgb{0, 36, 72}), png, error);
  std::string damaged = png;
  // XOR with a non-zero mask is certain to change the byte, whatever it was. The signature takes 8
  // bytes and the header chunk 25, so byte 40 lies in the chunk after them and the file still
  // begins as a proper PNG.
  damaged[40] = static_cast<char>(damaged[40] ^ 0x55); // inside a chunk
  struct {
    const char *name;
    std::string file;
    const char *why;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"truncated PNG", png.substr(0, png.size() / 2), "the PNG is truncated"},
      {"PNG signature only", png.substr(0, 8), "the PNG is truncated"},
      {"too large", std::string(max_import_bytes + 1, '\x01'),
       "the file is larger than 16 MiB"},
      {"odd raw length", std::string("\x00\x0E\x00", 3), "not a palette file"},
      {"text without colours", "just some notes\n", "not a palette file"},
      {"GIMP palette with a bad line", "GIMP Palette\n0 0 0 a\n1 2\n",
       "the GIMP palette has a bad colour on line 3"},
      {"GIMP palette without colours", "GIMP Palette\nName: x\n",
       "no colours in the file"},
      {"JASC palette cut short", "JASC-PAL\r\n0100\r\n",
       "the JASC palette is truncated"},
      {"JASC palette with a bad colour", "JASC-PAL\n0100\n1\n0 300 0\n",
       "the JASC palette has a bad colour on line 4"},
      // Numbers are plain decimal digits, read whole: no wrapping past
      // 2^32, no signs, no counts that wrap.
      {"GIMP channel past 2^32", "GIMP Palette\n4294967551 0 0\n",
       "the GIMP palette has a bad colour on line 2"},
      {"GIMP channel with a sign", "GIMP Palette\n0 -4294967295 0\n",
       "the GIMP palette has a bad colour on line 2"},
      {"GIMP channel with a plus", "GIMP Palette\n0 0 +1\n",
       "the GIMP palette has a bad colour on line 2"},
      {"GIMP channel in hex", "GIMP Palette\n0x10 0 0\n",
       "the GIMP palette has a bad colour on line 2"},
      {"GIMP channel glued to a name", "GIMP Palette\n0 0 12ab\n",
       "the GIMP palette has a bad colour on line 2"},
      {"a CR ends a line as LF does", "GIMP Palette\r0 0 0\r0 0 256\r",
       "the GIMP palette has a bad colour on line 3"},
      {"lines are counted from 1, blank ones too",
       "\nGIMP Palette\n\n0 0 0\n1 2\n",
       "the GIMP palette has a bad colour on line 5"},
      {"JASC count past 2^32", "JASC-PAL\n0100\n4294967297\n0 0 0\n",
       "the JASC palette has a bad colour count on line 3"},
      {"JASC count past 65,536", "JASC-PAL\n0100\n65537\n0 0 0\n",
       "the JASC palette has a bad colour count on line 3"},
      {"JASC count with a sign", "JASC-PAL\n0100\n-1\n0 0 0\n",
       "the JASC palette has a bad colour count on line 3"},
      {"JASC count with more", "JASC-PAL\n0100\n1 2\n0 0 0\n",
       "the JASC palette has a bad colour count on line 3"},
      {"JASC colour past 2^32", "JASC-PAL\r\n0100\r\n1\r\n0 4294967296 0\r\n",
       "the JASC palette has a bad colour on line 4"},
      {"Adobe table with a count of 0",
       std::string(768, '\xFF') + std::string("\x00\x00\xFF\xFF", 4),
       "the colour table has a bad colour count"},
      {"Adobe table with a bad count",
       std::string(768, '\0') + std::string("\x01\x01\xFF\xFF", 4),
       "the colour table has a bad colour count"},
  };
  for (const auto &c : cases) {
    palette_contents r = read_any_palette(c.file, linear_levels);
    // Not fatal, so one run reports each case that fails.
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.why) << c.name;
  }
  // The format is named here so that the PNG reader itself has to report the damage.
  palette_contents r =
      read_palette(palette_format::png, damaged, linear_levels);
  EXPECT_FALSE(r.ok);
  // rfind with position 0 tests for a prefix. The detail inside the parentheses is left open, so
  // the test does not depend on its wording.
  EXPECT_EQ(r.error.rfind("the PNG is damaged (", 0), 0u) << r.error;
}

TEST(formats, writers_refuse_what_their_reader_would_refuse) {
  // A JASC palette holds at most 65,536 colours, as its reader takes them.
  std::string out, error;
  // Exactly at the limit, the write has to succeed and the result has to be readable. One colour
  // more is refused, which pins the limit from both sides.
  EXPECT_TRUE(write_palette(palette_format::jasc, word_list(65536, 0x0EEE),
                            linear_levels, out, error));
  EXPECT_TRUE(read_palette(palette_format::jasc, out, linear_levels).ok);
  EXPECT_FALSE(write_palette(palette_format::jasc, word_list(65537, 0x0EEE),
                             linear_levels, out, error));
  EXPECT_EQ(error, "a JASC palette holds at most 65,536 colours");
}

TEST(formats, formats_are_found_from_names_and_extensions) {
  // `want` counts only where `found` is true. In "dir.x/pal" the dot belongs to the folder, so the
  // file has no extension, and "pal.ASM" shows that the case of the extension does not matter.
  struct {
    const char *path;
    bool found;
    palette_format want;
  } cases[] = {
      {"pal.bin", true, palette_format::raw},
      {"dir.x/pal.ASM", true, palette_format::assembler},
      {"pal.s", true, palette_format::gas},
      {"pal.h", true, palette_format::c_header},
      {"pal.c", true, palette_format::c_array},
      {"pal.gpl", true, palette_format::gimp},
      {"pal.pal", true, palette_format::jasc},
      {"pal.act", true, palette_format::act},
      {"pal.png", true, palette_format::png},
      {"dir.x/pal", false, palette_format::raw},
      {"pal.txt", false, palette_format::raw},
  };
  for (const auto &c : cases) {
    // Set before each call so that a value from the previous case cannot carry over. When no
    // format is found, what it holds afterwards is not checked.
    palette_format f = palette_format::raw;
    EXPECT_EQ(format_of_path(c.path, f), c.found) << c.path;
    if (c.found) {
      EXPECT_EQ(f, c.want) << c.path;
    }
  }
}

TEST(levels, every_component_in_every_mode_and_table) {
  // Factor and offset of each mode, so a component of 14 gives 252 in normal, 126 in shadow and
  // 252 in highlight. The rows are indexed by shade_mode, so their order has to match the values
  // of that enum.
  const int linear[3][2] = {{18, 0}, {9, 0}, {9, 126}};
  // One row a mode and one column for each even level. The ends meet: shadow stops at 130, where
  // highlight begins.
  const int measured[3][8] = {
      {0, 52, 87, 116, 144, 172, 206, 255},
      {0, 29, 52, 70, 87, 101, 116, 130},
      {130, 144, 158, 172, 187, 206, 228, 255},
  };
  for (shade_mode mode : {shade_normal, shade_shadow, shade_highlight})
    for (int v = 0; v < 256; v++) {
      // The loop counts in an int because a uint8_t can never reach 256, and the loop would not
      // end.
      auto c = static_cast<uint8_t>(v);
      // Linear: the whole byte, wrapping modulo 256.
      EXPECT_EQ(level_value(c, mode, linear_levels),
                (v * linear[mode][0] + linear[mode][1]) % 256)
          << "mode " << mode << " value " << v;
      // Measured: bits 1 to 3 only; odd and stray bits change nothing.
      EXPECT_EQ(level_value(c, mode, measured_levels),
                measured[mode][(v >> 1) & 7])
          << "mode " << mode << " value " << v;
    }
}

TEST(levels, nearest_levels_under_each_table) {
  // The linear levels are 0, 36, 72 and so on up to 252, numbered in even steps from 0 to 14. The
  // cases around 18 sit at the middle of the first gap, where the choice changes.
  EXPECT_EQ(nearest_level(0, linear_levels), 0);
  EXPECT_EQ(nearest_level(17, linear_levels), 0); // 17 from 0, 19 from 36
  EXPECT_EQ(nearest_level(18, linear_levels), 0); // a tie: the lower
  EXPECT_EQ(nearest_level(19, linear_levels), 2);
  // Values past the top level are taken as the top one, here 3 above 252.
  EXPECT_EQ(nearest_level(255, linear_levels), 14);
  EXPECT_EQ(nearest_level(52, measured_levels), 2);
  EXPECT_EQ(nearest_level(230, measured_levels),
            12); // 24 from 206, 25 from 255
  // One more than the case before tips the balance: 25 from 206 but 24 from 255.
  EXPECT_EQ(nearest_level(231, measured_levels), 14);
}

TEST(fidelity, a_gimp_colour_changed_under_its_old_name_is_its_rgb) {
  // An exported palette edited in GIMP: entry 1 made pure green, entry 3
  // a little darker; their names still say the old words.
  std::string file = "GIMP Palette\nName: level\nColumns: 16\n#\n"
                     "  0   0   0\t$0000\n"
                     "  0 255   0\t$0EEE\n"
                     "255 255 255\t$0EEE\n" // measured levels' white
                     "200 200 200\t$0EEE\n"
                     "108  72  36\t$0246\n"; // the name's word, exactly
  palette_contents r = read_palette(palette_format::gimp, file, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  // The 200 grey lies between 180 and 216, 20 and 16 away, so it becomes level 12 and 0x0CCC. The
  // pure green becomes 0x00E0. The white at entry 2 keeps its name's word although the file is
  // read with linear levels, because 255 is what the name means under the measured ones.
  EXPECT_EQ(r.words, (word_list{0x0000, 0x00E0, 0x0EEE, 0x0CCC, 0x0246}));
  // Positions count from 0 and include only the entries whose colour won over the name.
  EXPECT_EQ(r.names_differ, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(name_warning(r.names_differ, 0),
            "colour and name differ in entries 1, 3; the colour was taken");
  // The second argument is added to each position, so a palette loaded at entry 16 reports its
  // entry 2 as 18, the number it has after loading.
  EXPECT_EQ(name_warning({2}, 16),
            "colour and name differ in entry 18; the colour was taken");
  EXPECT_EQ(name_warning({}, 0), "");
}

TEST(fidelity, a_gimp_export_is_named_after_its_file) {
  std::string out, error;
  write_palette(palette_format::gimp, {0x0EEE}, linear_levels, out, error,
                palette_name_of("out/level.gpl"));
  EXPECT_EQ(out.rfind("GIMP Palette\nName: level\n", 0), 0u) << out;
  write_palette(palette_format::gimp, {0x0EEE}, linear_levels, out, error);
  EXPECT_EQ(out.rfind("GIMP Palette\nName: level editor\n", 0), 0u) << out;
  // Folders and the last extension are dropped; earlier dots stay. A name that is nothing but an
  // extension is kept whole, since dropping it would leave no name.
  EXPECT_EQ(palette_name_of("/a.b/pal.v2.gpl"), "pal.v2");
  EXPECT_EQ(palette_name_of(".gpl"), ".gpl");
}

TEST(fidelity, source_code_is_labelled_after_its_file) {
  // Labels are lower case, and a run of other characters becomes one underscore, so " (" in the
  // second case gives a single one. A leading digit gets an underscore in front. Where no letter
  // or digit is left, the label falls back to "palette".
  const struct {
    const char *path, *label;
  } cases[] = {
      {"out/Green Hill Zone.h", "green_hill_zone"},
      {"SBZ pal (cycle 2).s", "sbz_pal_cycle_2_"},
      {"2nd.asm", "_2nd"},
      {"-", "palette"},
      {"out/---.c", "palette"},
      {"Level_1.s", "level_1"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(label_of_path(c.path), c.label) << c.path;
  EXPECT_TRUE(is_label("_2nd"));
  EXPECT_FALSE(is_label("2nd"));
  EXPECT_FALSE(is_label("a-b"));
  EXPECT_FALSE(is_label(""));
  // GIMP keeps the file's own name; --name wins for any format.
  EXPECT_EQ(palette_name_for(palette_format::gimp, "out/Level 1.gpl"),
            "Level 1");
  EXPECT_EQ(palette_name_for(palette_format::gas, "out/Level 1.s"), "level_1");
  // The last argument is a name given by the user, and it is used as it stands, without deriving
  // anything from the path.
  EXPECT_EQ(palette_name_for(palette_format::gas, "x.s", "pal"), "pal");
  // A label its format's language reserves gets "_palette"; what each
  // language reserves is its own (registers by case as each assembler
  // reads them).
  const struct {
    palette_format f;
    const char *path, *name, *kind;
  } reserved[] = {
      {palette_format::c_header, "default.h", "default_palette", "a C keyword"},
      {palette_format::c_array, "int.c", "int_palette", "a C keyword"},
      {palette_format::c_header, "class.h", "class_palette", "a C++ keyword"},
      {palette_format::c_array, "main.c", "main_palette", "a name C reserves"},
      {palette_format::c_array, "d0.c", "d0", nullptr},
      {palette_format::gas, "D0.s", "d0_palette",
       "a register of the GNU assembler"},
      {palette_format::gas, "status.s", "status_palette",
       "a register of the GNU assembler"},
      {palette_format::gas, "while.s", "while", nullptr},
      {palette_format::assembler, "USP.asm", "usp_palette", "a 68000 register"},
      {palette_format::assembler, "status.asm", "status", nullptr},
      {palette_format::gimp, "default.gpl", "default", nullptr},
  };
  for (const auto &r : reserved) {
    EXPECT_EQ(palette_name_for(r.f, r.path), r.name) << r.path;
    // Null means not reserved. It is turned into an empty string before the comparison, because
    // building a std::string from a null pointer is undefined.
    const char *kind = reserved_word_kind(r.f, label_of_path(r.path));
    EXPECT_EQ(kind ? std::string(kind) : "", r.kind ? r.kind : "") << r.path;
  }
  // A name given explicitly gets no suffix even though it is a C keyword: the change applies only
  // to labels taken from the path.
  EXPECT_EQ(palette_name_for(palette_format::c_array, "x.c", "while"), "while");
  // The rule on underscores is checked from several sides: two in front are reserved, _Bool is
  // reported as the keyword it is, and one followed by a digit is free. "Default" is free as well
  // because C keywords are case-sensitive.
  EXPECT_STREQ(reserved_word_kind(palette_format::c_array, "__x"),
               "a name C reserves");
  EXPECT_STREQ(reserved_word_kind(palette_format::c_array, "_Bool"),
               "a C keyword");
  EXPECT_EQ(reserved_word_kind(palette_format::c_array, "_2nd"), nullptr);
  EXPECT_EQ(reserved_word_kind(palette_format::c_array, "Default"), nullptr);
  // For the GNU assembler SP is a register but the mixed-case Sp is not, while the 68000 assembler
  // format matches either spelling.
  EXPECT_STREQ(reserved_word_kind(palette_format::gas, "SP"),
               "a register of the GNU assembler");
  EXPECT_EQ(reserved_word_kind(palette_format::gas, "Sp"), nullptr);
  EXPECT_STREQ(reserved_word_kind(palette_format::assembler, "Sp"),
               "a 68000 register");
  // A menu item writes the form of its family that the name asks for.
  EXPECT_EQ(export_format_for(palette_format::assembler, "a.s"),
            palette_format::gas);
  EXPECT_EQ(export_format_for(palette_format::c_array, "a.h"),
            palette_format::c_header);
  // The extension can only choose within the family of the menu item. A C extension on an
  // assembler export changes nothing, and neither does a missing one.
  EXPECT_EQ(export_format_for(palette_format::assembler, "a.h"),
            palette_format::assembler);
  EXPECT_EQ(export_format_for(palette_format::c_array, "a"),
            palette_format::c_array);
}

// A source text with the three results expected from it. `gaps` is empty when no place was
// skipped; otherwise it runs parallel to `words`, with true marking a 0 that stands in for an
// unreadable operand.
struct structure_case {
  const char *name;
  std::string text;
  word_list words;
  std::vector<bool> gaps;
  std::vector<std::string> warnings;
};

void PrintTo(const structure_case &c, std::ostream *os) {
  *os << c.name;
}

class source_structure : public testing::TestWithParam<structure_case> {};

TEST_P(source_structure, gives_only_the_data_as_colour_words) {
  const structure_case &c = GetParam();
  // This call also returns gaps and warnings, unlike parse_colour_text, which gives the words
  // alone. The three lists are compared separately, so a failure shows which of them is wrong.
  colour_text t = read_colour_text(c.text, linear_levels);
  EXPECT_EQ(t.words, c.words);
  EXPECT_EQ(t.gaps, c.gaps);
  EXPECT_EQ(t.warnings, c.warnings);
}

// Once data directives or an array are present, numbers elsewhere are ignored, such as the $20 of
// the equ, and plain decimals count: 14 is 0x000E. Bytes pair up across lines: $0E,$EE then
// $00,$0E make two words, and the final 2 is left over and reported. A long splits high half
// first. A skipped symbol still takes a place, so the words after it keep their positions. The
// last case has neither structure and falls back to the scan for colour words, where the decimal
// 12 is skipped.
INSTANTIATE_TEST_SUITE_P(
    shapes, source_structure,
    testing::Values(
        structure_case{"assembler_with_equ_and_code",
                       "PAL_LEN\tequ\t$20\n"
                       "\tmove.w\t#$8F02,($C00004).l\n"
                       "Pal_Level:\n"
                       "\tdc.w $0EEE,$000E\t; white, red\n"
                       "\tdc.w 0, 14 white_and_red_again\n",
                       {0x0EEE, 0x000E, 0x0000, 0x000E},
                       {},
                       {}},
        structure_case{"dc_b_pairs_and_an_odd_byte",
                       "\tdc.b $0E,$EE,$00\n\tdc.b $0E, 2\n",
                       {0x0EEE, 0x000E},
                       {},
                       {"skipped the odd last byte of a dc.b run: 2"}},
        structure_case{"dc_l_makes_two_words",
                       "Pal:\tDC.L $0EEE000E\n",
                       {0x0EEE, 0x000E},
                       {},
                       {}},
        structure_case{"a_symbol_keeps_its_place",
                       "\tdc.w $0EEE,WATER_BLUE,$000E\n",
                       {0x0EEE, 0x0000, 0x000E},
                       {false, true, false},
                       {"skipped 1 operand that is not a colour word: "
                        "WATER_BLUE"}},
        structure_case{"c_with_define_and_a_size",
                       "#define PAL_LEN 0x4\n"
                       "const u16 pal[0x4] = {0, 0x0EEE, RGB(0xFF0000), "
                       "0x000Eu, /* 0x0222 */};\n",
                       {0x0000, 0x0EEE, 0x0000, 0x000E},
                       {false, false, true, false},
                       {"skipped 1 operand that is not a colour word: "
                        "RGB(0xFF0000)"}},
        structure_case{"c_two_dimensional",
                       "const u16 p[2][2] = {{0x0222, 0x0444}, {3, 4}};",
                       {0x0222, 0x0444, 3, 4},
                       {},
                       {}},
        structure_case{"several_skips_in_one_line",
                       "\tdc.w A,B,$0EEE\n",
                       {0, 0, 0x0EEE},
                       {true, true, false},
                       {"skipped 2 operands that are not colour words: A, B"}},
        structure_case{"neither_reads_as_before",
                       "$0EEE $000E #FF0000 12",
                       {0x0EEE, 0x000E, 0x000E},
                       {},
                       {}}),
    [](const testing::TestParamInfo<structure_case> &info) {
      return std::string(info.param.name);
    });

// An indexed PNG made here: its table and the index of each pixel.
std::string indexed_png(int width, int height, const std::vector<rgb> &table,
                        const std::vector<uint8_t> &indexes,
                        const std::vector<uint8_t> &alpha = {}) {
  // The colour type is left at the default of test_png. `alpha` holds one opacity for each table
  // entry, not for each pixel, and each index must lie within the table.
  test_png image;
  image.width = width;
  image.height = height;
  for (rgb c : table)
    image.table.push_back({c.red, c.green, c.blue});
  image.alpha = alpha;
  return write_test_png(image, indexes);
}

TEST(fidelity, a_swatch_is_read_by_its_cells_whatever_its_table) {
  // 16 by 2 cells of 2 pixels: the table reversed and padded with unused
  // colours, as another tool may save it.
  std::vector<rgb> table;
  // Eight colours that no pixel uses. Reading the table instead of the cells would return these
  // first, and 40 words instead of 32.
  for (int i = 0; i < 8; i++)
    table.push_back({9, 9, 9}); // padding
  // Counting down puts the colour of cell i at table index 8 + 31 - i, so cell 0 is at 39 and cell
  // 31 at 8. Red steps within each group of eight cells and blue from group to group, in the
  // linear table's steps of 36.
  for (int i = 31; i >= 0; i--)
    table.push_back({static_cast<uint8_t>(36 * (i % 8)), 0,
                     static_cast<uint8_t>(36 * (i / 8))});
  std::vector<uint8_t> pixels(32 * 4);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 32; x++) {
      // Two pixels a cell each way and 16 cells a row: the pixel at x 5, y 3 is in cell 16 + 2 =
      // 18, which uses table index 21.
      int cell = y / 2 * 16 + x / 2;
      pixels[static_cast<size_t>(y * 32 + x)] =
          static_cast<uint8_t>(8 + 31 - cell);
    }
  palette_contents r = read_palette(
      palette_format::png, indexed_png(32, 4, table, pixels), linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  // Fatal, because the loop below indexes the words by cell number.
  ASSERT_EQ(r.words.size(), 32u);
  // Cell 18 has blue 2 * 36 = 72 and red 2 * 36 = 72, both level 4, so 0x0404 is expected.
  for (int cell = 0; cell < 32; cell++)
    EXPECT_EQ(r.words[static_cast<size_t>(cell)],
              static_cast<uint16_t>(2 * (cell / 8) << 8 | 2 * (cell % 8)))
        << cell;

  // The same swatch as RGB, with its last cells transparent: they end it.
  std::vector<rgb> rgb_pixels;
  // Looking each index up in the table gives the same picture without a table, so the reader has
  // nothing but the cells to go by.
  for (uint8_t i : pixels)
    rgb_pixels.push_back(table[i]);
  r = read_palette(palette_format::png, rgb_png(32, 4, rgb_pixels),
                   linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words.size(), 32u);
  // Cell 1 has red 36, level 2. This shows that the words follow the cells from left to right.
  EXPECT_EQ(r.words[1], 0x0002);
  // Back to the indexed image, now with an opacity for each table entry. All start opaque.
  std::vector<uint8_t> alpha(table.size(), 255);
  alpha[8 + 31 - 20] = 0; // cell 20 on is transparent
  // The table runs backwards, so cells after 20 have indexes below 19. Setting these to 19, the
  // one transparent entry, clears cells 20 to 31 and leaves 20 cells to read.
  for (size_t i = 0; i < pixels.size(); i++)
    if (pixels[i] <= 8 + 31 - 20)
      pixels[i] = static_cast<uint8_t>(8 + 31 - 20);
  r = read_palette(palette_format::png,
                   indexed_png(32, 4, table, pixels, alpha), linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words.size(), 20u);
}

TEST(fidelity, other_pngs_give_their_table_or_their_colours) {
  // Not of a swatch's shape: an indexed image's table in order, however
  // large the image (its pixels are not decoded).
  std::vector<rgb> table = {{252, 0, 0}, {0, 252, 0}, {252, 0, 0}};
  // The pixels all use entry 1, yet three words are expected, so the result has to come from the
  // table. 5000 is not a multiple of 16, which rules out a swatch.
  std::vector<uint8_t> pixels(5000 * 4000, 1);
  palette_contents r =
      read_palette(palette_format::png, indexed_png(5000, 4000, table, pixels),
                   linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x00E0, 0x000E}));
  // A swatch's shape whose cells are not of one colour: the table.
  std::vector<uint8_t> mixed(32 * 4, 0);
  // Pixel 1 of the top row now differs from the other three in its cell. The size is the one read
  // as a swatch in the test before, so only the cell's content makes the difference.
  mixed[1] = 1; // in the first cell of 2 by 2
  r = read_palette(palette_format::png, indexed_png(32, 4, table, mixed),
                   linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x00E0, 0x000E}));
}

TEST(fidelity, a_short_swatch_leaves_the_cells_past_its_end_transparent) {
  std::string png, error;
  // Three colours fill the start of a row of 16 cells, and the other 13 have to be drawn as
  // something. The checks below settle that they are transparent and that reading stops at them.
  ASSERT_TRUE(
      write_png_swatch({{252, 0, 0}, {0, 0, 252}, {0, 252, 0}}, png, error));
  palette_contents r = read_palette(palette_format::png, png, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, (word_list{0x000E, 0x0E00, 0x00E0})); // not 16 colours
  // Read back as RGBA: cell 3 is transparent, not entry 0's red.
  png_image image;
  // libpng's simplified interface requires the structure to be zeroed and its version set before
  // the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  // Set between the two calls: the first fills in the file's own format, and the second converts
  // to the one asked for. The buffer size below is computed from it as well.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, which the offsets below rely on. The null
  // arguments say that there is no background colour and no colour map.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
  // Cells are 8 pixels wide and pixels 4 bytes, with alpha last. Cell 3 starts at pixel 24, so its
  // alpha is byte 99. The last check takes the final pixel of the top row, 127, at byte 511.
  EXPECT_EQ(rgba[4 * 8 * 0 + 3], 255);      // cell 0
  EXPECT_EQ(rgba[4 * (3 * 8) + 3], 0);      // cell 3
  EXPECT_EQ(rgba[4 * (15 * 8 + 7) + 3], 0); // cell 15
}

TEST(fidelity, raw_content_is_not_taken_for_text) {
  // Line feeds and form feeds among its bytes, all words well-formed.
  std::string raw;
  // 0x0A is a line feed and 0x0C a form feed, which also occur in text. Four rounds of 8 bytes
  // make 32 bytes, or 16 words.
  for (int i = 0; i < 4; i++)
    raw += std::string("\x0C\x64\x0C\x86\x0A\x42\x0A\x64", 8);
  EXPECT_EQ(detect_format(raw), palette_format::raw);
  palette_contents r = read_any_palette(raw, linear_levels);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words.size(), 16u);
  // Raw words are stored high byte first, so 0x0C then 0x64 is 0x0C64.
  EXPECT_EQ(r.words[0], 0x0C64);
  // Text that holds no colour word is not a palette; nor is text that is
  // not UTF-8.
  EXPECT_FALSE(read_any_palette("just notes\n", linear_levels).ok);
  // A lone 0xE9 followed by a space is not valid UTF-8, so the colour word after it does not
  // count. The next check has the same letter encoded as two bytes and is taken for source text.
  EXPECT_EQ(detect_format("caf\xE9 $0EEE\n"), palette_format::raw);
  EXPECT_EQ(detect_format("caf\xC3\xA9 $0EEE\n"), palette_format::assembler);
}

TEST(fidelity, jasc_files_are_read_as_written_with_warnings) {
  // These files depart from the format in ways that do not stop the reading. The colours present
  // decide the result, not the count, and each departure leaves a warning.
  struct {
    const char *name;
    std::string file;
    word_list words;
    std::vector<std::string> warnings;
  } cases[] = {
      {"a count below the colours",
       "JASC-PAL\r\n0100\r\n2\r\n252 0 0\r\n0 252 0\r\n0 0 252\r\n",
       {0x000E, 0x00E0, 0x0E00},
       {"JASC count 2, but 3 colours were read"}},
      {"a count above them, CR line ends",
       "JASC-PAL\r0100\r3\r252 0 0\r",
       {0x000E},
       {"JASC count 3, but 1 colour was read"}},
      {"another version",
       "JASC-PAL\n0200\n1\n0 0 252\n",
       {0x0E00},
       {"JASC version 0200, 0100 expected"}},
  };
  for (const auto &c : cases) {
    palette_contents r =
        read_palette(palette_format::jasc, c.file, linear_levels);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.words, c.words) << c.name;
    // Compared as a whole list, so an extra warning fails too. The wording is exact, down to "1
    // colour was" against "3 colours were".
    EXPECT_EQ(r.warnings, c.warnings) << c.name;
  }
}
