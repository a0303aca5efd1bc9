// The palette store: conversion in all three modes, wrapping of unmasked
// bytes, mode changes, component writes and selection.
#include "capture.h"
#include "palette/palette.h"
#include "palette/reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Stores an entry as its two bytes: blue first, then green in the high nibble and red in the low
// one. Only palette_data changes, so palette_rgb is stale until a conversion runs. The entry is
// not checked, so e must be from 0 to 63.
void set_word(int e, uint8_t blue, uint8_t green_red) {
  palette_data[2 * e] = blue;
  palette_data[2 * e + 1] = green_red;
}

struct rgb {
  int red, green, blue;
};

// Reads the rendered colours and not the stored word, so it shows what the last conversion left
// there.
rgb shown(int e) {
  return {palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]};
}

} // namespace

TEST(shade_table, every_level_in_every_mode) {
  // The rows are indexed by shade_mode, so they must stay in the order of its values. Level 6, in
  // column 3, gives 6 * 18 = 108 in normal mode, 6 * 9 = 54 in shadow and 6 * 9 + 126 = 180 in
  // highlight.
  const int expected[3][8] = {
      {0, 36, 72, 108, 144, 180, 216, 252},
      {0, 18, 36, 54, 72, 90, 108, 126},
      {126, 144, 162, 180, 198, 216, 234, 252},
  };
  for (shade_mode mode : {shade_normal, shade_shadow, shade_highlight}) {
    for (int i = 0; i < 8; i++) {
      reset_palette_model(mode);
      uint8_t level = static_cast<uint8_t>(2 * i);
      // The same level goes into both nibbles, so level 14 gives 0xEE and all three channels must
      // come out equal.
      set_word(7, level, static_cast<uint8_t>(level << 4 | level));
      stdout_of([] { convert_entry(7); });
      int v = expected[mode][i];
      EXPECT_EQ(shown(7).red, v) << "mode " << mode << " level " << 2 * i;
      EXPECT_EQ(shown(7).green, v) << "mode " << mode << " level " << 2 * i;
      EXPECT_EQ(shown(7).blue, v) << "mode " << mode << " level " << 2 * i;
    }
  }
}

TEST(convert_entry, splits_the_word_into_channels_and_logs_it) {
  reset_palette_model();
  set_word(42, 0x04, 0x82); // blue 4, green 8, red 2
  std::string log = stdout_of([] { convert_entry(42); });
  // At 18 a level, red 2, green 8 and blue 4 become 36, 144 and 72. The log names red first
  // although blue is the first byte stored.
  EXPECT_EQ(log, "converting palette number42\nRed: 36 Green: 144 Blue: 72\n");
  EXPECT_EQ(shown(42).red, 36);
  EXPECT_EQ(shown(42).green, 144);
  EXPECT_EQ(shown(42).blue, 72);
}

// The darkest highlight and the brightest shadow meet at the same grey: 0 * 9 + 126 and 14 * 9 are
// both 126.
TEST(convert_entry, examples_of_each_mode) {
  struct {
    shade_mode mode;
    uint8_t blue, green_red;
    rgb want;
  } cases[] = {
      {shade_normal, 0x0E, 0xEE, {252, 252, 252}},
      {shade_highlight, 0x00, 0x00, {126, 126, 126}},
      {shade_shadow, 0x0E, 0xEE, {126, 126, 126}},
  };
  for (const auto &c : cases) {
    reset_palette_model(c.mode);
    set_word(3, c.blue, c.green_red);
    stdout_of([] { convert_entry(3); });
    EXPECT_EQ(shown(3).red, c.want.red) << "mode " << c.mode;
    EXPECT_EQ(shown(3).green, c.want.green) << "mode " << c.mode;
    EXPECT_EQ(shown(3).blue, c.want.blue) << "mode " << c.mode;
  }
}

// Conversion neither drops stray bits nor clamps the result: the product is kept in eight bits, so
// it wraps. Blue is the whole first byte, which lets its high nibble count, while green and red
// are one nibble each and cannot pass 15.
TEST(convert_entry, unmasked_bytes_wrap_modulo_256) {
  struct {
    shade_mode mode;
    uint8_t blue, green_red;
    rgb want;
  } cases[] = {
      // nibbles of 15: 15 * 18 = 270 shows as 14
      {shade_normal, 0x0F, 0xFF, {14, 14, 14}},
      // blue byte 0x1E: 30 * 18 = 540 shows as 28
      {shade_normal, 0x1E, 0x00, {0, 0, 28}},
      // highlight: 15 * 9 + 126 = 261 shows as 5
      {shade_highlight, 0x0F, 0xFF, {5, 5, 5}},
      // a whole blue byte of 0xFF: 255 * 9 = 2295 shows as 247
      {shade_shadow, 0xFF, 0x00, {0, 0, 247}},
  };
  for (const auto &c : cases) {
    reset_palette_model(c.mode);
    set_word(63, c.blue, c.green_red);
    stdout_of([] { convert_entry(63); });
    EXPECT_EQ(shown(63).red, c.want.red);
    EXPECT_EQ(shown(63).green, c.want.green);
    EXPECT_EQ(shown(63).blue, c.want.blue);
  }
}

TEST(convert_entry, ignores_entries_outside_the_palette) {
  reset_palette_model();
  // A copy of the whole table, because a write for entry 64 or -1 could land on any other entry's
  // colours.
  uint8_t before[sizeof palette_rgb];
  std::memcpy(before, palette_rgb, sizeof before);
  EXPECT_EQ(stdout_of([] { convert_entry(64); }), "");
  EXPECT_EQ(stdout_of([] { convert_entry(-1); }), "");
  EXPECT_EQ(std::memcmp(before, palette_rgb, sizeof before), 0);
}

TEST(convert_all, renders_and_logs_every_entry_in_order) {
  reset_palette_model(shade_highlight);
  std::string log = stdout_of([] { convert_all(); });
  // Each of the 64 entries logs two lines, its number and its channels.
  EXPECT_EQ(count_lines(log), 128);
  // With a start position of 0, rfind can match only at the very beginning, so this checks that
  // entry 0 comes first.
  EXPECT_EQ(log.rfind("converting palette number0\n", 0), 0u);
  EXPECT_NE(log.find("converting palette number63\nRed: 126 Green: 126 "
                     "Blue: 126\n"),
            std::string::npos);
  for (int e = 0; e < palette_entries; e++)
    EXPECT_EQ(shown(e).red, 126);
}

TEST(set_shade_mode, sets_scale_and_offset_and_re_renders) {
  struct {
    int mode, scale, offset;
  } cases[] = {{0, 18, 0}, {1, 9, 0}, {2, 9, 126}};
  for (const auto &c : cases) {
    reset_palette_model();
    // Level 2 in all three channels, so the last check expects 36, 18 and 144 for the three modes.
    set_word(10, 0x02, 0x22);
    std::string log = stdout_of([&] { set_shade_mode(c.mode); });
    EXPECT_EQ(color_scale, c.scale);
    EXPECT_EQ(color_offset, c.offset);
    EXPECT_EQ(count_lines(log), 128);
    EXPECT_EQ(shown(10).red, 2 * c.scale + c.offset);
  }
}

TEST(set_shade_mode, unknown_mode_keeps_scale_but_still_re_renders) {
  for (int mode : {3, -1, 255}) {
    // Starts from shadow so that a kept scale of 9 can be told from a fall back to the normal 18.
    // Blue 14 then shows as 14 * 9 = 126.
    reset_palette_model(shade_shadow);
    set_word(0, 0x0E, 0x00);
    std::string log = stdout_of([&] { set_shade_mode(mode); });
    EXPECT_EQ(color_scale, 9) << mode;
    EXPECT_EQ(color_offset, 0) << mode;
    EXPECT_EQ(count_lines(log), 128) << mode;
    EXPECT_EQ(shown(0).blue, 126) << mode;
  }
}

TEST(set_component, writes_one_channel_of_the_selected_entry) {
  struct {
    int channel;
    double value;
    uint8_t blue_before, green_red_before;
    uint8_t blue_after, green_red_after;
  } cases[] = {
      {channel_green, 6, 0x04, 0xA4, 0x04, 0x64},
      {channel_red, 8, 0x04, 0xA4, 0x04, 0xA8},
      {channel_blue, 10, 0xFF, 0xA4, 0x0A, 0xA4},
      {channel_red, 0, 0x00, 0xEE, 0x00, 0xE0},
      {channel_green, 14, 0x00, 0x02, 0x00, 0xE2},
  };
  for (const auto &c : cases) {
    reset_palette_model();
    // The entry is selected before its bytes are set, so current_color does not hold this row's
    // levels. The nibble that must survive, such as the red 4 when 0xA4 becomes 0x64, therefore
    // has to come from palette_data. Blue has no neighbour to keep: its whole byte is replaced,
    // 0xFF by 0x0A.
    select_entry(5);
    set_word(5, c.blue_before, c.green_red_before);
    std::string log = stdout_of([&] { set_component(c.channel, c.value); });
    // Unlike convert_entry, a component write logs nothing.
    EXPECT_EQ(log, "");
    EXPECT_EQ(palette_data[10], c.blue_after) << "channel " << c.channel;
    EXPECT_EQ(palette_data[11], c.green_red_after) << "channel " << c.channel;
    EXPECT_EQ(current_color[c.channel], c.value);
    EXPECT_EQ(palette_rgb[5][c.channel], 18 * c.value);
    // nothing else moves
    EXPECT_EQ(palette_data[8], 0);
    // Bytes 8 and 12 are the blue bytes of the entries on either side, 4 and 6.
    EXPECT_EQ(palette_data[12], 0);
  }
}

TEST(set_component, display_follows_the_shade_mode) {
  reset_palette_model(shade_highlight);
  select_entry(20);
  set_component(channel_green, 10);
  // Only the written channel is rendered. Red stays at the 0 left by the reset, though a full
  // conversion in highlight mode would show it as 126.
  EXPECT_EQ(palette_rgb[20][channel_green], 9 * 10 + 126);
  EXPECT_EQ(palette_rgb[20][channel_red], 0); // cache untouched elsewhere
  EXPECT_EQ(palette_data[41], 0xA0);
}

TEST(set_component, truncates_the_value_toward_zero) {
  reset_palette_model();
  select_entry(1);
  set_component(channel_red, 6.9);
  EXPECT_EQ(current_color[channel_red], 6);
  EXPECT_EQ(palette_data[3], 0x06);
  // The colour shown is worked out from the value as given, before truncation; the stored level 6
  // would give 108.
  EXPECT_EQ(palette_rgb[1][channel_red], 124); // 18 * 6.9 = 124.2
}

TEST(set_component, ignores_an_unknown_channel) {
  reset_palette_model();
  set_word(0, 0x02, 0x22);
  set_component(3, 8);
  EXPECT_EQ(palette_data[0], 0x02);
  EXPECT_EQ(palette_data[1], 0x22);
}

// Selecting loads current_color from the stored bytes: blue is the whole first byte, while the
// second splits into green above red, so 0x6C reads as green 6 and red 12.
TEST(select_entry, takes_levels_unmasked) {
  struct {
    uint8_t blue, green_red;
    int red, green, want_blue;
  } cases[] = {
      {0x0A, 0x6C, 12, 6, 10},
      {0x1E, 0x00, 0, 0, 30}, // blue byte with a high nibble
      {0xFF, 0xFF, 15, 15, 255},
  };
  for (const auto &c : cases) {
    reset_palette_model();
    set_word(33, c.blue, c.green_red);
    // set_word has just made these colours stale, so finding them unchanged later shows that
    // selecting does not render.
    uint8_t rgb_before[3] = {palette_rgb[33][0], palette_rgb[33][1],
                             palette_rgb[33][2]};
    select_entry(33);
    EXPECT_EQ(selected_entry, 33);
    EXPECT_EQ(current_color[0], c.red);
    EXPECT_EQ(current_color[1], c.green);
    EXPECT_EQ(current_color[2], c.want_blue);
    EXPECT_EQ(std::memcmp(rgb_before, palette_rgb[33], 3), 0);
  }
}

TEST(select_entry, refuses_entries_outside_the_palette) {
  reset_palette_model();
  set_word(9, 0x04, 0x22);
  // A valid selection first, so that a refused one has both an entry and its levels to leave
  // alone.
  select_entry(9);
  for (int e : {64, 200, 255, -1}) {
    select_entry(e);
    EXPECT_EQ(selected_entry, 9) << e;
    EXPECT_EQ(current_color[2], 4) << e;
  }
}

TEST(write_range, writes_whole_and_part_words_and_renders_what_it_touched) {
  struct {
    int start, n;
    // The end is exclusive. A range that covers one byte of an entry still renders all of it:
    // start 1 with 2 bytes touches the second byte of entry 0 and the first of entry 1, giving 0
    // to 2.
    int first, end; // entries re-rendered
  } cases[] = {
      {0, 4, 0, 2},     {0, 3, 0, 2},     {1, 2, 0, 2},
      {32, 96, 16, 64}, {127, 1, 63, 64},
  };
  for (const auto &c : cases) {
    reset_palette_model();
    for (int i = 0; i < palette_bytes; i++)
      palette_data[i] = static_cast<uint8_t>(0x40 + i);
    // 7 marks an entry as not rendered. Normal mode stores multiples of 18 modulo 256, which are
    // all even, so no conversion can produce it.
    std::memset(palette_rgb, 7, sizeof palette_rgb);
    uint8_t bytes[palette_bytes];
    for (int i = 0; i < c.n; i++)
      bytes[i] = static_cast<uint8_t>(0x02 + 2 * i);
    std::string log = stdout_of([&] { write_range(c.start, bytes, c.n); });
    for (int i = 0; i < palette_bytes; i++) {
      bool written = i >= c.start && i < c.start + c.n;
      EXPECT_EQ(palette_data[i],
                written ? bytes[i - c.start] : static_cast<uint8_t>(0x40 + i))
          << "start " << c.start << " byte " << i;
    }
    for (int e = 0; e < palette_entries; e++)
      EXPECT_EQ(palette_rgb[e][0] == 7, e < c.first || e >= c.end)
          << "start " << c.start << " entry " << e;
    // Two log lines for each entry rendered, so an entry converted twice would show up here.
    EXPECT_EQ(count_lines(log), 2 * (c.end - c.first));
  }
}

TEST(write_range, refuses_a_range_outside_the_palette) {
  reset_palette_model();
  uint8_t bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(stdout_of([&] {
              // Two of the four bytes would fit, but the range is refused as a whole, so byte 126
              // must still be 0 afterwards.
              write_range(126, bytes, 4);
              write_range(-1, bytes, 2);
            }),
            "");
  EXPECT_EQ(palette_data[126], 0);
}
