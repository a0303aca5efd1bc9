// The View menu's level tables: switching logs and re-renders every entry,
// the grid, the preview and the slider edits follow the table in use, the
// shade mode stays, and choosing the table already on does nothing.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/levels.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

namespace {

const char measured_item[] = "&View/&Measured levels";
const char linear_item[] = "&View/&Linear levels";

// Entry e: red level e % 8 * 2, green 14 - that, blue 6; entry 9 carries
// odd and stray bits (red 15, blue byte 0x1D), which measured levels ignore.
void load_levels_palette() {
  uint8_t bytes[palette_bytes];
  for (int e = 0; e < palette_entries; e++) {
    int level = e % 8 * 2;
    bytes[2 * e] = 0x06;
    bytes[2 * e + 1] = static_cast<uint8_t>((14 - level) << 4 | level);
  }
  bytes[2 * 9] = 0x1D;
  bytes[2 * 9 + 1] = 0x2F;
  load_palette_bytes(bytes);
  flush_drawing();
}

std::string conversions(shade_mode mode, level_table table) {
  std::string log;
  for (int e = 0; e < palette_entries; e++) {
    uint8_t rg = palette_data[2 * e + 1];
    log += "converting palette number" + std::to_string(e) +
           "\nRed: " + std::to_string(level_value(rg & 15, mode, table)) +
           " Green: " + std::to_string(level_value(rg >> 4, mode, table)) +
           " Blue: " +
           std::to_string(level_value(palette_data[2 * e], mode, table)) + "\n";
  }
  return log;
}

color box(const window_pixels &p, int e) {
  return p.at(32 + (e % 16) * 32 + 16, 64 + (e / 16) * 32 + 16);
}

} // namespace

TEST(level_tables, switching_logs_re_renders_and_shows_every_entry) {
  reset_editor();
  load_levels_palette();
  std::string log = stdout_of([] { pick_menu(measured_item); });
  EXPECT_EQ(log,
            "levels: measured\n" + conversions(shade_normal, measured_levels));
  EXPECT_EQ(level_table_in_use, measured_levels);
  window_pixels p = read_window();
  EXPECT_EQ(box(p, 1), (color{52, 206, 116})); // red 2, green 12, blue 6
  EXPECT_EQ(box(p, 7), (color{255, 0, 116}));  // red 14, green 0
  EXPECT_EQ(box(p, 9), (color{255, 52, 206})); // bits 1 to 3: 7, 1, 6
  EXPECT_EQ(p.at(384 + 10, 208 + 10), (color{0, 255, 116})); // entry 0

  // The item already on does nothing.
  EXPECT_EQ(stdout_of([] { pick_menu(measured_item); }), "");

  log = stdout_of([] { pick_menu(linear_item); });
  EXPECT_EQ(log, "levels: linear\n" + conversions(shade_normal, linear_levels));
  p = read_window();
  EXPECT_EQ(box(p, 1), (color{36, 216, 108}));
  EXPECT_EQ(box(p, 9), (color{14, 36, 10})); // 15*18, 0x1D*18 wrap
}

TEST(level_tables, shade_modes_follow_the_table_and_stay_as_they_are) {
  reset_editor();
  load_levels_palette();
  stdout_of([] { click(268, 304); }); // highlight
  std::string log = stdout_of([] { pick_menu(measured_item); });
  EXPECT_EQ(log, "levels: measured\n" +
                     conversions(shade_highlight, measured_levels));
  EXPECT_EQ(mode_button(2)->value(), 1);
  EXPECT_EQ(color_scale, 9);
  EXPECT_EQ(color_offset, 126);
  window_pixels p = read_window();
  EXPECT_EQ(box(p, 1), (color{144, 228, 172}));
  log = stdout_of([] { click(204, 304); }); // shadow, under measured levels
  EXPECT_NE(log.find("converting palette number1\nRed: 29 Green: 116 Blue: "
                     "70\n"),
            std::string::npos);
  flush_drawing();
  EXPECT_EQ(box(read_window(), 1), (color{29, 116, 70}));
}

TEST(level_tables, slider_edits_show_under_the_table_in_use) {
  reset_editor();
  stdout_of([] { pick_menu(measured_item); });
  drag_slider(main_window->green_slider, 6);
  ASSERT_EQ(main_window->green_slider->value(), 6);
  EXPECT_EQ(palette_rgb[0][1], 116);
  flush_drawing();
  window_pixels p = read_window();
  EXPECT_EQ(box(p, 0).green, 116);
  EXPECT_EQ(p.at(384 + 10, 208 + 10), (color{0, 116, 0})); // the preview
}
