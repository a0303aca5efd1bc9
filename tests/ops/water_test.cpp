// Water in the editor's operations: a save state of a game named in the
// screen window opens the game's dry and water palettes from its RAM, each
// entry with its place there, so that File/Save writes a changed word back
// into the RAM and nothing else; the screen knows the game's water line; a
// state without the game's buffers is told so and its colour memory opens
// as before; the cycles play on from the state's own timer and frame.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/emulator_state_fixture.h"
#include "game/scenes.h"
#include "game/water_fixture.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "ops/game_files.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "ops/screen.h"
#include "ops/water.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"
#include "palette/water.h"

#include <gtest/gtest.h>

namespace {

bool has(const std::string &log, const std::string &line) {
  return log.find(line + "\n") != std::string::npos;
}

uint16_t word(int e) {
  return word_of(palette_data + 2 * e);
}

uint16_t ram_word(const std::vector<uint8_t> &state, uint32_t at) {
  return static_cast<uint16_t>(state[state_ram_at + at] << 8 |
                               state[state_ram_at + at + 1]);
}

class water_test : public testing::Test {
protected:
  void SetUp() override { reset_operations(); }
  void TearDown() override { reset_operations(); }
};

} // namespace

TEST_F(water_test, a_named_games_state_opens_its_dry_and_water_palettes) {
  temp_folder dir;
  std::string state = scene_state(scenes::planes(), 0x200);
  game_ram_palettes p = distinct_palettes(150);
  put_game_palettes(state, sonic_game::sonic_2, p);
  std::string path = dir.file("cpz.gs0");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  std::string log = stdout_of([] { name_screen_game(sonic_game::sonic_2); });
  EXPECT_TRUE(has(log, "screen: Sonic 2")) << log;
  log = stdout_of([&] { log_failure(open_save_state(path).failed); });
  ASSERT_TRUE(water_palette_open());
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(shown_screen.first_water_row, 151);
  for (int e = 0; e < 64; e++) {
    ASSERT_EQ(word(e), p.dry[e]);
    ASSERT_EQ(entry_places[e].kind, place_kind::state_ram);
    ASSERT_EQ(entry_places[e].offset, 0xFB00u + 2 * e);
  }
  EXPECT_NE(cycle_status_text(5).find("dry palette: entry 5"),
            std::string::npos)
      << cycle_status_text(5);
  EXPECT_NE(cycle_status_text(5).find("from cpz.gs0's RAM at $FFFB0A"),
            std::string::npos)
      << cycle_status_text(5);
  // One undo step opened both.
  EXPECT_EQ(undo_depth(), 1u);
  EXPECT_FALSE(unsaved_changes());
  log = stdout_of([] { switch_water_palette(); });
  EXPECT_TRUE(has(log, "palette: water")) << log;
  EXPECT_TRUE(water_palette_worked_on());
  EXPECT_EQ(word(7), p.water[7]);
  EXPECT_EQ(entry_places[7].offset, 0xF080u + 14);
  EXPECT_NE(cycle_status_text(7).find("water palette: "), std::string::npos);

  // An edit of the water palette: Save writes that word into the RAM, and
  // not one byte else.
  stdout_of([] {
    pick_entry(5);
    step_level(channel_red, 14, false);
  });
  EXPECT_TRUE(has_unsaved_changes());
  log = stdout_of([] { log_failure(save_to_places().failed); });
  EXPECT_TRUE(has(log, "saved " + path + " (entries 5 to 5)")) << log;
  std::vector<uint8_t> after = read_bytes(path);
  std::vector<uint8_t> want(state.begin(), state.end());
  uint16_t edited = static_cast<uint16_t>((p.water[5] & 0xFFF0) | 0x000E);
  want[state_ram_at + 0xF080 + 10] = static_cast<uint8_t>(edited >> 8);
  want[state_ram_at + 0xF080 + 11] = static_cast<uint8_t>(edited & 0xFF);
  EXPECT_EQ(after, want);
  EXPECT_EQ(ram_word(after, 0xF080 + 10), edited);
  EXPECT_FALSE(has_unsaved_changes());
}

TEST_F(water_test, the_quit_questions_save_writes_both_palettes) {
  temp_folder dir;
  std::string state = scene_state(scenes::planes(), 0x200);
  game_ram_palettes p = distinct_palettes(100);
  put_game_palettes(state, sonic_game::sonic_1, p);
  std::string path = dir.file("lz.gs0");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  stdout_of([&] {
    name_screen_game(sonic_game::sonic_1);
    open_save_state(path);
    pick_entry(3);
    step_level(channel_blue, 14, false); // the dry palette
    switch_water_palette();
    pick_entry(4);
    step_level(channel_blue, 0, false); // the water palette
  });
  EXPECT_TRUE(has_unsaved_changes());
  std::string log =
      stdout_of([] { log_failure(save_both_to_places().failed); });
  EXPECT_FALSE(has_unsaved_changes()) << log;
  EXPECT_TRUE(water_palette_worked_on()); // as it was
  std::vector<uint8_t> after = read_bytes(path);
  EXPECT_EQ(ram_word(after, 0xFB00 + 6), (p.dry[3] & 0x00FF) | 0x0E00);
  EXPECT_EQ(ram_word(after, 0xFA80 + 8), p.water[4] & 0x00FF);
}

TEST_F(water_test, a_state_without_the_games_buffers_opens_its_colours) {
  temp_folder dir;
  scene s = scenes::planes();
  std::string state = scene_state(s, 0x200);
  std::string path = dir.file("blastem.gs0");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  stdout_of([] { name_screen_game(sonic_game::sonic_1); });
  std::string log = stdout_of([&] { open_save_state(path); });
  EXPECT_TRUE(has(log, path + ": the game's palette buffers are not in this "
                              "state"))
      << log;
  EXPECT_FALSE(water_palette_open());
  EXPECT_EQ(word(9), s.cram[9]);
  EXPECT_EQ(entry_places[9].kind, place_kind::state);
  EXPECT_EQ(shown_screen.first_water_row, shown_screen.image.height);
  // Naming no game opens the state again as it always opened.
  std::string state2 = scene_state(s, 0x200);
  put_game_palettes(state2, sonic_game::sonic_1, distinct_palettes(10));
  write_bytes(path, std::vector<uint8_t>(state2.begin(), state2.end()));
  stdout_of([] { name_screen_game(sonic_game::sonic_1); });
  EXPECT_TRUE(water_palette_open());
  stdout_of([] { name_screen_game(sonic_game::none); });
  EXPECT_EQ(word(9), s.cram[9]);
  EXPECT_EQ(shown_screen.first_water_row, shown_screen.image.height);
}

TEST_F(water_test, cycles_go_on_from_the_states_timer_and_frame) {
  temp_folder dir;
  // Green Hill's cycle file, four frames of four words.
  std::vector<uint8_t> cycle;
  for (int i = 0; i < 16; i++)
    cycle.insert(cycle.end(), {static_cast<uint8_t>(i % 8 * 2),
                               static_cast<uint8_t>(0x20 | (i / 8 * 2))});
  std::filesystem::create_directory(dir.file("palette"));
  write_bytes(dir.file("palette/Cycle - GHZ.bin"), cycle);
  std::filesystem::create_directory(dir.file("ini"));
  // The game three frames from the next cycle frame (timer 2 of 5) with
  // frame 3 next: frame 2 is in its buffer.
  std::string state = scene_state(scenes::planes(), 0x200);
  game_ram_palettes p = distinct_palettes(223);
  p.water_on = false;
  put_game_palettes(state, sonic_game::sonic_1, p);
  put_ram_word(state, 0xF634, 2);
  put_ram_word(state, 0xF632, 7);
  std::string path = dir.file("ghz.gs0");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  stdout_of([&] {
    name_screen_game(sonic_game::sonic_1);
    open_save_state(path);
    use_zone_cycles(zone_cycles("S1", "Green Hill Zone Act 1"), dir.file("ini"),
                    "SonLVL.ini");
  });
  std::string log = stdout_of([] { log_failure(start_cycles().failed); });
  EXPECT_TRUE(has(log, "cycles: from the game's timers in " + path)) << log;
  auto frame_word = [&](int f) { return word_of(cycle.data() + 8 * f); };
  // The routine writes frame 3 when the timer passes 0, 3 frames on.
  for (int k = 0; k < 40; k++) {
    if (k > 0)
      next_video_frame();
    int f = k < 3 ? 2 : (3 + (k - 3) / 6) % 4;
    ASSERT_EQ(shown_word(40), frame_word(f)) << k;
  }
  stdout_of([] { stop_cycles(); });
  // A state with no timer of theirs: from frame 0, and said so.
  put_ram_word(state, 0xF634, 9);
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  stdout_of([&] { open_save_state(path); });
  log = stdout_of([] { start_cycles(); });
  EXPECT_TRUE(
      has(log, "cycles: from frame 0: " + path + " holds no timer of theirs"))
      << log;
  EXPECT_EQ(shown_word(40), frame_word(0));
}

TEST_F(water_test, an_emulators_own_state_opens_its_ram_but_is_not_written) {
  temp_folder dir;
  std::string state = emulator_fixture::blastem_state(scenes::planes());
  std::string path = dir.file("game.state");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  stdout_of([&] {
    name_screen_game(sonic_game::sonic_1);
    log_failure(open_save_state(path).failed);
  });
  ASSERT_TRUE(water_palette_open());
  EXPECT_EQ(word(0), 0x1234); // $FFFB00 of the state's RAM
  EXPECT_EQ(entry_places[0].kind, place_kind::state_ram);
  stdout_of([] {
    pick_entry(0);
    step_level(channel_green, 0, false);
  });
  std::string log = stdout_of([] { log_failure(save_to_places().failed); });
  EXPECT_TRUE(has(log, "saving failed: the game's RAM is written back into a "
                       "GST state only"))
      << log;
  EXPECT_EQ(read_bytes(path), std::vector<uint8_t>(state.begin(), state.end()));
}
