// The editor's ROM and save-state operations without a window: lines read
// from a ROM as one undo step, a save state's colours and tiles, the search
// for the selected line, and Save back writing exactly the palette's bytes
// (and a ROM's checksum) where they came from.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"
#include "ops/art.h"
#include "ops/editing.h"
#include "ops/game_files.h"
#include "ops/open_files.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

namespace {

word_list entries(int first, int end) {
  word_list w;
  for (int e = first; e < end; e++)
    w.push_back(word_of(palette_data + 2 * e));
  return w;
}

void start() {
  reset_operations();
}

} // namespace

TEST(game_files_in_the_editor, lines_from_a_rom_and_back_with_the_checksum) {
  start();
  temp_folder dir;
  std::string rom = make_rom(0x20000, 21);
  word_list a = make_line(1), b = make_line(2);
  place_words(rom, 0x8000, a);
  place_words(rom, 0x8020, b);
  std::string path = dir.file("game.bin");
  write_text(path, rom);

  outcome r;
  std::string log =
      stdout_of([&] { r = open_rom_palette(path, 0x8000, 2, 2); });
  EXPECT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
  EXPECT_EQ(log.rfind("opened " + path + " at $8000: lines 2 to 3\n", 0), 0u)
      << log;
  EXPECT_EQ(entries(32, 48), a);
  EXPECT_EQ(entries(48, 64), b);
  EXPECT_EQ(undo_depth(), 1u);
  EXPECT_FALSE(unsaved_changes()); // as the ROM holds them
  ASSERT_TRUE(can_save_back());

  // An edit, then Save back: the two bytes of entry 33 and the checksum.
  palette_data[2 * 33 + 1] = 0x0E;
  EXPECT_TRUE(unsaved_changes());
  log = stdout_of([&] { r = save_back(); });
  std::string want = rom;
  want[0x8000 + 2 * 1 + 1] = 0x0E;
  uint16_t old_sum = stored_checksum(rom);
  uint16_t new_sum = sum_words(want, want.size() - 1);
  put_be(want, 0x18E, new_sum);
  EXPECT_TRUE(file_text(path) == want);
  EXPECT_EQ(log, "saved lines 2 to 3 into " + path + " at $8000; checksum " +
                     checksum_text(old_sum) + " -> " + checksum_text(new_sum) +
                     "\n");
  EXPECT_FALSE(unsaved_changes()); // Save back counts as a save

  // Places that are refused change nothing.
  std::string smd(512 + 16384, '\0');
  smd[8] = '\xAA';
  smd[9] = '\xBB';
  write_text(dir.file("game.smd"), smd);
  struct {
    std::string path;
    size_t offset;
    int first, lines;
    std::string line;
  } refused[] = {
      {path, 0x8001, 0, 1,
       "refused: offset $8001 in a file of $20000 bytes: the offset must be "
       "even"},
      {path, 0x100, 0, 1,
       "refused: offset $100 in a file of $20000 bytes: below $200 lie the "
       "vectors and the header, not a palette"},
      {dir.file("game.smd"), 0x200, 0, 1,
       "refused: interleaved ROM: convert it to a plain binary first"},
      {path, 0x8000, 3, 2,
       "refused: lines 3 to 4 are not lines of the palette"},
  };
  for (const auto &c : refused) {
    std::vector<uint8_t> before(palette_data, palette_data + palette_bytes);
    r = open_rom_palette(c.path, c.offset, c.first, c.lines);
    EXPECT_EQ(failure_line(r.failed), c.line);
    EXPECT_EQ(std::vector<uint8_t>(palette_data, palette_data + palette_bytes),
              before);
  }
  EXPECT_EQ(save_back_place.path, path);
}

TEST(game_files_in_the_editor, a_save_state_gives_its_colours_and_tiles) {
  start();
  temp_folder dir;
  word_list colours;
  for (int i = 0; i < 4; i++) {
    word_list line = make_line(static_cast<unsigned>(i + 3));
    colours.insert(colours.end(), line.begin(), line.end());
  }
  std::string video(0x10000, '\0');
  video[0] = 0x12;
  std::string state = make_state(colours, video);
  // Found by its signature whatever its name, as a drop or the command
  // line opens it.
  std::string path = dir.file("level1.bin");
  write_text(path, state);
  outcome r;
  std::string log = stdout_of([&] { r = open_path(path); });
  EXPECT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
  EXPECT_EQ(entries(0, 64), colours);
  EXPECT_EQ(log.rfind("opened save state " + path + "\n", 0), 0u) << log;
  EXPECT_NE(log.find("art: " + path + ", 2048 tiles (save state)\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(r.changed.art);
  EXPECT_EQ(shown_art.art.tiles, 2048u);
  EXPECT_EQ(shown_art.art.pixels[0], 1);
  EXPECT_EQ(shown_art.art.pixels[1], 2);
  EXPECT_EQ(undo_depth(), 1u);

  // A changed entry goes back little-endian, and only its two bytes.
  palette_data[2 * 5] = 0x0A;
  palette_data[2 * 5 + 1] = 0x42;
  log = stdout_of([&] { r = save_back(); });
  EXPECT_EQ(log, "saved palette into save state " + path + "\n");
  std::string want = state;
  want[0x112 + 10] = 0x42;
  want[0x113 + 10] = 0x0A;
  EXPECT_TRUE(file_text(path) == want);

  write_text(dir.file("short.gs0"), state.substr(0, 1000));
  r = open_save_state(dir.file("short.gs0"));
  EXPECT_EQ(failure_line(r.failed),
            "refused: not a save state: 1000 bytes, fewer than the 140408 of "
            "a GST state");
}

TEST(game_files_in_the_editor, the_selected_line_is_looked_for_in_a_rom) {
  start();
  temp_folder dir;
  std::string rom = make_rom(0x40000, 31);
  word_list once = make_line(7), twice = make_line(8);
  place_words(rom, 0x1A2C0, once);
  place_words(rom, 0x10000, twice);
  place_words(rom, 0x30000, twice);
  std::string path = dir.file("game.md");
  write_text(path, rom);

  stdout_of([&] {
    write_range(32, reinterpret_cast<const uint8_t *>(be_bytes(once).data()),
                32);
    write_range(64, reinterpret_cast<const uint8_t *>(be_bytes(twice).data()),
                32);
    select_entry(20); // line 1
  });
  outcome r;
  std::string log = stdout_of([&] { r = find_line_in_rom(path); });
  EXPECT_EQ(log, "line 1 found at $1A2C0 in " + path + "\n");
  EXPECT_TRUE(save_back_place.set);
  EXPECT_EQ(save_back_place.offset, 0x1A2C0u);
  EXPECT_EQ(save_back_place.first_line, 1);
  EXPECT_EQ(save_back_place.lines, 1);

  save_back_place = game_place();
  stdout_of([] { select_entry(40); }); // line 2, twice in the ROM
  log = stdout_of([&] { r = find_line_in_rom(path); });
  EXPECT_EQ(log, "line 2 found at $10000 in " + path +
                     "\nline 2 found at $30000 in " + path + "\n");
  EXPECT_FALSE(save_back_place.set);   // nothing chosen
  stdout_of([] { select_entry(60); }); // line 3: all zeros
  r = find_line_in_rom(path);
  EXPECT_EQ(failure_line(r.failed),
            "refused: line 3 is all zeros: it would be found everywhere");
  palette_data[2 * 60] = 0x02;
  log = stdout_of([&] { r = find_line_in_rom(path); });
  EXPECT_EQ(log, "line 3 not found in " + path + "\n");
}

// A file too short for a console header is a ROM without one: its lines
// open and go back, with the warning, and nothing ends the program.
TEST(game_files_in_the_editor,
     a_file_shorter_than_a_header_is_a_headerless_rom) {
  start();
  temp_folder dir;
  std::string path = dir.file("tiny.bin");
  std::string tiny(200, '\x11');
  const word_list line = make_line(7);
  for (size_t i = 0; i < line.size(); i++) // no header: no checksum to fix
    put_be(tiny, 0x20 + 2 * i, line[i]);
  write_text(path, tiny);
  outcome r;
  stdout_of([&] { r = open_rom_palette(path, 0x20, 0, 1); });
  EXPECT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
  EXPECT_EQ(entries(0, 16), make_line(7));
  stdout_of([] { select_entry(3); });
  palette_data[2 * 3 + 1] = 0x2E;
  std::string log = stdout_of([&] { r = save_back(); });
  EXPECT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
  EXPECT_EQ(log, "saved lines 0 to 0 into " + path +
                     " at $20\nwarning: no console header: checksum left as "
                     "it is\n");
  EXPECT_EQ(file_text(path)[0x20 + 7], '\x2E');
  EXPECT_EQ(file_text(path).size(), 200u);
}

// The one rule of save states: a ROM with a console header is a ROM, even
// when it begins with GST; a .gs0 too short is refused as a save state.
TEST(game_files_in_the_editor, a_file_is_a_save_state_by_one_rule) {
  start();
  temp_folder dir;
  std::string rom = make_rom(0x4000, 2);
  rom.replace(0, 3, "GST");
  std::string rom_path = dir.file("gst.bin");
  write_text(rom_path, rom);
  outcome r;
  stdout_of([&] { r = open_save_state(rom_path); });
  EXPECT_EQ(failure_line(r.failed),
            "refused: not a save state: it is a ROM with a console header");
  std::string state = make_state(word_list(64, 0x0444), "");
  std::string short_path = dir.file("short.gs0");
  write_text(short_path, state.substr(0, 1000));
  std::string log = stdout_of([&] { r = open_path(short_path); });
  EXPECT_EQ(failure_line(r.failed),
            "refused: not a save state: 1000 bytes, fewer than the 140408 of "
            "a GST state");
  EXPECT_EQ(entries(0, 64), word_list(64, 0)); // nothing opened
}
