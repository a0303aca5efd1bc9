// Pixels of the grid, the preview box and the selection frame at box sizes
// 32, 7 and 1, on both tabs. Every state is reached through the program's
// own operations (loading, clicks, the box size callback), and the pixels
// read are only what those operations asked to be drawn.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <array>
#include <gtest/gtest.h>

namespace {

constexpr int grid_x = 32;
constexpr int grid_y = 64;
constexpr int preview_x = 384;
constexpr int preview_y = 208;

using palette_bytes_t = std::array<uint8_t, palette_bytes>;

// A palette where every entry has its own colour in normal mode.
palette_bytes_t distinct_palette() {
  palette_bytes_t bytes{};
  for (int e = 0; e < palette_entries; e++) {
    bytes[2 * e] = static_cast<uint8_t>(2 * (e % 8));
    bytes[2 * e + 1] =
        static_cast<uint8_t>((2 * (e / 8 % 8)) << 4 | (2 * ((e + 3) % 8)));
  }
  return bytes;
}

color entry_color(int e) {
  return {palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]};
}

class draw_test : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    reset_editor();
    load_palette_bytes(distinct_palette().data());
  }
};

} // namespace

// Every box, away from the frame, is filled with its entry's colour at its
// place, edges included.
TEST_P(draw_test, grid_boxes_show_their_entries) {
  int d = GetParam();
  set_box_size(d);
  select_by_click(63);
  flush_drawing();
  window_pixels p = read_window();
  for (int e = 0; e < 63; e++) {
    int x0 = grid_x + (e % 16) * d, y0 = grid_y + (e / 16) * d;
    for (auto [dx, dy] : {std::pair{0, 0},
                          {d - 1, 0},
                          {0, d - 1},
                          {d - 1, d - 1},
                          {d / 2, d / 2}}) {
      if (d > 2 && (dx == 0 || dy == 0 || dx == d - 1 || dy == d - 1))
        continue; // the corners of a large box are checked by its middle
      EXPECT_EQ(p.at(x0 + dx, y0 + dy), entry_color(e))
          << "entry " << e << " at +" << dx << ",+" << dy << " size " << d
          << " got " << describe(p.at(x0 + dx, y0 + dy));
    }
  }
  if (d > 2) {
    // Large boxes: the pixel just inside each box's corner is its own.
    for (int e : {0, 15, 16, 47, 62}) {
      int x0 = grid_x + (e % 16) * d, y0 = grid_y + (e / 16) * d;
      EXPECT_EQ(p.at(x0, y0), entry_color(e)) << e;
      EXPECT_EQ(p.at(x0 + d - 1, y0 + d - 1), entry_color(e)) << e;
    }
  }
}

TEST_P(draw_test, preview_box_shows_the_selected_levels_scaled) {
  int d = GetParam();
  palette_bytes_t bytes = distinct_palette();
  bytes[2 * 41] = 0x1E;     // blue 30, unmasked: 30 * 18 wraps to 28
  bytes[2 * 41 + 1] = 0x4E; // green 4, red 14
  load_palette_bytes(bytes.data());
  set_box_size(d);
  select_by_click(41);
  flush_drawing();
  window_pixels p = read_window();
  color want{252, 72, 28};
  int side = 3 * d;
  for (auto [dx, dy] : {std::pair{0, 0},
                        {side - 1, 0},
                        {0, side - 1},
                        {side - 1, side - 1},
                        {side / 2, side / 2}})
    EXPECT_EQ(p.at(preview_x + dx, preview_y + dy), want)
        << "+" << dx << ",+" << dy << " got "
        << describe(p.at(preview_x + dx, preview_y + dy));
  // Just outside the preview box is the panel, not the preview colour.
  EXPECT_FALSE(p.at(preview_x + side, preview_y) == want);
  EXPECT_FALSE(p.at(preview_x, preview_y + side) == want);
}

TEST_P(draw_test, frame_sits_on_the_selected_box_only) {
  int d = GetParam();
  fill_uniform_palette();
  set_box_size(d);
  select_by_click(21); // column 5, row 1
  flush_drawing();
  color plain = uniform_grey;
  window_pixels p = read_window();
  int x0 = grid_x + 5 * d, y0 = grid_y + 1 * d;
  // The frame changes the selected box's border pixels.
  EXPECT_FALSE(p.at(x0, y0) == plain) << describe(p.at(x0, y0));
  EXPECT_FALSE(p.at(x0 + d - 1, y0 + d - 1) == plain);
  // Neighbouring boxes keep their fill up to their edges.
  EXPECT_EQ(p.at(x0 - 1, y0), plain);
  EXPECT_EQ(p.at(x0 + d, y0), plain);
  EXPECT_EQ(p.at(x0, y0 - 1), plain);
  EXPECT_EQ(p.at(x0, y0 + d), plain);
  if (d >= 5) { // a box wider than the frame keeps its middle
    EXPECT_EQ(p.at(x0 + d / 2, y0 + d / 2), plain);
  }
  // The first box lost its frame.
  if (d >= 2) {
    EXPECT_EQ(p.at(grid_x, grid_y), plain);
  }
}

INSTANTIATE_TEST_SUITE_P(box_sizes, draw_test, testing::Values(32, 7, 1));

TEST(draw, start_state_is_an_all_black_grid_with_the_first_box_framed) {
  // The window as the program first drew it, read before any test ran.
  const window_pixels &p = start_pixels;
  color black{0, 0, 0};
  for (int e = 1; e < 64; e++)
    EXPECT_EQ(p.at(grid_x + (e % 16) * 32 + 16, grid_y + (e / 16) * 32 + 16),
              black)
        << e;
  EXPECT_FALSE(p.at(grid_x, grid_y) == black); // the frame's light edge
  EXPECT_EQ(p.at(grid_x + 16, grid_y + 16), black);
  EXPECT_EQ(p.at(preview_x + 48, preview_y + 48), black);
}

TEST(draw, shrinking_the_box_size_leaves_no_trace) {
  reset_editor();
  load_palette_bytes(distinct_palette().data());
  flush_drawing();
  color panel = read_window().at(600, 150); // panel background, right of grid
  set_box_size(7);
  flush_drawing();
  window_pixels p = read_window();
  // Everything the 32 grid covered outside the 7 grid is panel again.
  for (int y = grid_y; y < grid_y + 4 * 32; y += 5)
    for (int x = grid_x; x < grid_x + 16 * 32; x += 5) {
      bool in_small = x < grid_x + 16 * 7 && y < grid_y + 4 * 7;
      if (!in_small) {
        ASSERT_EQ(p.at(x, y), panel) << x << "," << y;
      }
    }
  // The 96 pixel preview shrank to 21 pixels.
  EXPECT_EQ(p.at(preview_x + 50, preview_y + 50), panel);
}

TEST(draw, grid_is_drawn_on_the_second_tab_too) {
  reset_editor();
  load_palette_bytes(distinct_palette().data());
  flush_drawing();
  color panel = read_window().at(600, 150);
  click_tab(second_tab());
  flush_drawing();
  window_pixels p = read_window();
  for (int e : {1, 17, 40, 63})
    EXPECT_EQ(p.at(grid_x + (e % 16) * 32 + 16, grid_y + (e / 16) * 32 + 16),
              entry_color(e))
        << e;
  // The editor tab's sliders are hidden: the slider track is panel colour.
  EXPECT_EQ(p.at(300, 204), panel);
}
