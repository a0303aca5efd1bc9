// Colour cycles in the editor's operations: a set's cycles played over the
// palette (what is shown, never the palette), a cycle whose file cannot be
// played told while the others play, a cycle's frames put into the palette
// with their places in the cycle file so that File/Save writes an edited
// frame back there and nothing else, and the set written back with them;
// the fade shown over the palette.
#include "capture.h"
#include "files/file_fixture.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "ops/fade.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

bool has(const std::string &log, const std::string &line) {
  return log.find(line + "\n") != std::string::npos;
}

// A cycle file of `frames` frames of `k` words, word i being $0i02 and so
// on: every word its own, all of them well formed.
std::vector<uint8_t> cycle_file(int frames, int k) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < frames * k; i++) {
    bytes.push_back(static_cast<uint8_t>(i / 7 % 8 * 2));
    bytes.push_back(static_cast<uint8_t>((i % 7 + 1) * 2));
  }
  return bytes;
}

uint16_t word_in(const std::vector<uint8_t> &bytes, size_t word) {
  return word_of(bytes.data() + 2 * word);
}

// The store's words.
std::vector<uint8_t> store() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

// A folder with a level palette, two cycle files and a set naming them.
struct cycle_scene {
  temp_folder dir;
  std::vector<uint8_t> level = std::vector<uint8_t>(96, 0x02);
  std::vector<uint8_t> ghz = cycle_file(4, 4), slz = cycle_file(6, 3);
  std::string set;
  cycle_scene() {
    write_bytes(dir.file("level.bin"), level);
    write_bytes(dir.file("Cycle - GHZ.bin"), ghz);
    write_bytes(dir.file("slz.bin"), slz);
    set = dir.file("zone.palset");
    write_text(set, "level.bin at 16\n"
                    "cycle \"Cycle - GHZ.bin\" at 40 count 4 every 6\n"
                    "cycle slz.bin at 43,45,46 count 3 every 8 start 1\n");
  }
};

class cycles_test : public testing::Test {
protected:
  void SetUp() override { reset_operations(); }
  void TearDown() override { reset_operations(); }
};

} // namespace

TEST_F(cycles_test, a_sets_cycles_play_over_the_palette_and_never_change_it) {
  cycle_scene s;
  std::string log = stdout_of([&] { open_palette_set(s.set); });
  EXPECT_TRUE(has(log, "cycles: 2 from " + s.set)) << log;
  ASSERT_TRUE(have_cycles());
  EXPECT_FALSE(cycles_playing());
  std::vector<uint8_t> before = store();
  log = stdout_of([] { log_failure(start_cycles().failed); });
  EXPECT_TRUE(has(log, "playing 2 cycles")) << log;
  ASSERT_TRUE(cycles_playing());
  for (long long n = 0; n < 100; n++) {
    if (n > 0)
      next_video_frame();
    EXPECT_EQ(video_frame(), n);
    int g = static_cast<int>(n / 6 % 4), l = static_cast<int>((1 + n / 8) % 6);
    for (int i = 0; i < 3; i++)
      ASSERT_EQ(shown_word(40 + i), word_in(s.ghz, 4 * g + i)) << n;
    // Entry 43 is both cycles': the later line wins.
    ASSERT_EQ(shown_word(43), word_in(s.slz, 3 * l)) << n;
    ASSERT_EQ(shown_word(45), word_in(s.slz, 3 * l + 1)) << n;
    ASSERT_EQ(shown_word(46), word_in(s.slz, 3 * l + 2)) << n;
    ASSERT_EQ(shown_word(44), 0x0202) << n; // no cycle's
    ASSERT_EQ(store(), before) << n;
  }
  EXPECT_NE(cycle_status_text(20).find("playing: frame 99; entry 20"),
            std::string::npos)
      << cycle_status_text(20);
  log = stdout_of([] { stop_cycles(); });
  EXPECT_TRUE(has(log, "cycles stopped at frame 99")) << log;
  EXPECT_FALSE(shown_over_store());
  EXPECT_EQ(store(), before);
}

TEST_F(cycles_test, a_cycle_that_cannot_play_is_told_and_the_others_play) {
  cycle_scene s;
  write_text(s.set,
             "cycle missing.bin at 40 count 4 every 6\n"
             "cycle slz.bin at 43,45,46 count 3 every 8 start 1\n"
             "cycle \"Cycle - GHZ.bin\" at 0 count 4 every 1 order 0,14\n");
  stdout_of([&] { open_palette_set(s.set); });
  std::string log = stdout_of([] { log_failure(start_cycles().failed); });
  EXPECT_NE(log.find("cycle missing.bin: "), std::string::npos) << log;
  EXPECT_TRUE(has(log, "cycle Cycle - GHZ.bin: frame 1 at word 14 passes its "
                       "end (16 words)"))
      << log;
  EXPECT_TRUE(has(log, "playing 1 cycle")) << log;
  EXPECT_TRUE(cycles_playing());
  EXPECT_EQ(shown_word(45), word_in(s.slz, 4));
  EXPECT_FALSE(entries_shown_over().test(40));
  stdout_of([] { stop_cycles(); });
  // None that can play: nothing starts.
  write_text(s.set, "cycle missing.bin at 40 count 4 every 6\n");
  stdout_of([&] { open_palette_set(s.set); });
  log = stdout_of([] { log_failure(start_cycles().failed); });
  EXPECT_TRUE(has(log, "no cycle can play")) << log;
  EXPECT_FALSE(cycles_playing());
}

TEST_F(cycles_test,
       a_frame_goes_into_its_entries_and_saves_into_the_cycle_file) {
  cycle_scene s;
  stdout_of([&] { open_palette_set(s.set); });
  stdout_of([] { pick_entry(41); });
  // The first step puts frame 0 in, with its places in the cycle file.
  std::string log = stdout_of([] { log_failure(step_cycle_frame(1).failed); });
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(word_of(palette_data + 2 * (40 + i)), word_in(s.ghz, i));
    EXPECT_EQ(entry_places[40 + i].kind, place_kind::raw);
    EXPECT_EQ(place_path(entry_places[40 + i]), s.dir.file("Cycle - GHZ.bin"));
    EXPECT_EQ(entry_places[40 + i].offset, 2u * i);
  }
  EXPECT_NE(cycle_status_text(41).find(", frame 0 of Cycle - GHZ.bin at $2"),
            std::string::npos)
      << cycle_status_text(41);
  EXPECT_FALSE(can_save_to_places()); // what the file holds
  log = stdout_of([] { log_failure(step_cycle_frame(1).failed); });
  log += stdout_of([] { log_failure(step_cycle_frame(1).failed); });
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(word_of(palette_data + 2 * (40 + i)), word_in(s.ghz, 8 + i));
    EXPECT_EQ(entry_places[40 + i].offset, 2u * (8 + i));
  }
  EXPECT_EQ(selected_entry, 41);
  // The slider edits that frame; Save writes it into the cycle file alone.
  stdout_of([] { step_level(channel_red, 14, false); });
  std::vector<uint8_t> level_before = read_bytes(s.dir.file("level.bin"));
  log = stdout_of([] { save_to_places(); });
  EXPECT_TRUE(has(log, "saved " + s.dir.file("Cycle - GHZ.bin") +
                           " (entries 41 to 41)"))
      << log;
  std::vector<uint8_t> want = s.ghz;
  want[2 * 9 + 1] = static_cast<uint8_t>((want[2 * 9 + 1] & 0xF0) | 14);
  EXPECT_EQ(read_bytes(s.dir.file("Cycle - GHZ.bin")), want);
  EXPECT_EQ(read_bytes(s.dir.file("level.bin")), level_before);
  // Backwards, around: 2, 1, 0, 3.
  for (int f : {1, 0, 3}) {
    stdout_of([] { step_cycle_frame(-1); });
    EXPECT_EQ(entry_places[40].offset, 2u * 4 * f);
  }
  // Undo takes a step back, words and places.
  log = stdout_of([] { undo(); });
  EXPECT_TRUE(has(log, "undo: frame 3 of cycle Cycle - GHZ.bin")) << log;
  EXPECT_EQ(entry_places[40].offset, 0u);
}

TEST_F(cycles_test, a_frame_with_changes_not_saved_is_not_left) {
  cycle_scene s;
  stdout_of([&] { open_palette_set(s.set); });
  stdout_of([] {
    pick_entry(42);
    step_cycle_frame(1);
    step_level(channel_green, 12, false);
  });
  std::vector<uint8_t> before = store();
  size_t depth = undo_depth();
  outcome r;
  std::string log = stdout_of([&] { r = step_cycle_frame(1); });
  EXPECT_EQ(failure_line(r.failed),
            "cycle Cycle - GHZ.bin: frame 0 has changes that are not saved: "
            "File/Save writes them first");
  EXPECT_EQ(store(), before);
  EXPECT_EQ(undo_depth(), depth);
}

TEST_F(cycles_test, a_set_saved_writes_its_cycles_back) {
  cycle_scene s;
  stdout_of([&] { open_palette_set(s.set); });
  std::string copy = s.dir.file("sub/again.palset");
  std::filesystem::create_directory(s.dir.file("sub"));
  std::string log =
      stdout_of([&] { log_failure(save_palette_set(copy).failed); });
  EXPECT_TRUE(has(log, "saved palette set " + copy + " (3 lines)")) << log;
  std::string text = file_text(copy);
  EXPECT_NE(text.find("\ncycle \"../Cycle - GHZ.bin\" at 40 count 4 every 6\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\ncycle ../slz.bin at 43,45,46 count 3 every 8 start "
                      "1\n"),
            std::string::npos)
      << text;
  // Read again, it plays the same files.
  reset_operations();
  stdout_of([&] { open_palette_set(copy); });
  ASSERT_EQ(cycles_known().size(), 2u);
  EXPECT_EQ(std::filesystem::canonical(cycles_known()[0].path),
            std::filesystem::canonical(s.dir.file("Cycle - GHZ.bin")));
}

TEST_F(cycles_test, a_fade_is_shown_over_the_palette_and_over_the_cycles) {
  cycle_scene s;
  stdout_of([&] { open_palette_set(s.set); });
  std::vector<uint8_t> before = store();
  std::string log =
      stdout_of([] { show_fade(fade_kind::from_black, 16, 64, 0); });
  EXPECT_TRUE(has(log, "fade: from-black, entries 16 to 63")) << log;
  EXPECT_EQ(shown_word(15), word_of(palette_data + 30));
  EXPECT_EQ(shown_word(16), 0);
  change c = show_fade(fade_kind::from_black, 16, 64, 1);
  EXPECT_TRUE(c.shown);
  EXPECT_EQ(c.rendered.count(), 48u); // each one blue level up
  EXPECT_EQ(shown_word(20), 0x0200);
  // Over the played cycles: step 22 shows them as they play.
  stdout_of([] {
    start_cycles();
    show_fade(fade_kind::to_black, 0, 64, fade_steps);
  });
  EXPECT_EQ(shown_word(40), 0);
  stdout_of([] { show_fade(fade_kind::from_black, 0, 64, fade_steps); });
  EXPECT_EQ(shown_word(40), word_in(s.ghz, 0));
  stdout_of([] { hide_fade(); });
  EXPECT_EQ(shown_word(40), word_in(s.ghz, 0));
  stdout_of([] { stop_cycles(); });
  EXPECT_FALSE(shown_over_store());
  EXPECT_EQ(store(), before);
}
