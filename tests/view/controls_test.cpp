// The colour sliders, mode buttons and box size slider, fired as a user
// fires them: presses and drags sent through FLTK.
#include "app/editor.h"
#include "formats/format.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace {

// The slider's track runs right of its value box; x positions across it.
std::vector<int> across(Fl_Widget *s, int steps) {
  // Gives steps + 1 positions with both ends included, so steps must not be 0. The 40 pixels skip
  // the value box, and the 5 keep the last position inside the widget.
  std::vector<int> xs;
  int left = s->x() + 40, right = s->x() + s->w() - 5;
  for (int i = 0; i <= steps; i++)
    xs.push_back(left + (right - left) * i / steps);
  return xs;
}

int middle_y(Fl_Widget *w) {
  return w->y() + w->h() / 2;
}

} // namespace

TEST(color_slider, green_to_ten_on_entry_five) {
  reset_editor();
  select_by_click(5);
  Fl_Hor_Value_Slider *s = main_window->green_slider;
  std::vector<int> path = across(s, 40);
  // Drag from the left end until the slider reads 10.
  std::string log = stdout_of([&] {
    press(path.front(), middle_y(s));
    for (int x : path) {
      // Tested before each move, so the drag ends at the first value that is not below 10. The
      // assertion after it then demands exactly 10, which a slider that jumped to 12 would fail.
      if (s->value() >= 10)
        break;
      drag_to(x, middle_y(s));
    }
    release();
  });
  ASSERT_EQ(s->value(), 10);
  EXPECT_EQ(log, ""); // colour edits write no log line
  // Byte 11 is the second byte of entry 5, with green in its high nibble. Level 10 shows as 10 *
  // 18 = 180, both in the box and in the preview.
  EXPECT_EQ(palette_data[11] >> 4, 0xA);
  EXPECT_EQ(palette_rgb[5][1], 180);
  EXPECT_EQ(current_color[1], 10);
  flush_drawing();
  window_pixels p = read_window();
  EXPECT_EQ(p.at(32 + 5 * 32 + 16, 64 + 16), (color{0, 180, 0}));
  EXPECT_EQ(p.at(384 + 48, 208 + 48), (color{0, 180, 0}));
}

TEST(color_slider, a_drag_edits_the_entry_at_every_step) {
  for (int channel = 0; channel < 3; channel++) {
    reset_editor();
    // The order must be red, green, blue, because the loop index also picks the channel in
    // current_color and palette_rgb.
    Fl_Hor_Value_Slider *sliders[] = {main_window->red_slider,
                                      main_window->green_slider,
                                      main_window->blue_slider};
    Fl_Hor_Value_Slider *s = sliders[channel];
    std::set<int> seen;
    int y = middle_y(s);
    std::vector<int> path = across(s, 60);
    // One press, then every drag position; the entry follows each step.
    start_capture();
    press(path.front(), y);
    for (int x : path) {
      // The entry is checked after every move while the button is still down, so an edit applied
      // only on release would fail.
      drag_to(x, y);
      double v = s->value();
      seen.insert(static_cast<int>(v));
      EXPECT_EQ(current_color[channel], v);
      EXPECT_EQ(palette_rgb[0][channel], 18 * v);
    }
    release();
    end_capture();
    // The drag has to reach all eight levels and nothing between them; a skipped level or an odd
    // one makes the sets differ.
    EXPECT_EQ(seen, (std::set<int>{0, 2, 4, 6, 8, 10, 12, 14}))
        << "channel " << channel;
    // Entry 0 is the one edited while nothing was clicked.
    EXPECT_EQ(selected_entry, 0);
  }
}

TEST(color_slider, values_are_always_even) {
  reset_editor();
  Fl_Hor_Value_Slider *s = main_window->red_slider;
  for (int x : across(s, 97)) {
    click(x, middle_y(s));
    EXPECT_EQ(static_cast<int>(s->value()) % 2, 0);
    // The cast in the check above would hide a fraction, as 6.5 becomes 6 and passes for even;
    // this comparison catches it.
    EXPECT_EQ(s->value(), static_cast<int>(s->value()));
  }
}

TEST(color_slider, edits_whichever_entry_is_selected) {
  reset_editor();
  select_by_click(37);
  Fl_Hor_Value_Slider *s = main_window->blue_slider;
  std::vector<int> xs = across(s, 10);
  // The right end of the track is the top level, 14, which shows as 14 * 18 = 252.
  click(xs.back(), middle_y(s));
  EXPECT_EQ(s->value(), 14);
  EXPECT_EQ(palette_data[2 * 37], 14);
  EXPECT_EQ(palette_data[0], 0);
  EXPECT_EQ(palette_rgb[37][2], 252);
}

TEST(mode_buttons, highlight_then_normal_renders_and_logs_twice) {
  reset_editor();
  // Entry 9 gets blue 14, green 4 and red 2. Highlight shows these as 252, 162 and 144, normal as
  // 252, 72 and 36, so blue alone is the same in both.
  palette_data[2 * 9] = 0x0E;
  palette_data[2 * 9 + 1] = 0x42;
  convert_all_quietly();
  std::string highlight = stdout_of([] { click(260, 304); });
  EXPECT_EQ(count_lines(highlight), 128);
  EXPECT_NE(highlight.find("converting palette number9\nRed: 144 Green: 162 "
                           "Blue: 252\n"),
            std::string::npos);
  EXPECT_EQ(mode_button(2)->value(), 1);
  // A black entry turns grey in highlight, since 126 is added even to level 0.
  EXPECT_EQ(palette_rgb[0][0], 126);
  flush_drawing();
  EXPECT_EQ(read_window().at(32 + 16, 64 + 16), (color{126, 126, 126}));

  std::string normal = stdout_of([] { click(140, 304); });
  EXPECT_EQ(count_lines(normal), 128);
  EXPECT_EQ(mode_button(0)->value(), 1);
  EXPECT_EQ(mode_button(2)->value(), 0);
  EXPECT_EQ(palette_rgb[9][0], 36);
  EXPECT_EQ(palette_rgb[9][1], 72);
  EXPECT_EQ(palette_rgb[9][2], 252);
  EXPECT_EQ(palette_rgb[0][0], 0);
}

TEST(mode_buttons, one_on_turns_the_others_off) {
  reset_editor();
  // Indexed by mode: normal, shadow, highlight.
  int xs[] = {140, 204, 268};
  // No mode follows itself here, because a press on the button already on does nothing.
  for (int mode : {1, 0, 2, 1}) {
    stdout_of([&] { click(xs[mode], 304); });
    for (int other = 0; other < 3; other++)
      EXPECT_EQ(mode_button(other)->value(), other == mode ? 1 : 0);
  }
}

TEST(mode_buttons, shadow_shows_half_levels) {
  reset_editor();
  palette_data[0] = 0x0E;
  palette_data[1] = 0xEE;
  std::string log = stdout_of([] { click(204, 304); });
  EXPECT_EQ(count_lines(log), 128);
  EXPECT_EQ(color_scale, 9);
  EXPECT_EQ(color_offset, 0);
  EXPECT_EQ(palette_rgb[0][0], 126);
}

TEST(mode_buttons, pressing_the_one_on_does_nothing) {
  reset_editor();
  // Turns shadow on and drops the conversion lines, so that the next capture holds the second
  // press alone.
  stdout_of([] { click(204, 304); });
  std::string log = stdout_of([] { click(204, 304); });
  EXPECT_EQ(log, "");
}

TEST(box_size, slider_yields_whole_numbers_and_keeps_the_palette) {
  reset_editor();
  palette_data[2 * 5] = 0x06;
  palette_data[2 * 5 + 1] = 0x24;
  convert_all_quietly();
  // Copies of both tables, since changing the box size may touch neither the stored words nor the
  // rendered colours.
  uint8_t data_before[sizeof palette_data];
  uint8_t rgb_before[sizeof palette_rgb];
  std::memcpy(data_before, palette_data, sizeof data_before);
  std::memcpy(rgb_before, palette_rgb, sizeof rgb_before);
  Fl_Hor_Value_Slider *s = main_window->box_size_slider;
  std::set<int> seen;
  std::string log = stdout_of([&] {
    for (int x : across(s, 200)) {
      click(x, middle_y(s));
      double v = s->value();
      EXPECT_EQ(v, static_cast<int>(v));
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 32);
      seen.insert(static_cast<int>(v));
    }
  });
  EXPECT_EQ(log, "");
  // Every value seen was whole and from 1 to 32, so 32 different ones mean that each size can be
  // reached.
  EXPECT_EQ(seen.size(), 32u);
  EXPECT_EQ(std::memcmp(data_before, palette_data, sizeof data_before), 0);
  EXPECT_EQ(std::memcmp(rgb_before, palette_rgb, sizeof rgb_before), 0);
}

TEST(box_size, the_grid_follows_the_slider_on_screen) {
  reset_editor();
  palette_data[2 * 5] = 0x0E;
  convert_all_quietly();
  Fl_Hor_Value_Slider *s = main_window->box_size_slider;
  // Drag the knob to the left end: box size 1.
  std::vector<int> xs = across(s, 10);
  click(xs.front(), middle_y(s));
  // The pixel positions below hold only for size 1, so the test stops here if the slider reads
  // anything else.
  ASSERT_EQ(s->value(), 1);
  Fl::flush();
  window_pixels p = read_window();
  // At size 1 entry 5 is the single pixel at (37, 64). The next check looks at the centre its box
  // had at size 32, which must no longer be blue.
  EXPECT_EQ(p.at(32 + 5, 64), (color{0, 0, 252}));
  EXPECT_FALSE(p.at(32 + 5 * 32 + 16, 64 + 16) == (color{0, 0, 252}));
}

TEST(slider_keys, a_step_draws_the_same_window_as_a_whole_redraw) {
  // A step draws only the entry's box and the preview again: what shows
  // must be what drawing the whole window shows, range frames included.
  reset_editor();
  fill_uniform_palette();
  stdout_of([] {
    select_by_click(21);
    // Shift stays held until hold_keys(0), so without that call the later clicks and key presses
    // would count as shifted too.
    hold_keys(FL_SHIFT);
    select_by_click(23); // a range of three, framed
    hold_keys(0);
  });
  flush_drawing();
  // The press gives the slider the keyboard focus, which it needs for the arrow keys below to
  // reach it.
  click(60, 204); // the red slider
  for (int step = 0; step < 3; step++) {
    stdout_of([] { press_key(FL_Right); });
    flush_drawing();
    // Read before redraw is called, because after that the partly drawn picture is replaced and
    // there is nothing left to compare.
    window_pixels after_step = read_window();
    main_window->redraw();
    flush_drawing();
    window_pixels whole = read_window();
    EXPECT_TRUE(after_step.rgb == whole.rgb) << "step " << step;
  }
  // The mask keeps the three red level bits, so this demands red 14 on entry 21 once the steps are
  // done.
  EXPECT_EQ(word_of(palette_data + 2 * 21) & 0x000E, 0x000E);
  stdout_of([] { select_by_click(0); }); // no range for the tests after
}
