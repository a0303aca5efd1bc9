// Many entries at once in the window: a Shift+press range and its frames,
// a drag from box to box that swaps (or with Ctrl copies) with the target
// framed on the way, the menu items and their keys, and Ctrl+arrows that
// move the selection even while a colour slider has the focus.
#include "app/editor.h"
#include "formats/format.h"
#include "gui_support.h"
#include "ops/many_entries.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

namespace {

constexpr int grid_x = 32, grid_y = 64, d = 32;
constexpr color white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0};

int box_x(int e) {
  return grid_x + e % 16 * d;
}
int box_y(int e) {
  return grid_y + e / 16 * d;
}

// A grey palette, entry `e` selected with a plain click, no range.
void start_at(int e) {
  reset_editor();
  fill_uniform_palette();
  stdout_of([&] { select_by_click(e); });
  clear_history();
  flush_drawing();
}

} // namespace

TEST(ranges_in_the_window, a_shift_press_selects_a_range_framed_box_by_box) {
  start_at(14);
  hold_keys(FL_SHIFT);
  std::string log = stdout_of([] { click(box_x(18) + 10, box_y(18) + 10); });
  hold_keys(0);
  EXPECT_EQ(log, "selected entries 14 to 18\n");
  EXPECT_EQ(selected_entry, 14); // the frame stays on the entry pressed first
  flush_drawing();
  window_pixels p = read_window();
  for (int e : {15, 16, 17, 18}) { // the range's frame: light, then dark
    EXPECT_EQ(p.at(box_x(e), box_y(e) + d / 2), white) << e;
    EXPECT_EQ(p.at(box_x(e) + 1, box_y(e) + d / 2), black) << e;
    EXPECT_EQ(p.at(box_x(e) + d / 2, box_y(e) + d / 2), uniform_grey) << e;
  }
  EXPECT_EQ(p.at(box_x(19), box_y(19) + d / 2), uniform_grey);
  EXPECT_EQ(p.at(box_x(13), box_y(13) + d / 2), uniform_grey);
  // A plain press ends the range and selects as it always has.
  log = stdout_of([] { select_by_click(40); });
  EXPECT_EQ(log, "editing entry # 40\n");
  flush_drawing();
  EXPECT_EQ(read_window().at(box_x(16), box_y(16) + d / 2), uniform_grey);
}

TEST(ranges_in_the_window, a_drag_swaps_and_a_ctrl_release_copies) {
  start_at(0);
  load_palette_bytes([] {
    static uint8_t bytes[palette_bytes] = {};
    bytes[2 * 3 + 1] = 0x0E; // entry 3 red
    bytes[2 * 40] = 0x0E;    // entry 40 blue
    return bytes;
  }());
  clear_history();
  std::string log = stdout_of([] {
    press(box_x(3) + 10, box_y(3) + 10);
    drag_to(box_x(20) + 5, box_y(20) + 5);
    drag_to(box_x(40) + 10, box_y(40) + 10);
  });
  EXPECT_EQ(log, "editing entry # 3\n");
  flush_drawing();
  // The target is framed while the button is held.
  EXPECT_EQ(read_window().at(box_x(40), box_y(40) + d / 2), red);
  log = stdout_of([] { release(); });
  EXPECT_EQ(log.rfind("swapped entries 3 and 40\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data + 6), 0x0E00);
  EXPECT_EQ(word_of(palette_data + 80), 0x000E);
  EXPECT_TRUE(menu_active("&Edit/&Undo"));
  flush_drawing();
  window_pixels p = read_window();
  EXPECT_EQ(p.at(box_x(40) + d / 2, box_y(40) + d / 2),
            (color{252, 0, 0})); // the red moved there
  EXPECT_EQ(p.at(box_x(40), box_y(40) + d / 2), (color{252, 0, 0}));

  log = stdout_of([] {
    press(box_x(40) + 10, box_y(40) + 10);
    drag_to(box_x(41) + 10, box_y(41) + 10);
    hold_keys(FL_CTRL);
    release();
    hold_keys(0);
  });
  EXPECT_NE(log.find("copied entry 40 to entry 41\n"), std::string::npos)
      << log;
  EXPECT_EQ(word_of(palette_data + 82), 0x000E);
  EXPECT_EQ(word_of(palette_data + 80), 0x000E);
  EXPECT_EQ(undo_depth(), 2u);

  // Released over the same box, or off the grid: only the press's select.
  log = stdout_of([] {
    press(box_x(5) + 10, box_y(5) + 10);
    drag_to(box_x(6) + 10, box_y(6) + 10);
    drag_to(box_x(5) + 12, box_y(5) + 12);
    release();
    press(box_x(6) + 10, box_y(6) + 10);
    drag_to(700, 500);
    release();
  });
  EXPECT_EQ(log, "editing entry # 5\nediting entry # 6\n");
  EXPECT_EQ(undo_depth(), 2u);
}

TEST(ranges_in_the_window, the_menu_items_and_their_keys) {
  start_at(2);
  load_palette_bytes([] {
    static uint8_t bytes[palette_bytes] = {};
    bytes[2 * 6 + 1] = 0xEE; // entry 6: green and red 14
    return bytes;
  }());
  clear_history();
  hold_keys(FL_SHIFT);
  stdout_of([] { click(box_x(6) + 10, box_y(6) + 10); });
  hold_keys(0);
  std::string log = stdout_of([] { press_key('g', FL_CTRL); });
  EXPECT_EQ(log.rfind("gradient from entry 2 to entry 6\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data + 8), 0x0088); // entry 4: halfway
  log = stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(log.rfind("undo: gradient from entry 2 to entry 6\n", 0), 0u)
      << log;
  EXPECT_EQ(word_of(palette_data + 8), 0);

  // Ctrl+L selects the line; Brighter, Darker and Reverse act on it.
  log = stdout_of([] { press_key('l', FL_CTRL); });
  EXPECT_EQ(log, "selected entries 0 to 15\n");
  log = stdout_of([] { pick_menu("&Palette/&Reverse range"); });
  EXPECT_EQ(log.rfind("reversed entries 0 to 15\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data + 18), 0x00EE); // entry 6 is now entry 9
  // A focused slider takes plain arrows; Ctrl+Shift+Up still brightens.
  main_window->red_slider->take_focus();
  log = stdout_of([] { press_key(FL_Up, FL_CTRL | FL_SHIFT); });
  EXPECT_EQ(log.rfind("brighter: entries 0 to 15\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data), 0x0222);
  log = stdout_of([] { pick_menu("&Palette/Dar&ker"); });
  EXPECT_EQ(log.rfind("darker: entries 0 to 15\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data), 0x0000);
  EXPECT_EQ(undo_depth(), 3u);
}

TEST(ranges_in_the_window, ctrl_arrows_move_the_selection_past_a_slider) {
  start_at(17);
  main_window->green_slider->take_focus();
  ASSERT_EQ(Fl::focus(), main_window->green_slider);
  std::string log = stdout_of([] { press_key(FL_Right, FL_CTRL); });
  EXPECT_EQ(log, "editing entry # 18\n");
  EXPECT_EQ(selected_entry, 18);
  EXPECT_EQ(main_window->selected_column, 2);
  log = stdout_of([] { press_key(FL_Down, FL_CTRL); });
  EXPECT_EQ(log, "editing entry # 34\n");
  log = stdout_of([] {
    press_key(FL_Down, FL_CTRL);
    press_key(FL_Down, FL_CTRL); // stops at line 3
  });
  EXPECT_EQ(log, "editing entry # 50\n");
  log = stdout_of([] {
    press_key(FL_Up, FL_CTRL);
    press_key(FL_Left, FL_CTRL);
    press_key(FL_Left, FL_CTRL);
    press_key(FL_Left, FL_CTRL); // stops at column 0
  });
  EXPECT_EQ(log, "editing entry # 34\nediting entry # 33\nediting entry # "
                 "32\n");
  EXPECT_EQ(main_window->green_slider->value(), 8); // the grey's level
  // A plain arrow still steps the focused slider.
  log = stdout_of([] { press_key(FL_Right); });
  EXPECT_EQ(main_window->green_slider->value(), 10);
  EXPECT_EQ(selected_entry, 32);
  EXPECT_EQ(word_of(palette_data + 64), 0x08A8);
}
