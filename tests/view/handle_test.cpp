// Selecting entries with the mouse: the edges of the grid at several box
// sizes, every button, both tabs, and what a selection logs and moves.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct press_case {
  int box_size;
  int x, y;
  int want_entry; // -1: nothing selected
};

class press_test : public testing::TestWithParam<press_case> {};

} // namespace

TEST_P(press_test, selects_the_box_under_the_press) {
  const press_case &c = GetParam();
  reset_editor();
  main_window->box_size_slider->value(c.box_size);
  // Start from entry 5, so that a press on entry 0 is a change.
  main_window->selected_column = 5;
  select_entry(5);
  std::string log = stdout_of([&] { click(c.x, c.y); });
  if (c.want_entry < 0) {
    EXPECT_EQ(log, "");
    EXPECT_EQ(selected_entry, 5);
    EXPECT_EQ(main_window->selected_column, 5);
    EXPECT_EQ(main_window->selected_row, 0);
  } else {
    EXPECT_EQ(log, "editing entry # " + std::to_string(c.want_entry) + "\n");
    EXPECT_EQ(selected_entry, c.want_entry);
    EXPECT_EQ(main_window->selected_column, c.want_entry % 16);
    EXPECT_EQ(main_window->selected_row, c.want_entry / 16);
  }
}

INSTANTIATE_TEST_SUITE_P(
    grid_edges, press_test,
    testing::Values(press_case{32, 32, 64, 0}, press_case{32, 543, 191, 63},
                    press_case{32, 544, 100, -1}, press_case{32, 100, 192, -1},
                    press_case{32, 31, 64, -1}, press_case{32, 32, 63, -1},
                    press_case{32, 63, 95, 0}, press_case{32, 64, 96, 17},
                    press_case{7, 32 + 7 * 16 - 1, 64 + 7 * 4 - 1, 63},
                    press_case{7, 32 + 7 * 16, 64, -1},
                    press_case{7, 39, 71, 17}, press_case{1, 47, 67, 63},
                    press_case{1, 32, 64, 0}, press_case{1, 32, 67, 48},
                    press_case{1, 47, 64, 15}, press_case{1, 48, 64, -1},
                    press_case{1, 32, 68, -1}));

TEST(select_with_mouse, every_box_of_column_and_row_zero_at_size_one) {
  reset_editor();
  main_window->box_size_slider->value(1);
  main_window->selected_column = 15; // so that (0, 0) is a change
  main_window->selected_row = 3;
  select_entry(63);
  start_capture();
  for (int column = 0; column < 16; column++) {
    click(32 + column, 64);
    EXPECT_EQ(selected_entry, column);
  }
  for (int row = 0; row < 4; row++) {
    main_window->selected_column = 9; // away from column 0
    click(32, 64 + row);
    EXPECT_EQ(selected_entry, row * 16);
  }
  end_capture();
}

TEST(select_with_mouse, any_button_selects) {
  for (int button : {1, 2, 3}) {
    reset_editor();
    std::string log =
        stdout_of([&] { click(32 + 3 * 32 + 1, 64 + 2 * 32 + 1, button); });
    EXPECT_EQ(log, "editing entry # 35\n") << "button " << button;
    EXPECT_EQ(selected_entry, 35) << "button " << button;
  }
}

TEST(select_with_mouse, works_on_the_second_tab) {
  reset_editor();
  click_tab(second_tab());
  ASSERT_EQ(main_window->tabs->value(), second_tab());
  Fl::flush();
  std::string log = stdout_of([] { click(32 + 7 * 32 + 5, 64 + 1 * 32 + 5); });
  EXPECT_EQ(log, "editing entry # 23\n");
  EXPECT_EQ(selected_entry, 23);
  EXPECT_EQ(main_window->tabs->value(), second_tab());
}

TEST(select_with_mouse, pressing_the_selected_box_again_does_nothing) {
  reset_editor();
  click(32 + 2 * 32, 64);
  main_window->red_slider->value(4); // a stale value that must stay
  std::string log = stdout_of([] { click(32 + 2 * 32 + 10, 64 + 10); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(main_window->red_slider->value(), 4);
}

TEST(select_with_mouse, moves_sliders_unclamped_without_touching_the_palette) {
  reset_editor();
  palette_data[2 * 20] = 0x1E;     // blue byte beyond the slider's range
  palette_data[2 * 20 + 1] = 0x6F; // green 6, red 15
  uint8_t data_before[sizeof palette_data];
  uint8_t rgb_before[sizeof palette_rgb];
  std::memcpy(data_before, palette_data, sizeof data_before);
  std::memcpy(rgb_before, palette_rgb, sizeof rgb_before);
  std::string log = stdout_of([] { click(32 + 4 * 32 + 3, 64 + 32 + 3); });
  EXPECT_EQ(log, "editing entry # 20\n"); // only this: no slider callback ran
  EXPECT_EQ(main_window->red_slider->value(), 15);
  EXPECT_EQ(main_window->green_slider->value(), 6);
  EXPECT_EQ(main_window->blue_slider->value(), 30);
  EXPECT_EQ(current_color[0], 15);
  EXPECT_EQ(current_color[2], 30);
  EXPECT_EQ(std::memcmp(data_before, palette_data, sizeof data_before), 0);
  EXPECT_EQ(std::memcmp(rgb_before, palette_rgb, sizeof rgb_before), 0);
}

TEST(select_with_mouse, a_press_on_the_grid_moves_the_frame_on_screen) {
  reset_editor();
  fill_uniform_palette();
  color plain = uniform_grey;
  ASSERT_FALSE(read_window().at(32, 64) == plain); // framed at the start
  // Entry 58 gets its own colour, seen in the preview once it is selected.
  palette_data[2 * 58] = 0x0E;
  stdout_of([] { click(32 + 10 * 32 + 4, 64 + 3 * 32 + 4); });
  flush_drawing(); // only what the press asked to be drawn
  window_pixels p = read_window();
  EXPECT_EQ(p.at(32, 64), plain); // no frame on entry 0 any more
  EXPECT_FALSE(p.at(32 + 10 * 32, 64 + 3 * 32) == plain);
  EXPECT_EQ(p.at(384 + 48, 208 + 48), (color{144, 144, 252}));
}

TEST(select_with_mouse, a_press_off_the_grid_reaches_the_widgets) {
  reset_editor();
  // The normal button sits off the grid: the press selects nothing and the
  // button gets it.
  std::string log = stdout_of([] { click(140, 304); });
  EXPECT_EQ(count_lines(log), 128);
  EXPECT_EQ(log.find("editing entry"), std::string::npos);
  EXPECT_EQ(mode_button(0)->value(), 1);
}
