// A zone with water in the level window: the rows from the water line
// down in the water palette and those above in the dry one, pixel by
// pixel; the line as one white pixel, which a press on it drags; and a
// played cycle frame of the water palette in the rows below the line.
#include "app/level_window.h"
#include "files/file_fixture.h"
#include "game/zone_fixture.h"
#include "gui_support.h"
#include "ops/cycles.h"
#include "ops/zone.h"
#include "palette/colour_words.h"
#include "palette/shown.h"
#include "palette/water.h"
#include "view/level_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> canvas_now() {
  return widget_pixels_now(the_level_window()->canvas);
}

// What the canvas shows at the level's top left, zoom 1: each row in its
// palette (`line` the first water row), the line itself white.
std::vector<uint8_t> expected(int line) {
  level_window *w = the_level_window();
  const int cw = w->canvas->w(), ch = w->canvas->h();
  int lw, lh;
  level_size(shown_level.level, shown_level.layer, lw, lh);
  uchar r, g, b;
  Fl::get_color(FL_DARK3, r, g, b);
  std::vector<uint8_t> p(static_cast<size_t>(cw) * ch * 3);
  for (int y = 0; y < ch; y++) {
    uint32_t colours[64];
    level_row_colours(y, colours);
    for (int x = 0; x < cw; x++) {
      uint32_t c = static_cast<uint32_t>(r) << 16 | g << 8 | b;
      if (x < lw && y < lh) {
        int e = level_entry_at(shown_level.level, shown_level.layer,
                               shown_level.backdrop, x, y);
        c = e < 0 ? level_marker_colour() : colours[e];
        if (y == line)
          c = 0xFFFFFF;
      }
      size_t i = 3 * (static_cast<size_t>(y) * cw + x);
      p[i] = static_cast<uint8_t>(c >> 16);
      p[i + 1] = static_cast<uint8_t>(c >> 8);
      p[i + 2] = static_cast<uint8_t>(c);
    }
  }
  return p;
}

void send(int event, int x, int y) {
  level_window *w = the_level_window();
  Fl::e_x = w->canvas->x() + x;
  Fl::e_y = w->canvas->y() + y;
  Fl::e_x_root = w->x_root() + Fl::e_x;
  Fl::e_y_root = w->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON1;
  Fl::e_is_click = 0;
  Fl::handle(event, w);
}

class level_water_test : public testing::Test {
protected:
  temp_folder dir;
  std::string project;
  void SetUp() override {
    reset_editor();
    zone_files z = sonic1_zone();
    std::string &ini = z.files[z.project];
    ini.replace(ini.find("[Test Zone Act 1]"), 17, "[Labyrinth Zone Act 1]");
    ini.replace(ini.find("palette2=Water|../palette/Zone.bin:0:0:16"), 41,
                "palette2=Water|../palette/Sonic.bin:0:16:16|../palette/"
                "Zone.bin:8:32:16");
    ini += "waterpal=2\n";
    // Labyrinth's waterfalls, which play in both palettes.
    z.files["palette/Cycle - LZ Waterfall.bin"] = palette_file(16, 77);
    project = write_zone(z, dir.path);
  }
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

} // namespace

TEST_F(level_water_test, rows_from_the_line_down_are_the_water_palettes) {
  stdout_of([&] { report(open_zone(project, "Labyrinth Zone Act 1")); });
  ASSERT_TRUE(level_window_shown());
  ASSERT_TRUE(water_palette_open());
  level_window *w = the_level_window();
  w->show();
  wait_until_drawn(w);
  ASSERT_EQ(shown_level.water_height, 0xB8);
  EXPECT_TRUE(canvas_now() == expected(0xB8));
  uint32_t above[64], below[64];
  level_row_colours(0, above);
  level_row_colours(0xB8, below);
  EXPECT_NE(above[17], below[17]); // the two palettes differ there

  // A press on the line drags it; its release says where it is.
  send(FL_PUSH, 10, 0xB8);
  send(FL_DRAG, 10, 0x40);
  std::string log = stdout_of([] { send(FL_RELEASE, 10, 0x40); });
  EXPECT_EQ(log, "water line: $40\n");
  EXPECT_EQ(shown_level.water_height, 0x40);
  EXPECT_TRUE(canvas_now() == expected(0x40));

  // Played, the waterfalls show in the water rows too.
  stdout_of([] {
    report(start_cycles());
    for (int i = 0; i < 3; i++)
      show_change(next_video_frame());
  });
  EXPECT_TRUE(canvas_now() == expected(0x40));
  level_row_colours(0x40, below);
  uint16_t shown[64];
  shown_water_words(shown);
  uint32_t wet[64];
  level_colours_of(shown, wet);
  EXPECT_EQ(below[43], wet[43]);
  stdout_of([] { show_change(stop_cycles()); });
}
