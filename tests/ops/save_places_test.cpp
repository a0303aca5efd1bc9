// File/Save: each changed entry goes back to the file and offset it was
// read from (a raw palette, a ROM with its checksum fixed, a save state's
// colour memory), and nothing else of any file changes; what has no place
// is told. Places follow loads, imports, finds and undo.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"
#include "io/lock_fault.h"
#include "ops/exchange.h"
#include "ops/game_files.h"
#include "ops/open_files.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// An edit of entry e, as a slider or a paste makes it.
void edit(int e, uint16_t word) {
  // The transaction makes each call one undo step of its own, which the tests that count
  // undo_step() calls rely on. What the edit prints is captured and dropped, so it stays out of
  // the logs they compare.
  stdout_of([&] {
    transaction step("edit");
    write_entry(e, word);
  });
}

// A refusal does not stop the test: log_failure() prints it into the same captured text as the
// success lines, so one returned string shows what was saved and what was not.
std::string save() {
  return stdout_of([] { log_failure(save_to_places().failed); });
}

// The added newline pins the end of the line but not its start: "(entries 3 to 3)" does not match
// a line that goes on after it, while text in front of the match goes unnoticed.
bool has(const std::string &log, const std::string &line) {
  return log.find(line + "\n") != std::string::npos;
}

} // namespace

// The two files split the palette: 32 bytes are the 16 words of entries 0 to 15, and 96 bytes are
// the 48 words of entries 16 to 63. Edits on both sides must each reach the right file at an
// offset counted from that file's own first entry.
TEST(save_to_places, writes_only_the_changed_entries_into_each_raw_file) {
  reset_operations();
  temp_folder dir;
  std::string level = dir.file("level.bin"), chars = dir.file("chars.bin");
  std::vector<uint8_t> level_bytes = pattern(96, 1),
                       char_bytes = pattern(32, 9);
  write_bytes(level, level_bytes);
  write_bytes(chars, char_bytes);
  // The level is loaded first although its entries come second, so the check on the order of the
  // log below can tell the order of entries from the order of loading.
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
  // Neighbouring changed entries are told as one run and a lone one as a run of itself, hence "20
  // to 21" but "40 to 40".
  EXPECT_TRUE(has(log, "saved " + level + " (entries 20 to 21, 40 to 40)"))
      << log;
  EXPECT_TRUE(has(log, "saved " + chars + " (entries 3 to 3)")) << log;
  EXPECT_LT(log.find("saved " + chars),
            log.find("saving the palette to " + level))
      << "one file after the other, in the order of their entries:\n"
      << log;
  // Entry 20 is word 20 - 16 = 4 of the level file, so bytes 8 and 9, high byte first: 0x0246
  // becomes 02 46.
  level_bytes[2 * (20 - 16)] = 0x02, level_bytes[2 * (20 - 16) + 1] = 0x46;
  level_bytes[2 * (21 - 16)] = 0x0A, level_bytes[2 * (21 - 16) + 1] = 0x4E;
  level_bytes[2 * (40 - 16)] = 0x0E, level_bytes[2 * (40 - 16) + 1] = 0x00;
  char_bytes[6] = 0x00, char_bytes[7] = 0x02;
  // The whole files are compared, so a byte written outside the edited words fails here too.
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
  write_text(rom_path, rom);
  // The colours run 0, 2, up to 14 and start again every 8 entries, so entry 5 holds 5 * 2 =
  // $000A, the word its status text shows below.
  word_list colours;
  for (int e = 0; e < 64; e++)
    colours.push_back(static_cast<uint16_t>((e % 8) * 2));
  std::string state_path = dir.file("game.gs0");
  write_text(state_path, make_state(colours, ""));
  // The order matters: the state brings 64 colours, and the ROM's line then takes entries 16 to 31
  // over. The other way round entry 17 would belong to the state.
  stdout_of([&] {
    open_save_state(state_path);
    open_rom_palette(rom_path, 0x8000, 1, 1); // line 1 from the ROM
  });
  // Entry 17 is the second word of the line at $8000, so its place is $8000 + 2.
  EXPECT_EQ(entry_status_text(17), "entry 17: line 1, index 1, " +
                                       word_text(make_line(3)[1]) +
                                       ", from game.bin at $8002");
  // Entry 5's place is 2 * 5 = $A bytes into the state's colours.
  EXPECT_EQ(entry_status_text(5), "entry 5: line 0, index 5, $000A, from "
                                  "game.gs0 at $A");
  edit(17, 0x0EEE);
  edit(5, 0x0C24);
  std::string log = save();
  std::string after = file_text(rom_path);
  // The sizes must agree before the loop below indexes both strings with one counter, so a
  // difference ends the test here.
  ASSERT_EQ(after.size(), rom.size());
  EXPECT_EQ(after.substr(0x8002, 2), std::string("\x0E\xEE", 2));
  std::string want = rom;
  put_be(want, 0x8002, 0x0EEE);
  for (size_t i = 0; i < rom.size(); i++) {
    // The save recomputes these two header bytes, so they may differ from the expected ROM; they
    // are checked on their own against the computed checksum after the loop.
    if (i != 0x18E && i != 0x18F) { // the checksum
      ASSERT_EQ(after[i], want[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(stored_checksum(after), computed_checksum(after));
  EXPECT_TRUE(has(log, "checksum " + checksum_text(stored_checksum(rom)) +
                           " -> " + checksum_text(stored_checksum(after))))
      << log;
  EXPECT_TRUE(has(log, "saved " + rom_path + " (entries 17 to 17)")) << log;

  std::string state = file_text(state_path);
  EXPECT_EQ(state.size(), 0x22478u);
  // The expected state is built again with one colour changed, so comparing whole files covers the
  // rest of the state as well. The ROM above stores its words high byte first; here 0x0C24 is
  // stored as 24 0C.
  colours[5] = 0x0C24;
  EXPECT_EQ(state, make_state(colours, "")) << "entry 5, little-endian";
  EXPECT_TRUE(has(log, "saved " + state_path + " (entries 5 to 5)")) << log;
}

TEST(save_to_places, what_has_no_place_is_told_and_stays_unsaved) {
  reset_operations();
  temp_folder dir;
  std::string level = dir.file("level.bin"), gpl = dir.file("two.gpl");
  write_bytes(level, pattern(96, 1));
  // A text palette holds red, green and blue numbers rather than colour words, so there are no
  // bytes an entry could go back to. The grey of 36 per channel becomes the word $0222.
  write_text(gpl, "GIMP Palette\n0 0 0 black\n36 36 36 grey\n");
  stdout_of([&] { load_palette(level, level_offset); });
  // The import starts at the selected entry, so its two colours replace entries 16 and 17 and take
  // away the places the level gave them.
  select_entry(16);
  std::string imported = stdout_of([&] { import_palette(gpl); });
  EXPECT_TRUE(has(imported, "imported from " + gpl + ": no place to save back"))
      << imported;
  EXPECT_EQ(entry_status_text(17), "entry 17: line 1, index 1, $0222, not "
                                   "from a file");
  EXPECT_EQ(unplaced_changes(), "entries 16 to 17");
  // Entry 2 lies before the level's first entry, 16, and so never got a place, while entry 30 has
  // one. The save has to write the one and report the other.
  edit(2, 0x0002);
  edit(30, 0x0004);
  std::string log = save();
  EXPECT_TRUE(has(log, "saved " + level + " (entries 30 to 30)")) << log;
  EXPECT_TRUE(has(log, "not saved: entries 2 to 2, 16 to 17 have no file to "
                       "go back to"))
      << log;
  // The two answers differ on purpose: changes remain, but none of them has a file, so another
  // File/Save would have nothing to write.
  EXPECT_TRUE(unsaved_changes());
  EXPECT_FALSE(can_save_to_places());
  // Undoing the import gives the entries their places back.
  stdout_of([] {
    // Steps come back newest first. The save in between added no step of its own, so the third
    // undo reaches the import.
    undo_step(); // entry 30
    undo_step(); // entry 2
    undo_step(); // the import
  });
  EXPECT_EQ(place_path(entry_places[16]), level);
  // Entry 17 is the level's second word again, (17 - 16) * 2 = 2.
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
  // Entry 10's word was read from byte 2 * 10 = $14, which the file, now 4 bytes long, no longer
  // has. Entry 50 belongs to the other file and must not suffer for it.
  edit(10, 0x0EEE);
  edit(50, 0x0EEE);
  std::string log = save();
  EXPECT_TRUE(has(log, "saving failed: it has 4 bytes now: entry 10's word at "
                       "$14 is past its end"))
      << log;
  // The refusal comes before any write: the file is neither padded out to reach $14 nor cut.
  EXPECT_EQ(read_bytes(a), pattern(4, 1)) << "the short file as it was";
  EXPECT_TRUE(has(log, "saved " + b + " (entries 50 to 50)")) << log;
  EXPECT_TRUE(entry_unsaved(10));
  EXPECT_FALSE(entry_unsaved(50));
}

// A lock that fails for another reason than a file system without locks
// refuses the save, File/Save's and Save back's alike; "not supported"
// lets it go on without the lock.
TEST(save_to_places, a_lock_that_fails_refuses_the_save) {
  reset_operations();
  temp_folder dir;
  std::string level = dir.file("level.bin");
  write_bytes(level, pattern(96, 1));
  std::string rom = make_rom(0x10000, 8);
  place_words(rom, 0x4000, make_line(4));
  std::string rom_path = dir.file("game.bin");
  write_text(rom_path, rom);
  // The level covers entries 16 to 63 and the ROM's line entries 0 to 15, so the two edits below
  // give each file one change and each must ask for its own lock.
  stdout_of([&] {
    load_palette(level, level_offset);
    open_rom_palette(rom_path, 0x4000, 0, 1);
  });
  edit(20, 0x0246);
  edit(3, 0x0EEE);
  std::string log;
  {
    // The failure lasts as long as this object, so the braces decide which saves meet it.
    lock_failing_with failing(EIO);
    log = save();
    EXPECT_TRUE(has(log, "saving failed: cannot lock " + level + ": " +
                             std::strerror(EIO)))
        << log;
    EXPECT_TRUE(has(log, "saving failed: cannot lock " + rom_path + ": " +
                             std::strerror(EIO)))
        << log;
    // The whole log is compared, not one line of it: Save back goes to the ROM alone here and must
    // print nothing before the refusal.
    log = stdout_of([] { log_failure(save_back().failed); });
    EXPECT_EQ(log, "saving failed: cannot lock " + rom_path + ": " +
                       std::strerror(EIO) + "\n");
  }
  EXPECT_EQ(read_bytes(level), pattern(96, 1)) << "nothing written";
  EXPECT_EQ(file_text(rom_path), rom) << "nothing written";
  EXPECT_TRUE(entry_unsaved(20));
  EXPECT_TRUE(entry_unsaved(3));
  {
    // The edits are not made again: they survived the refused saves, and this save writes them.
    lock_failing_with failing(ENOTSUP);
    log = save();
  }
  EXPECT_TRUE(has(log, "saved " + level + " (entries 20 to 20)")) << log;
  EXPECT_TRUE(has(log, "saved " + rom_path + " (entries 3 to 3)")) << log;
  EXPECT_FALSE(unsaved_changes());
}

// Entries whose places are the same bytes of one file: one read-modify-
// write of the file, and where their words differ neither is written.
TEST(save_to_places, entries_that_claim_the_same_bytes_with_different_words) {
  reset_operations();
  temp_folder dir;
  std::string a = dir.file("a.bin"), set = dir.file("twice.palset");
  // Eight bytes are four words, and both lines of the set start at byte 0, so entry 8 + k shares
  // bytes 2k and 2k + 1 with entry k.
  write_bytes(a, pattern(8, 1));
  write_text(set, "a.bin at 0 count 4\na.bin at 8 count 4\n");
  stdout_of([&] { open_path(set); });
  ASSERT_EQ(place_path(entry_places[8]), a);
  edit(0, 0x0E00);
  edit(1, 0x0E00);
  edit(8, 0x000E);
  edit(9, 0x000E);
  edit(2, 0x0222); // the same word at the same bytes: fine
  edit(10, 0x0222);
  edit(3, 0x0444); // its bytes are its own
  std::string log = save();
  EXPECT_TRUE(has(log, "not saved: entries 0 and 8 claim the same bytes of " +
                           a + " with different words"))
      << log;
  EXPECT_TRUE(has(log, "not saved: entries 1 and 9 claim the same bytes of " +
                           a + " with different words"))
      << log;
  EXPECT_TRUE(has(log, "saved " + a + " (entries 2 to 3, 10 to 10)")) << log;
  // The first and the last match are the same position, so the message appears once although two
  // runs of entries go into the file.
  EXPECT_EQ(log.find("saving the palette"), log.rfind("saving the palette"))
      << "one read-modify-write:\n"
      << log;
  std::vector<uint8_t> want = pattern(8, 1);
  // Entries 2 and 10 agree on bytes 4 and 5. Bytes 6 and 7 take entry 3's word although entry 11
  // was read from there too: entry 11 is unchanged, so it makes no clash.
  want[4] = 0x02, want[5] = 0x22, want[6] = 0x04, want[7] = 0x44;
  EXPECT_EQ(read_bytes(a), want) << "the clashing words are not written";
  for (int e : {0, 1, 8, 9})
    EXPECT_TRUE(entry_unsaved(e)) << e;
  for (int e : {2, 3, 10})
    EXPECT_FALSE(entry_unsaved(e)) << e;
  EXPECT_TRUE(unsaved_changes()) << "the quit question still asks";
  // Nothing left but the clash: the file is not touched at all.
  log = save();
  EXPECT_EQ(log.find("saving the palette"), std::string::npos) << log;
  EXPECT_EQ(read_bytes(a), want);
}

TEST(save_to_places, a_file_named_two_ways_is_one_file) {
  reset_operations();
  temp_folder dir;
  // The folder must exist, since the system looks up "sub" before it follows the ".." out of it.
  std::filesystem::create_directories(dir.file("sub"));
  std::string a = dir.file("a.bin"), other = dir.file("sub/../a.bin");
  write_bytes(a, pattern(32, 1));
  stdout_of([&] {
    load_palette(a, character_offset);
    select_entry(32);
    import_palette(other);
  });
  // The place keeps the path as it was given, so the two paths differ as text and comparing
  // strings would take them for two files.
  ASSERT_EQ(place_path(entry_places[32]), other);
  edit(0, 0x0E00);
  edit(32, 0x000E);
  edit(1, 0x0222);
  edit(33, 0x0222);
  std::string log = save();
  // Both loads start at byte 0, so entries 0 and 32 meet at bytes 0 and 1. The message names the
  // file by the first entry's path.
  EXPECT_TRUE(has(log, "not saved: entries 0 and 32 claim the same bytes of " +
                           a + " with different words"))
      << log;
  EXPECT_TRUE(has(log, "saved " + a + " (entries 1 to 1, 33 to 33)")) << log;
  EXPECT_EQ(log.find("saving the palette to " + other), std::string::npos)
      << log;
  std::vector<uint8_t> want = pattern(32, 1);
  want[2] = 0x02, want[3] = 0x22;
  EXPECT_EQ(read_bytes(a), want);
}

TEST(save_to_places, a_single_find_and_a_dialog_save_give_places) {
  reset_operations();
  temp_folder dir;
  std::string rom = make_rom(0x10000, 8);
  word_list line = make_line(4);
  place_words(rom, 0x4000, line);
  std::string path = dir.file("game.bin");
  write_text(path, rom);
  // Entries 32 to 47 get the ROM's words by hand, so they have no place yet; the find has to
  // supply it.
  for (int i = 0; i < 16; i++)
    write_entry(32 + i, line[static_cast<size_t>(i)]);
  select_entry(40);
  stdout_of([&] { find_line_in_rom(path); });
  EXPECT_EQ(place_path(entry_places[40]), path);
  // Entry 40 is word 40 - 32 = 8 of the line found at $4000, so its place is $4000 + 16 = $4010.
  // Entry 31, just before the line, gets nothing.
  EXPECT_EQ(entry_places[40].offset, 0x4010u);
  EXPECT_EQ(entry_places[31].kind, place_kind::none);

  std::string saved = dir.file("saved.bin");
  stdout_of([&] { save_palette(saved, 0, level_offset); });
  EXPECT_EQ(place_path(entry_places[15]), saved);
  // The saved file starts with entry 0, so entry 15's word is at byte 2 * 15 = 30.
  EXPECT_EQ(entry_places[15].offset, 30u);
  EXPECT_EQ(entry_places[15].kind, place_kind::raw);
}

TEST(save_to_places, a_colour_cycle_file_goes_to_the_selected_entry_and_back) {
  reset_operations();
  temp_folder dir;
  std::string cycle = dir.file("cycle.bin");
  write_bytes(cycle, {0x0E, 0x00, 0x00, 0xE0, 0x00, 0x0E, 0x02, 0x22});
  // Four words are less than a line of 16, so opening the file fills from the selected entry, here
  // 37 to 40.
  select_entry(37);
  std::string log = stdout_of([&] { open_path(cycle); });
  // Searching backwards from position 0 can match there alone, so this asks whether the log starts
  // with the line.
  EXPECT_EQ(log.rfind("importing " + cycle + "\n", 0), 0u) << log;
  EXPECT_TRUE(has(log, "pasted 4 entries from entry 37")) << log;
  EXPECT_EQ(word_of(palette_data + 2 * 37), 0x0E00);
  EXPECT_EQ(word_of(palette_data + 2 * 40), 0x0222);
  EXPECT_EQ(word_of(palette_data + 2 * 0), 0x0000) << "entry 0 untouched";
  EXPECT_EQ(entry_status_text(39),
            "entry 39: line 2, index 7, $000E, from cycle.bin at $4");
  EXPECT_EQ(entry_places[41].kind, place_kind::none);
  edit(38, 0x0246);
  log = save();
  EXPECT_TRUE(has(log, "saved " + cycle + " (entries 38 to 38)")) << log;
  EXPECT_EQ(read_bytes(cycle), (std::vector<uint8_t>{0x0E, 0x00, 0x02, 0x46,
                                                     0x00, 0x0E, 0x02, 0x22}));
  // A line's worth or more keeps the rule of the File menu: from entry 0.
  std::string line = dir.file("line.bin");
  // 32 bytes are a full line of 16, so the file goes to entry 0 although entry 37 is still
  // selected. The pattern's first byte is its second argument, 3.
  write_bytes(line, pattern(32, 3));
  stdout_of([&] { open_path(line); });
  EXPECT_EQ(palette_data[0], 3);
  EXPECT_EQ(place_path(entry_places[0]), line);
}

namespace {

// A set of a level palette, a colour cycle and a ROM's line, all with
// spaces in their names, and a line that cannot open.
struct set_fixture {
  temp_folder dir;
  std::string level, cycle, rom_path, set;
  std::string rom;
  set_fixture() {
    std::filesystem::create_directories(dir.file("art files"));
    level = dir.file("art files/Green Hill Zone.bin");
    cycle = dir.file("art files/GHZ water cycle.bin");
    rom_path = dir.file("my game.bin");
    set = dir.file("Green Hill.palset");
    write_bytes(level, pattern(96, 1));
    // Six different words, so reading from a wrong offset shows up as a wrong colour.
    write_bytes(cycle, {0x00, 0x02, 0x00, 0x04, 0x00, 0x06, 0x00, 0x08, 0x00,
                        0x0A, 0x00, 0x0C});
    rom = make_rom(0x10000, 2);
    place_words(rom, 0x8000, make_line(6));
    write_text(rom_path, rom);
    write_text(set,
               "# Green Hill Zone\n"
               "\"art files/Green Hill Zone.bin\" at 16\n"
               "\"art files/GHZ water cycle.bin\" at 37 offset $2 count 4\n"
               "missing.bin at 0\n"
               "\"my game.bin\" at 48 offset $8000\n");
  }
};

} // namespace

TEST(palette_sets, open_as_one_step_with_places_and_save_back) {
  reset_operations();
  set_fixture f;
  size_t depth = undo_depth();
  std::string log = stdout_of([&] { log_failure(open_path(f.set).failed); });
  EXPECT_TRUE(has(log, "palette set " + f.set +
                           " line 4: missing.bin: cannot read the file (No "
                           "such file or directory)"))
      << log;
  EXPECT_TRUE(has(log, "opened palette set " + f.set + " (3 files)")) << log;
  EXPECT_EQ(undo_depth(), depth + 1) << "one undo step";
  EXPECT_EQ(word_of(palette_data + 2 * 16), 0x0104) << "level from entry 16";
  // Offset $2 skips the cycle's first word, so entry 37 gets the second, 0x0004, and entry 40 the
  // fifth, 0x000A.
  EXPECT_EQ(word_of(palette_data + 2 * 37), 0x0004) << "the cycle at $2";
  EXPECT_EQ(word_of(palette_data + 2 * 40), 0x000A);
  EXPECT_EQ(word_of(palette_data + 2 * 48), make_line(6)[0]) << "the ROM";
  EXPECT_EQ(entry_status_text(38),
            "entry 38: line 2, index 6, $0006, from GHZ water cycle.bin at $4");
  EXPECT_EQ(entry_status_text(49).substr(entry_status_text(49).find("from")),
            "from my game.bin at $8002");
  EXPECT_FALSE(unsaved_changes());

  // Entry 38 was first filled by the level, but its place is now the cycle's: 2 + 2 * (38 - 37) =
  // byte 4. Entry 50 goes to $8000 + 2 * 2 = $8004 in the ROM.
  edit(38, 0x0EEE);
  edit(50, 0x0222);
  log = save();
  std::vector<uint8_t> cycle = read_bytes(f.cycle);
  ASSERT_EQ(cycle.size(), 12u) << "the cycle keeps its length";
  EXPECT_EQ(cycle[4], 0x0E);
  EXPECT_EQ(cycle[5], 0xEE);
  std::string rom = file_text(f.rom_path);
  EXPECT_EQ(rom.substr(0x8004, 2), std::string("\x02\x22", 2));
  EXPECT_EQ(stored_checksum(rom), computed_checksum(rom));
  EXPECT_EQ(read_bytes(f.level), pattern(96, 1)) << "nothing changed there";

  // Undo takes the whole set back, places too.
  stdout_of([] {
    // Three steps: the edit of entry 50, that of entry 38, and the set as a whole.
    undo_step();
    undo_step();
    undo_step();
  });
  EXPECT_EQ(entry_places[37].kind, place_kind::none);
  EXPECT_EQ(word_of(palette_data + 2 * 16), 0);
}

TEST(palette_sets, the_places_saved_as_a_set_open_again_alike) {
  reset_operations();
  set_fixture f;
  stdout_of([&] { open_path(f.set); });
  // A copy is needed because reset_operations() clears the places before the saved set is opened.
  entry_place before[palette_entries];
  std::copy(entry_places, entry_places + palette_entries, before);
  std::string again = f.dir.file("again.palset");
  std::string log =
      stdout_of([&] { log_failure(save_palette_set(again).failed); });
  // The level's entries on both sides of the cycle are a line each.
  EXPECT_TRUE(has(log, "saved palette set " + again + " (4 lines)")) << log;
  EXPECT_TRUE(has(log, "not in the set: entries 0 to 15 have no file to go "
                       "back to"))
      << log;
  std::string text = file_text(again);
  // The cycle starts at entry 37, so the level's first run is 37 - 16 = 21 entries; its second is
  // 41 to 47.
  EXPECT_NE(text.find("\"art files/Green Hill Zone.bin\" at 16 offset $0 "
                      "count 21\n"),
            std::string::npos)
      << text;
  reset_operations();
  log = stdout_of([&] { open_path(again); });
  // The count is of lines opened, not of different files: the level is named twice, so three files
  // give 4.
  EXPECT_TRUE(has(log, "opened palette set " + again + " (4 files)")) << log;
  for (int e = 0; e < palette_entries; e++) {
    EXPECT_EQ(entry_places[e].kind, before[e].kind) << e;
    EXPECT_EQ(place_path(entry_places[e]), place_path(before[e])) << e;
    EXPECT_EQ(entry_places[e].offset, before[e].offset) << e;
  }
  reset_operations();
  log = stdout_of([&] { log_failure(save_palette_set(again).failed); });
  EXPECT_TRUE(has(log, "palette set failed: no entry has a file to go back to"))
      << log;
}

// A set holds no colour words: a line that names one (itself, by any
// name, or another) is refused on its line, and File/Save writes into no
// set, however its entries came from it.
TEST(palette_sets, a_line_that_names_a_set_is_refused_and_no_set_is_written) {
  reset_operations();
  temp_folder dir;
  std::string a = dir.file("a.bin"), set = dir.file("s.palset"),
              other = dir.file("other.palset");
  write_bytes(a, pattern(32, 1));
  const std::string text = "s.palset at 0\n"
                           "other.palset at 16\n"
                           "OTHER.PALSET at 16\n"
                           "self at 16\n"
                           "a.bin at 32\n";
  write_text(set, text);
  // A second name for the set's own file, without the .palset ending, so the name alone cannot
  // give it away.
  std::filesystem::create_hard_link(std::filesystem::u8path(set),
                                    std::filesystem::u8path(dir.file("self")));
  write_text(other, "a.bin at 32 count 1\n");
  std::string log = stdout_of([&] { open_path(set); });
  const char *lines[] = {"1: s.palset", "2: other.palset", "3: OTHER.PALSET",
                         "4: self"};
  for (const char *line : lines)
    EXPECT_TRUE(has(log, "palette set " + set + " line " + line +
                             " is a palette set, not a raw palette, a ROM or "
                             "a save state"))
        << log;
  EXPECT_TRUE(has(log, "opened palette set " + set + " (1 file)")) << log;
  // The four refused lines aimed at entries 0 and 16, so no place may appear in the first 32
  // entries.
  for (int e = 0; e < 32; e++)
    EXPECT_EQ(entry_places[e].kind, place_kind::none) << e;
  edit(0, 0x0EEE);
  edit(32, 0x0EEE);
  log = save();
  EXPECT_TRUE(has(log, "saved " + a + " (entries 32 to 32)")) << log;
  EXPECT_EQ(file_text(set), text);

  // The File menu reads any file's bytes, a set's too; File/Save does not
  // write them back.
  stdout_of([&] { load_palette(other, character_offset); });
  ASSERT_EQ(place_path(entry_places[0]), other);
  // Entry 0 came from the first two characters of the set's text, so a save that wrote it back
  // would damage the set.
  edit(0, 0x0222);
  log = save();
  EXPECT_TRUE(has(log, "saving failed: " + other +
                           " is a palette set: File/Save writes no colour "
                           "words into it"))
      << log;
  EXPECT_EQ(file_text(other), "a.bin at 32 count 1\n");
  EXPECT_TRUE(entry_unsaved(0));
}

// A ROM does not say where its palette ends: a line without a count fills
// to the end of its entry's line of 16, not 16 entries on.
TEST(palette_sets, a_rom_line_without_a_count_fills_to_the_end_of_its_line) {
  reset_operations();
  temp_folder dir;
  std::string rom = make_rom(0x10000, 3);
  const word_list words = make_line(5);
  place_words(rom, 0x23A0, words);
  // More colours follow directly, as $23A0 + 32 = $23C0, so nothing in the ROM's bytes marks where
  // the first line stops.
  place_words(rom, 0x23C0, make_line(6));
  write_text(dir.file("game.bin"), rom);
  std::string set = dir.file("game.palset");
  write_text(set, "game.bin at 20 offset $23A0\n");
  std::string log = stdout_of([&] { open_path(set); });
  EXPECT_TRUE(has(log, "opened palette set " + set + " (1 file)")) << log;
  // Starting at entry 20 leaves 32 - 20 = 12 entries in the line, the last one read from $23A0 +
  // 22 = $23B6.
  for (int e = 20; e < 32; e++) {
    EXPECT_EQ(word_of(palette_data + 2 * e), words[static_cast<size_t>(e - 20)])
        << e;
    EXPECT_EQ(entry_places[e].offset,
              0x23A0u + 2 * static_cast<unsigned>(e - 20))
        << e;
  }
  // Entries 32 to 35 are the ones a fill of 16 from entry 20 would have reached; entry 19 guards
  // the other end.
  for (int e : {19, 32, 33, 34, 35}) {
    EXPECT_EQ(entry_places[e].kind, place_kind::none) << e;
    EXPECT_EQ(word_of(palette_data + 2 * e), 0) << e;
  }
}

// A set of many lines that cannot be read tells the first 200 as they
// come, then how many more there were; the lines that open still open.
TEST(palette_sets, past_200_problems_only_their_count_is_told) {
  reset_operations();
  temp_folder dir;
  write_bytes(dir.file("a.bin"), pattern(32, 1));
  std::string text;
  for (int i = 0; i < 150; i++)
    text += "junk\n";
  text += "a.bin at 0\n";
  for (int i = 0; i < 150; i++)
    text += "missing.bin at 16\n";
  std::string set = dir.file("junk.palset");
  write_text(set, text);
  std::string log = stdout_of([&] { open_path(set); });
  const std::string told = "palette set " + set + " line ";
  size_t lines = 0, last = 0;
  // The closing summary has no "line " after the set's name, so it is not counted, and `last` ends
  // at the last problem told one by one.
  for (size_t at = log.find(told); at != std::string::npos;
       at = log.find(told, at + 1)) {
    lines++;
    last = at;
  }
  EXPECT_EQ(lines, 200u) << log;
  EXPECT_EQ(log.compare(last, told.size() + 4, told + "201:"), 0)
      << "the 200th told is line 201, the 50th missing file";
  // The two lines are matched as one piece, which also fixes their order: the count of the rest
  // comes right before the closing line.
  EXPECT_TRUE(has(log, "palette set " + set +
                           ": 100 more lines could not be read\nopened "
                           "palette set " +
                           set + " (1 file)"))
      << log.substr(last);
  EXPECT_EQ(word_of(palette_data), word_of(pattern(32, 1).data()));
}

TEST(save_to_places, an_import_of_a_raw_file_keeps_it_as_the_place) {
  reset_operations();
  temp_folder dir;
  std::string raw = dir.file("cycle.bin");
  write_bytes(raw, {0x0E, 0x00, 0x00, 0xE0});
  select_entry(60);
  std::string log = stdout_of([&] { log_failure(import_palette(raw).failed); });
  EXPECT_TRUE(has(log, "pasted 2 entries from entry 60")) << log;
  EXPECT_EQ(log.find("no place to save back"), std::string::npos) << log;
  EXPECT_EQ(entry_status_text(61),
            "entry 61: line 3, index 13, $00E0, from cycle.bin at $2");
  EXPECT_FALSE(unsaved_changes()) << "the entries are what the file holds";
}
