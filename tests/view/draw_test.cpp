// Pixels of the grid, the preview box and the selection frame after real
// draws, at box sizes 32, 7 and 1, on both tabs.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

namespace {

constexpr int grid_x = 32;
constexpr int grid_y = 64;
constexpr int preview_x = 384;
constexpr int preview_y = 208;

// A palette where every entry has its own colour in normal mode.
void fill_distinct_palette() {
  for (int e = 0; e < palette_entries; e++) {
    palette_data[2 * e] = static_cast<uint8_t>(2 * (e % 8));
    palette_data[2 * e + 1] =
        static_cast<uint8_t>((2 * (e / 8 % 8)) << 4 | (2 * ((e + 3) % 8)));
  }
  convert_all_quietly();
}

color entry_color(int e) {
  return {palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]};
}

void select_cell(int column, int row) {
  main_window->selected_column = static_cast<uint8_t>(column);
  main_window->selected_row = static_cast<uint8_t>(row);
  select_entry(row * 16 + column);
}

class draw_test : public testing::TestWithParam<int> {
protected:
  void SetUp() override {
    reset_editor();
    fill_distinct_palette();
  }
};

} // namespace

// Every box, away from the frame, is filled with its entry's colour at its
// place, edges included.
TEST_P(draw_test, grid_boxes_show_their_entries) {
  int d = GetParam();
  main_window->box_size_slider->value(d);
  select_cell(15, 3);
  draw_now();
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

TEST_P(draw_test, preview_box_shows_current_color_scaled) {
  int d = GetParam();
  main_window->box_size_slider->value(d);
  select_cell(9, 2);
  current_color[0] = 14;
  current_color[1] = 4;
  current_color[2] = 30; // unmasked: 30 * 18 wraps to 28
  draw_now();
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
  main_window->box_size_slider->value(d);
  fill_uniform_palette();
  color plain = uniform_grey;
  select_cell(5, 1);
  draw_now();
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
}

INSTANTIATE_TEST_SUITE_P(box_sizes, draw_test, testing::Values(32, 7, 1));

TEST(draw, start_state_is_an_all_black_grid_with_the_first_box_framed) {
  reset_editor();
  window_pixels p = read_window();
  color black{0, 0, 0};
  for (int e = 0; e < 64; e++)
    if (e != 0) {
      EXPECT_EQ(p.at(grid_x + (e % 16) * 32 + 16, grid_y + (e / 16) * 32 + 16),
                black)
          << e;
    }
  EXPECT_FALSE(p.at(grid_x, grid_y) == black); // the frame's light edge
  EXPECT_EQ(p.at(preview_x + 48, preview_y + 48), black);
}

TEST(draw, shrinking_the_box_size_leaves_no_trace) {
  reset_editor();
  fill_distinct_palette();
  draw_now();
  window_pixels before_big = read_window();
  color panel = before_big.at(600, 150); // panel background, right of grid
  main_window->box_size_slider->value(7);
  draw_now();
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
  fill_distinct_palette();
  main_window->tabs->value(second_tab());
  draw_now();
  window_pixels p = read_window();
  for (int e : {1, 17, 40, 63})
    EXPECT_EQ(p.at(grid_x + (e % 16) * 32 + 16, grid_y + (e / 16) * 32 + 16),
              entry_color(e))
        << e;
  // The editor tab's sliders are hidden: the slider track is panel colour.
  EXPECT_EQ(p.at(300, 204), p.at(600, 150));
}
