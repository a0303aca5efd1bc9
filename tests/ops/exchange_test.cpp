// Exporting and importing under the level table on screen: every format out
// and back in, the log lines, names without extensions, and failures that
// change nothing.
#include "capture.h"
#include "files/file_fixture.h"
#include "ops/exchange.h"
#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"
#include "palette/store_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

void fill_well_formed() {
  for (int e = 0; e < palette_entries; e++) {
    palette_data[2 * e] = static_cast<uint8_t>(2 * (e % 8));
    palette_data[2 * e + 1] =
        static_cast<uint8_t>((2 * (e / 8 % 8)) << 4 | (2 * ((e * 5) % 8)));
  }
  stdout_of([] { convert_all(); });
}

std::vector<uint8_t> bytes() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

word_list palette_words() {
  word_list words;
  for (int e = 0; e < palette_entries; e++)
    words.push_back(word_of(palette_data + 2 * e));
  return words;
}

const palette_format exported[] = {
    palette_format::assembler, palette_format::c_array, palette_format::gimp,
    palette_format::jasc,      palette_format::act,     palette_format::png};

} // namespace

TEST(export_import, every_format_round_trips_under_both_tables) {
  for (int table : {linear_levels, measured_levels})
    for (palette_format f : exported) {
      reset_store();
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
      std::string want, error;
      write_palette(f, palette_words(), table, want, error);
      std::vector<uint8_t> file = read_bytes(path);
      EXPECT_EQ(std::string(file.begin(), file.end()), want) << format_name(f);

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
  reset_store();
  temp_folder dir;
  std::string path = dir.file("level.colours");
  std::string log = stdout_of(
      [&] { log_failure(export_palette(path, palette_format::gimp).failed); });
  EXPECT_EQ(log, "exporting the palette to " + path +
                     "\nGreat Success! File saved!\n");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(export_import, a_failed_export_says_why_as_a_save_does) {
  reset_store();
  temp_folder dir;
  EXPECT_EQ(stdout_of([] {
              log_failure(
                  export_palette("/dev/full", palette_format::act).failed);
            }),
            "exporting the palette to /dev/full\n"
            "saving failed: No space left on device\n");
  std::string missing = dir.file("no/such/folder/p.gpl");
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
    reset_store();
    fill_well_formed();
    std::vector<uint8_t> before = bytes();
    std::string path = dir.file(c.name);
    if (c.make)
      write_bytes(path,
                  std::vector<uint8_t>(c.content.begin(), c.content.end()));
    std::string log =
        stdout_of([&] { log_failure(import_palette(path).failed); });
    EXPECT_EQ(log, "importing " + path + "\n" + c.line + "\n") << c.name;
    EXPECT_EQ(bytes(), before) << c.name;
    EXPECT_EQ(undo_depth(), 0u) << c.name;
  }
  reset_store();
  EXPECT_EQ(stdout_of([&] { log_failure(import_palette(dir.path).failed); }),
            "importing " + dir.path + "\nimport failed: not a regular file\n");
}
