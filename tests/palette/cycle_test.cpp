// Colour cycles as data and the rule that plays them: frames by pieces or
// by order, the frame at each video frame from a start and a timer, where
// a frame's words go; and the palette shown over the store, which never
// changes the store.
#include "capture.h"
#include "palette/cycle.h"
#include "palette/reset.h"
#include "palette/shown.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

colour_cycle cycle_of(std::vector<int> entries, int period,
                      std::vector<size_t> order = {}, int start = 0) {
  colour_cycle c;
  c.file = "cycle.bin";
  c.entries = std::move(entries);
  c.period = period;
  c.order = std::move(order);
  c.start = start;
  return c;
}

} // namespace

TEST(colour_cycle, frames_are_whole_pieces_or_the_order) {
  colour_cycle pieces = cycle_of({40, 41, 42, 43}, 6);
  EXPECT_EQ(cycle_frame_count(pieces, 16), 4);
  EXPECT_EQ(cycle_frame_count(pieces, 18), 4); // a part piece is no frame
  EXPECT_EQ(cycle_frame_offset(pieces, 3), 12u);
  EXPECT_EQ(cycle_problem(pieces, 16), "");
  EXPECT_EQ(cycle_problem(pieces, 3), "it holds 3 words, not one frame of 4");
  // Overlapping windows, backwards: 0, 3, 2, 1 of 7 words.
  colour_cycle back = cycle_of({51, 52, 53, 54}, 3, {0, 3, 2, 1});
  EXPECT_EQ(cycle_frame_count(back, 7), 4);
  EXPECT_EQ(cycle_frame_offset(back, 1), 3u);
  EXPECT_EQ(cycle_problem(back, 7), "");
  EXPECT_EQ(cycle_problem(back, 6),
            "frame 1 at word 3 passes its end (6 words)");
  colour_cycle late = cycle_of({40}, 1, {}, 5);
  EXPECT_EQ(cycle_problem(late, 4), "it has 4 frames: no frame 5 to start at");
}

TEST(colour_cycle, each_frame_shows_for_its_period_from_its_start) {
  colour_cycle c = cycle_of({40}, 6);
  for (int n = 0; n < 60; n++)
    EXPECT_EQ(cycle_frame_at(c, 4, cycle_start(c), n), n / 6 % 4) << n;
  // Star Light adds before it writes: frame 1 first, then 2, ... of 6.
  colour_cycle slz = cycle_of({43, 45, 46}, 8, {}, 1);
  EXPECT_EQ(cycle_frame_at(slz, 6, cycle_start(slz), 0), 1);
  EXPECT_EQ(cycle_frame_at(slz, 6, cycle_start(slz), 7), 1);
  EXPECT_EQ(cycle_frame_at(slz, 6, cycle_start(slz), 8), 2);
  EXPECT_EQ(cycle_frame_at(slz, 6, cycle_start(slz), 40), 0);
  // Two of the six frames of frame 3 gone: frame 0 comes 4 frames on.
  cycle_timing t{3, 2};
  EXPECT_EQ(cycle_frame_at(c, 4, t, 3), 3);
  EXPECT_EQ(cycle_frame_at(c, 4, t, 4), 0);
  EXPECT_EQ(cycle_frame_at(c, 4, t, 10), 1);
}

TEST(colour_cycle, a_frame_goes_into_its_entries_in_their_order) {
  word_list file = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x1A};
  uint16_t words[64] = {};
  std::bitset<64> written;
  // Listed entries, backwards (Casino Night's fourth: 59, 58, 57).
  colour_cycle c = cycle_of({59, 58, 57}, 8, {0, 1, 2, 3, 4});
  put_cycle_frame(c, file, 2, words, written);
  EXPECT_EQ(words[59], 0x0C);
  EXPECT_EQ(words[58], 0x0D);
  EXPECT_EQ(words[57], 0x0E);
  EXPECT_EQ(written.count(), 3u);
  EXPECT_TRUE(written.test(57) && written.test(58) && written.test(59));
}

TEST(shown_palette, what_is_shown_over_the_store_never_changes_it) {
  reset_palette_model();
  for (int e = 0; e < 64; e++) {
    palette_data[2 * e] = 0x02;
    palette_data[2 * e + 1] = static_cast<uint8_t>(e % 8 * 2);
  }
  stdout_of([] { convert_all(); });
  uint8_t store[128], rgb[64][3];
  std::memcpy(store, palette_data, sizeof store);
  std::memcpy(rgb, palette_rgb, sizeof rgb);
  EXPECT_FALSE(shown_over_store());
  EXPECT_EQ(shown_rgb(), palette_rgb);

  uint16_t words[64] = {};
  words[40] = 0x0EEE;
  words[41] = shown_word(41); // shown over, but the same word
  std::bitset<64> over;
  over.set(40);
  over.set(41);
  std::bitset<64> changed = show_over_store(words, over);
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_TRUE(changed.test(40));
  EXPECT_TRUE(shown_over_store());
  EXPECT_EQ(shown_word(40), 0x0EEE);
  EXPECT_EQ(shown_word(39), 0x0200 | (39 % 8 * 2));
  const uint8_t(*shown)[3] = shown_rgb();
  EXPECT_EQ(shown[40][0], 252);
  EXPECT_EQ(shown[40][2], 252);
  EXPECT_EQ(std::memcmp(shown[39], rgb[39], 3), 0);
  EXPECT_EQ(std::memcmp(shown_rgb_of(41), rgb[41], 3), 0);
  // The store is as it was.
  EXPECT_EQ(std::memcmp(store, palette_data, sizeof store), 0);
  EXPECT_EQ(std::memcmp(rgb, palette_rgb, sizeof rgb), 0);

  changed = show_store();
  EXPECT_EQ(changed.count(), 1u);
  EXPECT_TRUE(changed.test(40));
  EXPECT_FALSE(shown_over_store());
  EXPECT_EQ(shown_word(40), 0x0200 | (40 % 8 * 2));
}
