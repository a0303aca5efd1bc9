// Loading palette files in the window: the selected entry's sliders and
// preview when the load overwrites it, and the grid showing what was read.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::string load(int offset, const std::string &path) {
  return stdout_of([&] { report(load_palette(path, offset)); });
}

} // namespace

TEST(load, overwriting_the_selected_entry_refreshes_its_levels) {
  reset_editor();
  click(32 + 3 * 32 + 4, 64 + 1 * 32 + 4); // entry 19
  ASSERT_EQ(selected_entry, 19);
  temp_folder dir;
  std::vector<uint8_t> level(96, 0);
  level[2 * (19 - 16)] = 0x0C;     // blue 12
  level[2 * (19 - 16) + 1] = 0x6A; // green 6, red 10
  write_bytes(dir.file("level.bin"), level);
  std::string log = load(32, dir.file("level.bin"));
  EXPECT_EQ(log.find("editing entry"), std::string::npos);
  EXPECT_EQ(current_color[0], 10);
  EXPECT_EQ(current_color[1], 6);
  EXPECT_EQ(current_color[2], 12);
  EXPECT_EQ(main_window->red_slider->value(), 10);
  EXPECT_EQ(main_window->green_slider->value(), 6);
  EXPECT_EQ(main_window->blue_slider->value(), 12);
  flush_drawing();
  EXPECT_EQ(read_window().at(384 + 10, 208 + 10), (color{180, 108, 216}));
}

TEST(load, loading_elsewhere_leaves_the_selected_levels_alone) {
  reset_editor();
  click(32 + 3 * 32 + 4, 64 + 4); // entry 3, in line 0
  current_color[0] = 4;           // as a slider would have left it
  temp_folder dir;
  write_bytes(dir.file("level.bin"), std::vector<uint8_t>(96, 0x22));
  load(32, dir.file("level.bin"));
  EXPECT_EQ(current_color[0], 4);
}

TEST(load, the_grid_shows_the_loaded_entries) {
  reset_editor();
  temp_folder dir;
  std::vector<uint8_t> line(32, 0);
  line[2 * 6] = 0x0E; // entry 6 blue
  line[2 * 6 + 1] = 0x80;
  write_bytes(dir.file("char.bin"), line);
  load(0, dir.file("char.bin"));
  Fl::flush();
  window_pixels p = read_window();
  EXPECT_EQ(p.at(32 + 6 * 32 + 16, 64 + 16), (color{0, 144, 252}));
  EXPECT_EQ(p.at(32 + 7 * 32 + 16, 64 + 16), (color{0, 0, 0}));
}
