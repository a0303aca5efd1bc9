// Exporting and importing under the level table on screen: every format out
// and back in, the log lines, names without extensions, and failures that
// change nothing.
#include "capture.h"
#include "files/file_fixture.h"
#include "formats/png_fixture.h"
#include "ops/editing.h"
#include "ops/exchange.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives each entry a word of its own with even digits only. Entry 9, for example, gets the bytes
// $02 and $2A: 9 % 8 is 1, 9 / 8 is 1, and 45 % 8 is 5, each doubled. The bytes are written
// straight into the store, so no undo step is made, which the tests of failed imports count on.
// convert_all must follow, as a direct write converts nothing.
void fill_well_formed() {
  for (int e = 0; e < palette_entries; e++) {
    palette_data[2 * e] = static_cast<uint8_t>(2 * (e % 8));
    palette_data[2 * e + 1] =
        static_cast<uint8_t>((2 * (e / 8 % 8)) << 4 | (2 * ((e * 5) % 8)));
  }
  stdout_of([] { convert_all(); });
}

std::vector<uint8_t> as_bytes(const std::string &text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A copy of the store and not a view of it, so it can be compared after the store is wiped or
// imported into.
std::vector<uint8_t> bytes() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

// The store in the form write_palette takes, so that a test can make the expected file without
// going through the export.
word_list palette_words() {
  word_list words;
  for (int e = 0; e < palette_entries; e++)
    words.push_back(word_of(palette_data + 2 * e));
  return words;
}

// The formats that go out and back in below; one added here is tried under both level tables.
const palette_format exported[] = {
    palette_format::assembler, palette_format::c_array, palette_format::gimp,
    palette_format::jasc,      palette_format::act,     palette_format::png};

} // namespace

TEST(export_import, every_format_round_trips_under_both_tables) {
  for (level_table table : {linear_levels, measured_levels})
    for (palette_format f : exported) {
      reset_operations();
      stdout_of([&] { set_level_table(table); });
      fill_well_formed();
      std::vector<uint8_t> saved = bytes();
      temp_folder dir;
      std::string chosen = dir.file("palette"); // no extension
      std::string path = chosen + format_extension(f);
      std::string log =
          stdout_of([&] { log_failure(export_palette(chosen, f).failed); });
      EXPECT_EQ(log, "exporting the palette to " + path +
                         "\nGreat Success! File saved!\n")
          << format_name(f);
      // The expected file is written directly, with the table passed by hand and the file's own
      // stem as its label. An export that used another table or label would differ from it.
      std::string want, error;
      write_palette(f, palette_words(), table, want, error, "palette");
      std::vector<uint8_t> file = read_bytes(path);
      EXPECT_EQ(std::string(file.begin(), file.end()), want) << format_name(f);

      // Wiped first, so an import that did nothing could not pass on the words still in place.
      std::memset(palette_data, 0, sizeof palette_data);
      log = stdout_of([&] { log_failure(import_palette(path).failed); });
      EXPECT_EQ(bytes(), saved) << format_name(f) << " table " << table;
      EXPECT_EQ(
          log.rfind("importing " + path + "\nconverting palette number0\n", 0),
          0u)
          << log;
      EXPECT_NE(log.find("\npasted 64 entries from entry 0\n"),
                std::string::npos);
    }
}

TEST(export_import, a_name_with_an_extension_keeps_it) {
  reset_operations();
  temp_folder dir;
  // The extension is not one of GIMP's, yet nothing may be added to it or put in its place.
  std::string path = dir.file("level.colours");
  std::string log = stdout_of(
      [&] { log_failure(export_palette(path, palette_format::gimp).failed); });
  EXPECT_EQ(log, "exporting the palette to " + path +
                     "\nGreat Success! File saved!\n");
  EXPECT_TRUE(std::filesystem::exists(path));
}

// The Palette menu's source code is labelled as level-palette labels it: a
// name its language reserves gets "_palette" after it.
TEST(export_import, a_label_its_language_reserves_gets_a_suffix) {
  // Each row gives the format, the file name the label is made from, and the start of the line
  // that must declare it. The last two rows are the counterpart: "while" is a word of C but not of
  // the assembler, and "level" is reserved in neither, so both stay as they are.
  const struct {
    palette_format item;
    const char *name, *line;
  } cases[] = {
      {palette_format::c_array, "default.c", "const u16 default_palette[64]"},
      {palette_format::c_array, "switch.h",
       "static const u16 switch_palette[64]"},
      {palette_format::c_array, "class.h",
       "static const u16 class_palette[64]"},
      {palette_format::assembler, "d0.s", "\t.global d0_palette"},
      {palette_format::assembler, "status.s", "\t.global status_palette"},
      {palette_format::assembler, "usp.asm", "usp_palette:"},
      {palette_format::assembler, "while.asm", "while:"},
      {palette_format::c_array, "level.c", "const u16 level[64]"},
  };
  for (const auto &c : cases) {
    reset_operations();
    temp_folder dir;
    std::string path = dir.file(c.name);
    stdout_of([&] { log_failure(export_palette(path, c.item).failed); });
    std::vector<uint8_t> file = read_bytes(path);
    std::string text(file.begin(), file.end());
    // The line break in front ties the match to the start of a line. Without it, "const u16
    // level[64]" would also be found inside "static const u16 level[64]".
    EXPECT_NE(text.find(std::string("\n") + c.line), std::string::npos)
        << c.name << ":\n"
        << text;
  }
}

TEST(export_import, an_export_into_a_missing_folder_says_why) {
  reset_operations();
  temp_folder dir;
  std::string missing = dir.file("no/such/folder/p.gpl");
  // The message is compared letter for letter, so a change to its wording in the program needs the
  // same change here.
  EXPECT_EQ(stdout_of([&] {
              log_failure(export_palette(missing, palette_format::gimp).failed);
            }),
            "exporting the palette to " + missing +
                "\nfor some reasion myfile.is_open() returned false that "
                "means there was an error in creating the file\n");
}

TEST(export_import, broken_or_missing_files_change_nothing) {
  temp_folder dir;
  std::string png, error;
  write_png_swatch(std::vector<rgb>(64, rgb{36, 72, 108}), png, error);
  // The cut PNG loses its last 20 bytes: the whole 12-byte IEND chunk and 8 bytes before it. The
  // huge file is two bytes over the limit, which keeps its length even, so that it is a whole
  // number of words and only its size is wrong.
  struct {
    const char *name;
    std::string content; // none: the path is not made
    bool make;
    const char *line;
  } cases[] = {
      {"missing.gpl", "", false,
       "import failed: cannot read the file (No such file or directory)"},
      {"cut.png", png.substr(0, png.size() - 20), true,
       "import failed: the PNG is truncated"},
      {"notes.txt", "nothing here\n", true,
       "import failed: not a palette file"},
      {"empty.bin", "", true, "import failed: the file is empty"},
      {"huge.bin", std::string(max_import_bytes + 2, '\x02'), true,
       "import failed: the file is larger than 16 MiB"},
  };
  for (const auto &c : cases) {
    reset_operations();
    fill_well_formed();
    // Taken after the fill, so the comparison is with a palette of many colours; an import that
    // cleared the store before failing would show.
    std::vector<uint8_t> before = bytes();
    std::string path = dir.file(c.name);
    if (c.make)
      write_bytes(path,
                  std::vector<uint8_t>(c.content.begin(), c.content.end()));
    std::string log =
        stdout_of([&] { log_failure(import_palette(path).failed); });
    EXPECT_EQ(log, "importing " + path + "\n" + c.line + "\n") << c.name;
    EXPECT_EQ(bytes(), before) << c.name;
    // Neither the fill nor the failed import may leave a step, or Undo would offer to take back
    // something that never happened.
    EXPECT_EQ(undo_depth(), 0u) << c.name;
  }
  reset_operations();
  // A folder exists and has a name like any other path, so it needs an answer of its own, apart
  // from that for a missing file.
  EXPECT_EQ(stdout_of([&] { log_failure(import_palette(dir.path).failed); }),
            "importing " + dir.path + "\nimport failed: not a regular file\n");
}

TEST(export_import, an_import_maps_colours_under_the_level_table_on_screen) {
  // 60 is nearest level 4 (72) under the linear table and level 2 (52)
  // under the measured one; the shade mode shown must not matter.
  temp_folder dir;
  std::string path = dir.file("grey.gpl");
  write_bytes(path, as_bytes("GIMP Palette\n60 60 60\n"));
  // In the linear rows 60 lies 12 from 72 and 24 from 36, the level below, which gives $0444. In
  // the measured rows it lies 8 from 52, which gives $0222.
  struct {
    level_table table;
    shade_mode mode;
    uint16_t word;
  } cases[] = {
      {linear_levels, shade_shadow, 0x0444},
      {linear_levels, shade_highlight, 0x0444},
      {measured_levels, shade_normal, 0x0222},
      {measured_levels, shade_shadow, 0x0222},
  };
  for (const auto &c : cases) {
    reset_operations();
    stdout_of([&] {
      show_level_table(c.table);
      show_shade_mode(c.mode);
      import_palette(path);
    });
    EXPECT_EQ(word_of(palette_data), c.word) << c.table << " " << c.mode;
  }
  // The last row leaves the measured table and shadow mode on; both are put back so that later
  // tests do not start under them.
  stdout_of([] {
    show_level_table(linear_levels);
    show_shade_mode(shade_normal);
  });
}

TEST(export_import, imports_and_pastes_read_other_tools_files_as_meant) {
  temp_folder dir;
  // A GIMP palette whose second colour was changed under its old name.
  std::string gpl = dir.file("edited.gpl");
  write_bytes(gpl, as_bytes("GIMP Palette\n  0   0   0\t$0000\n"
                            "  0 252   0\t$0EEE\n"));
  reset_operations();
  select_entry(16);
  std::string log = stdout_of([&] { import_palette(gpl); });
  // Entry 17 is at byte 34. Its green of 252 is the top level, 14, hence $00E0; the stale name
  // would have given $0EEE.
  EXPECT_EQ(word_of(palette_data + 34), 0x00E0);
  EXPECT_NE(log.find("pasted 2 entries from entry 16\nwarning: colour and "
                     "name differ in entry 17; the colour was taken\n"),
            std::string::npos)
      << log;

  // A symbol in a dc.w line keeps its place: the entry it would fill
  // keeps its word, and the words after it do not shift.
  reset_operations();
  // A mark that no operand below would write, so it shows whether entry 5 was left alone.
  palette_data[2 * 5 + 1] = 0x22; // entry 5 is $0022
  select_entry(4);
  outcome r;
  // Three operands from entry 4 on: the first fills entry 4, the symbol passes over entry 5, and
  // the last fills entry 6. The log counts the two words written, not the three places covered.
  log = stdout_of(
      [&] { r = paste_colour_text("\tdc.w $0EEE,WATER_BLUE,$000E\n"); });
  EXPECT_EQ(word_of(palette_data + 8), 0x0EEE);
  EXPECT_EQ(word_of(palette_data + 10), 0x0022);
  EXPECT_EQ(word_of(palette_data + 12), 0x000E);
  // The entry passed over must not be reported as changed either.
  EXPECT_FALSE(r.changed.rendered.test(5));
  EXPECT_TRUE(r.changed.rendered.test(6));
  EXPECT_NE(log.find("pasted 2 entries from entry 4\nwarning: skipped 1 "
                     "operand that is not a colour word: WATER_BLUE\n"),
            std::string::npos)
      << log;
  // The same for an import of a C file.
  std::string c = dir.file("pal.c");
  // The commas inside RGB(1,2,3) must not split it: it is one operand and takes one place, so
  // 0x0444 lands in entry 2.
  write_bytes(c, as_bytes("#define N 0x3\nconst u16 p[N] = {0x0222, "
                          "RGB(1,2,3), 0x0444};\n"));
  reset_operations();
  palette_data[2 * 1 + 1] = 0x66;
  log = stdout_of([&] { import_palette(c); });
  EXPECT_EQ(word_of(palette_data), 0x0222);
  EXPECT_EQ(word_of(palette_data + 2), 0x0066);
  EXPECT_EQ(word_of(palette_data + 4), 0x0444);
  EXPECT_EQ(word_of(palette_data + 6), 0x0000); // "N" and "0x3" are no words
  EXPECT_NE(log.find("warning: skipped 1 operand that is not a colour word: "
                     "RGB(1,2,3)\n"),
            std::string::npos)
      << log;
}
