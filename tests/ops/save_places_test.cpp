// File/Save: each changed entry goes back to the file and offset it was
// read from (a raw palette, a ROM with its checksum fixed, a save state's
// colour memory), and nothing else of any file changes; what has no place
// is told. Places follow loads, imports, finds and undo.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"
#include "ops/exchange.h"
#include "ops/game_files.h"
#include "ops/palette_file.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <gtest/gtest.h>

namespace {

std::string text_of(const std::string &path) {
  std::vector<uint8_t> b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

void put_text(const std::string &path, const std::string &text) {
  write_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// An edit of entry e, as a slider or a paste makes it.
void edit(int e, uint16_t word) {
  stdout_of([&] {
    transaction step("edit");
    write_entry(e, word);
  });
}

std::string save() {
  return stdout_of([] { log_failure(save_to_places().failed); });
}

bool has(const std::string &log, const std::string &line) {
  return log.find(line + "\n") != std::string::npos;
}

} // namespace

TEST(save_to_places, writes_only_the_changed_entries_into_each_raw_file) {
  reset_operations();
  temp_folder dir;
  std::string level = dir.file("level.bin"), chars = dir.file("chars.bin");
  std::vector<uint8_t> level_bytes = pattern(96, 1),
                       char_bytes = pattern(32, 9);
  write_bytes(level, level_bytes);
  write_bytes(chars, char_bytes);
  stdout_of([&] {
    load_palette(level, level_offset);
    load_palette(chars, character_offset);
  });
  EXPECT_FALSE(can_save_to_places()) << "nothing changed yet";
  edit(20, 0x0246);
  edit(21, 0x0A4E);
  edit(40, 0x0E00);
  edit(3, 0x0002);
  ASSERT_TRUE(can_save_to_places());
  std::string log = save();
  EXPECT_TRUE(has(log, "saving the palette to " + level)) << log;
  EXPECT_TRUE(has(log, "saved " + level + " (entries 20 to 21, 40 to 40)"))
      << log;
  EXPECT_TRUE(has(log, "saved " + chars + " (entries 3 to 3)")) << log;
  EXPECT_LT(log.find("saved " + chars),
            log.find("saving the palette to " + level))
      << "one file after the other, in the order of their entries:\n"
      << log;
  level_bytes[2 * (20 - 16)] = 0x02, level_bytes[2 * (20 - 16) + 1] = 0x46;
  level_bytes[2 * (21 - 16)] = 0x0A, level_bytes[2 * (21 - 16) + 1] = 0x4E;
  level_bytes[2 * (40 - 16)] = 0x0E, level_bytes[2 * (40 - 16) + 1] = 0x00;
  char_bytes[6] = 0x00, char_bytes[7] = 0x02;
  EXPECT_EQ(read_bytes(level), level_bytes);
  EXPECT_EQ(read_bytes(chars), char_bytes);
  EXPECT_FALSE(unsaved_changes());
  EXPECT_FALSE(can_save_to_places());
}

TEST(save_to_places, a_rom_gets_its_checksum_and_a_state_its_colour_memory) {
  reset_operations();
  temp_folder dir;
  std::string rom = make_rom(0x20000, 5);
  place_words(rom, 0x8000, make_line(3));
  std::string rom_path = dir.file("game.bin");
  put_text(rom_path, rom);
  word_list colours;
  for (int e = 0; e < 64; e++)
    colours.push_back(static_cast<uint16_t>((e % 8) * 2));
  std::string state_path = dir.file("game.gs0");
  put_text(state_path, make_state(colours, ""));
  stdout_of([&] {
    open_save_state(state_path);
    open_rom_palette(rom_path, 0x8000, 1, 1); // line 1 from the ROM
  });
  EXPECT_EQ(entry_status_text(17), "entry 17: line 1, index 1, " +
                                       word_text(make_line(3)[1]) +
                                       ", from game.bin at $8002");
  EXPECT_EQ(entry_status_text(5), "entry 5: line 0, index 5, $000A, from "
                                  "game.gs0 at $A");
  edit(17, 0x0EEE);
  edit(5, 0x0C24);
  std::string log = save();
  std::string after = text_of(rom_path);
  ASSERT_EQ(after.size(), rom.size());
  EXPECT_EQ(after.substr(0x8002, 2), std::string("\x0E\xEE", 2));
  std::string want = rom;
  put_be(want, 0x8002, 0x0EEE);
  for (size_t i = 0; i < rom.size(); i++) {
    if (i != 0x18E && i != 0x18F) { // the checksum
      ASSERT_EQ(after[i], want[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(stored_checksum(after), computed_checksum(after));
  EXPECT_TRUE(has(log, "checksum " + checksum_text(stored_checksum(rom)) +
                           " -> " + checksum_text(stored_checksum(after))))
      << log;
  EXPECT_TRUE(has(log, "saved " + rom_path + " (entries 17 to 17)")) << log;

  std::string state = text_of(state_path);
  EXPECT_EQ(state.size(), 0x22478u);
  colours[5] = 0x0C24;
  EXPECT_EQ(state, make_state(colours, "")) << "entry 5, little-endian";
  EXPECT_TRUE(has(log, "saved " + state_path + " (entries 5 to 5)")) << log;
}

TEST(save_to_places, what_has_no_place_is_told_and_stays_unsaved) {
  reset_operations();
  temp_folder dir;
  std::string level = dir.file("level.bin"), gpl = dir.file("two.gpl");
  write_bytes(level, pattern(96, 1));
  put_text(gpl, "GIMP Palette\n0 0 0 black\n36 36 36 grey\n");
  stdout_of([&] { load_palette(level, level_offset); });
  select_entry(16);
  std::string imported = stdout_of([&] { import_palette(gpl); });
  EXPECT_TRUE(has(imported, "imported from " + gpl + ": no place to save back"))
      << imported;
  EXPECT_EQ(entry_status_text(17), "entry 17: line 1, index 1, $0222, not "
                                   "from a file");
  EXPECT_EQ(unplaced_changes(), "entries 16 to 17");
  edit(2, 0x0002);
  edit(30, 0x0004);
  std::string log = save();
  EXPECT_TRUE(has(log, "saved " + level + " (entries 30 to 30)")) << log;
  EXPECT_TRUE(has(log, "not saved: entries 2 to 2, 16 to 17 have no file to "
                       "go back to"))
      << log;
  EXPECT_TRUE(unsaved_changes());
  EXPECT_FALSE(can_save_to_places());
  // Undoing the import gives the entries their places back.
  stdout_of([] {
    undo_step(); // entry 30
    undo_step(); // entry 2
    undo_step(); // the import
  });
  EXPECT_EQ(place_path(entry_places[16]), level);
  EXPECT_EQ(entry_places[17].offset, 2u);
}

TEST(save_to_places, a_file_that_changed_length_is_refused_and_the_rest_saved) {
  reset_operations();
  temp_folder dir;
  std::string a = dir.file("a.bin"), b = dir.file("b.bin");
  write_bytes(a, pattern(32, 1));
  write_bytes(b, pattern(96, 5));
  stdout_of([&] {
    load_palette(a, character_offset);
    load_palette(b, level_offset);
  });
  write_bytes(a, pattern(4, 1)); // cut short by another program
  edit(10, 0x0EEE);
  edit(50, 0x0EEE);
  std::string log = save();
  EXPECT_TRUE(has(log, "saving failed: it has 4 bytes now: entry 10's word at "
                       "$14 is past its end"))
      << log;
  EXPECT_EQ(read_bytes(a), pattern(4, 1)) << "the short file as it was";
  EXPECT_TRUE(has(log, "saved " + b + " (entries 50 to 50)")) << log;
  EXPECT_TRUE(entry_unsaved(10));
  EXPECT_FALSE(entry_unsaved(50));
}

TEST(save_to_places, a_single_find_and_a_dialog_save_give_places) {
  reset_operations();
  temp_folder dir;
  std::string rom = make_rom(0x10000, 8);
  word_list line = make_line(4);
  place_words(rom, 0x4000, line);
  std::string path = dir.file("game.bin");
  put_text(path, rom);
  for (int i = 0; i < 16; i++)
    write_entry(32 + i, line[static_cast<size_t>(i)]);
  select_entry(40);
  stdout_of([&] { find_line_in_rom(path); });
  EXPECT_EQ(place_path(entry_places[40]), path);
  EXPECT_EQ(entry_places[40].offset, 0x4010u);
  EXPECT_EQ(entry_places[31].kind, place_kind::none);

  std::string saved = dir.file("saved.bin");
  stdout_of([&] { save_palette(saved, 0, level_offset); });
  EXPECT_EQ(place_path(entry_places[15]), saved);
  EXPECT_EQ(entry_places[15].offset, 30u);
  EXPECT_EQ(entry_places[15].kind, place_kind::raw);
}
