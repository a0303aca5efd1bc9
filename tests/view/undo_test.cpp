// Undo and redo through the Edit menu's shortcuts, for each kind of step a
// user makes: the exact bytes, the entries re-rendered and their log lines,
// the selection, sliders and pixels that follow, and the greyed items.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "gui_support.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytes() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

// A start palette in which every entry has its own colour; loaded, then
// forgotten by the history, so that the case's step is the only one.
void start_palette() {
  uint8_t start[palette_bytes];
  for (int e = 0; e < palette_entries; e++) {
    start[2 * e] = static_cast<uint8_t>(2 * (e % 8));
    start[2 * e + 1] = static_cast<uint8_t>((2 * (e / 8)) << 4 | 2);
  }
  load_palette_bytes(start);
  clear_history();
  main_window->update_menus();
  flush_drawing();
}

// The log of re-rendering the entries whose words differ between a and b.
std::string conversions(const std::vector<uint8_t> &a,
                        const std::vector<uint8_t> &b) {
  std::string log;
  for (int e = 0; e < palette_entries; e++) {
    if (a[2 * e] == b[2 * e] && a[2 * e + 1] == b[2 * e + 1])
      continue;
    char line[96];
    std::snprintf(line, sizeof line,
                  "converting palette number%d\nRed: %d Green: %d Blue: %d\n",
                  e, (b[2 * e + 1] & 15) * 18 % 256,
                  (b[2 * e + 1] >> 4) * 18 % 256, b[2 * e] * 18 % 256);
    log += line;
  }
  return log;
}

int first_changed(const std::vector<uint8_t> &a,
                  const std::vector<uint8_t> &b) {
  for (int i = 0; i < palette_bytes; i++)
    if (a[i] != b[i])
      return i / 2;
  return -1;
}

temp_folder files;

struct step_case {
  const char *name;
  std::function<void()> act; // what the user does
  std::string what;          // the step's name in the log; "" for no step
};

std::string level_file() {
  std::string path = files.file("level.bin");
  write_bytes(path, pattern(96, 0x20));
  return path;
}

const step_case step_cases[] = {
    {"slider_drag",
     [] {
       select_by_click(5);
       drag_slider(main_window->green_slider, 10);
     },
     "green of entry 5"},
    {"slider_key",
     [] {
       select_by_click(9);
       click(60, 204); // the red slider's number box: focus, no change
       press_key(FL_Right);
     },
     "red of entry 9"},
    {"load", [] { report(load_palette(level_file(), level_offset)); },
     "loading file " + files.file("level.bin")},
    {"drag_back_to_the_start",
     [] {
       select_by_click(8); // blue 0: the drag starts and ends there
       drag_slider(main_window->blue_slider, 8, true);
     },
     ""},
    {"failed_load",
     [] { report(load_palette(files.file("missing.bin"), level_offset)); }, ""},
};

void PrintTo(const step_case &c, std::ostream *os) {
  *os << c.name;
}

class undo_steps : public testing::TestWithParam<step_case> {};

} // namespace

TEST_P(undo_steps, undo_and_redo_the_users_step) {
  const step_case &c = GetParam();
  reset_editor();
  start_palette();
  std::vector<uint8_t> before = bytes();
  stdout_of(c.act);
  std::vector<uint8_t> after = bytes();
  flush_drawing();

  if (c.what.empty()) {
    EXPECT_EQ(after, before);
    EXPECT_FALSE(menu_active("&Edit/&Undo"));
    std::string log = stdout_of([] { press_key('z', FL_CTRL); });
    EXPECT_EQ(log, "");
    EXPECT_EQ(bytes(), before);
    return;
  }
  ASSERT_NE(after, before);
  EXPECT_TRUE(menu_active("&Edit/&Undo"));
  EXPECT_FALSE(menu_active("&Edit/&Redo"));

  // Select some other entry, so that undo has to move the selection.
  select_by_click(63);
  std::string log = stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(log, "undo: " + c.what + "\n" + conversions(after, before));
  int e = first_changed(before, after);
  EXPECT_EQ(selected_entry, e);
  EXPECT_EQ(main_window->selected_column, e % 16);
  EXPECT_EQ(main_window->selected_row, e / 16);
  EXPECT_EQ(main_window->blue_slider->value(), before[2 * e]);
  EXPECT_EQ(main_window->green_slider->value(), before[2 * e + 1] >> 4);
  EXPECT_EQ(main_window->red_slider->value(), before[2 * e + 1] & 15);
  EXPECT_FALSE(menu_active("&Edit/&Undo"));
  EXPECT_TRUE(menu_active("&Edit/&Redo"));
  flush_drawing();
  window_pixels p = read_window();
  color shown{palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]};
  EXPECT_EQ(p.at(384 + 10, 208 + 10), shown) << "the preview";
  EXPECT_EQ(p.at(32 + (e % 16) * 32 + 16, 64 + (e / 16) * 32 + 16), shown);
  EXPECT_FALSE(p.at(32 + (e % 16) * 32, 64 + (e / 16) * 32) == shown)
      << "the frame";

  log = stdout_of([] { press_key('z', FL_CTRL | FL_SHIFT); });
  EXPECT_EQ(bytes(), after);
  EXPECT_EQ(log, "redo: " + c.what + "\n" + conversions(before, after));
  EXPECT_TRUE(menu_active("&Edit/&Undo"));
  EXPECT_FALSE(menu_active("&Edit/&Redo"));

  // Ctrl+Y redoes too.
  stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(bytes(), before);
  stdout_of([] { press_key('y', FL_CTRL); });
  EXPECT_EQ(bytes(), after);
}

INSTANTIATE_TEST_SUITE_P(kinds, undo_steps, testing::ValuesIn(step_cases),
                         [](const testing::TestParamInfo<step_case> &info) {
                           return std::string(info.param.name);
                         });

TEST(undo, each_key_step_of_a_slider_is_a_step_of_its_own) {
  reset_editor();
  click(60, 204); // focus the red slider
  stdout_of([] {
    press_key(FL_Right);
    press_key(FL_Right);
  });
  EXPECT_EQ(palette_data[1], 4);
  EXPECT_EQ(undo_depth(), 2u);
  stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(palette_data[1], 2);
}

TEST(undo, a_drag_is_one_step_however_many_values_it_passes) {
  reset_editor();
  drag_slider(main_window->blue_slider, 14);
  ASSERT_EQ(palette_data[0], 14);
  EXPECT_EQ(undo_depth(), 1u);
  std::string log = stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(log.rfind("undo: blue of entry 0\n", 0), 0u);
  EXPECT_EQ(palette_data[0], 0);
  EXPECT_FALSE(menu_active("&Edit/&Undo"));
}

TEST(undo, mode_switches_box_sizes_and_selections_are_not_steps) {
  reset_editor();
  stdout_of([] {
    click(204, 304); // shadow
    select_by_click(12);
  });
  set_box_size(20);
  EXPECT_EQ(undo_depth(), 0u);
  EXPECT_FALSE(menu_active("&Edit/&Undo"));
}
