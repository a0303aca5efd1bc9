// Water in the real window: a Sonic 2 state, its game named in the screen
// window, draws its rows to the game's line with the dry palette and the
// rows after it with the water palette, pixel by pixel; Palette/Water
// palette (Ctrl+Shift+W) makes the sliders edit the water palette, and a
// step draws again only the water rows that show the entry.
#include "app/screen_window.h"
#include "files/file_fixture.h"
#include "game/scenes.h"
#include "game/water_fixture.h"
#include "gui_support.h"
#include "ops/open_files.h"
#include "ops/screen.h"
#include "palette/colour_words.h"
#include "palette/palette.h"
#include "palette/water.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> screen_now() {
  return widget_pixels_now(the_screen_window()->canvas);
}

// Each pixel in the dry palette to the line and the water one after it.
std::vector<uint8_t> expected(const screen_image &image, const uint16_t *dry,
                              const uint16_t *water, int first_water) {
  std::vector<uint8_t> out;
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++) {
      uint8_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
      int e = screen_entry(pixel);
      rgb c = word_rgb(y < first_water ? dry[e] : water[e], level_table_in_use,
                       screen_shade(pixel));
      out.insert(out.end(), {c.red, c.green, c.blue});
    }
  return out;
}

class water_window_test : public testing::Test {
protected:
  void SetUp() override { reset_editor(); }
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

} // namespace

TEST_F(water_window_test, the_screen_is_dry_to_the_line_and_water_after) {
  temp_folder dir;
  scene s = scenes::planes();
  std::string state = scene_state(s, 0x200);
  game_ram_palettes p = distinct_palettes(100);
  put_game_palettes(state, sonic_game::sonic_2, p);
  std::string path = dir.file("arz.gs0");
  write_bytes(path, std::vector<uint8_t>(state.begin(), state.end()));
  EXPECT_FALSE(menu_active("&Palette/&Water palette"));
  screen_window *w = the_screen_window();
  w->game_choice->value(2);
  std::string log = stdout_of([&] { w->game_choice->do_callback(); });
  EXPECT_NE(log.find("screen: Sonic 2\n"), std::string::npos) << log;
  stdout_of([&] { report(open_path(path)); });
  ASSERT_TRUE(screen_window_shown());
  EXPECT_EQ(w->game_choice->value(), 2);
  w->show();
  wait_until_drawn(w);
  screen_image image;
  draw_screen(s.video, image);
  EXPECT_TRUE(screen_now() == expected(image, p.dry, p.water, 101));
  EXPECT_TRUE(menu_active("&Palette/&Water palette"));

  // The water palette: the sliders edit it, and a step draws only the
  // water rows that show the entry.
  stdout_of([] { press_key('w', FL_CTRL | FL_SHIFT); });
  ASSERT_TRUE(water_palette_working());
  EXPECT_TRUE(
      main_window->menu_bar->find_item("&Palette/&Water palette")->value());
  EXPECT_EQ(main_window->status_text().rfind("water palette: ", 0), 0u)
      << main_window->status_text();
  const int e = screen_entry(image.pixels[150 * 320 + 40]);
  select_by_click(e);
  main_window->red_slider->take_focus();
  w->show();
  wait_until_drawn(w);
  w->make_current();
  fl_color(FL_BLACK);
  fl_rectf(w->canvas->x(), w->canvas->y(), w->canvas->w(), w->canvas->h());
  stdout_of([] {
    press_key(palette_data[2 * selected_entry + 1] & 0x0F ? FL_Left : FL_Right);
  });
  uint16_t water[64];
  water_palette_words(water);
  EXPECT_NE(water[e], p.water[e]);
  std::vector<uint8_t> after = screen_now(),
                       want = expected(image, p.dry, water, 101);
  size_t drawn = 0;
  for (size_t i = 0; i < image.pixels.size(); i++) {
    int y = static_cast<int>(i / 320);
    bool black =
        after[3 * i] == 0 && after[3 * i + 1] == 0 && after[3 * i + 2] == 0;
    bool of_entry = screen_entry(image.pixels[i]) == e;
    if (y <= 100 && !black) {
      ADD_FAILURE() << "dry row " << y << " was drawn again";
      break;
    }
    if (y > 100 && of_entry) {
      ASSERT_EQ(std::memcmp(&after[3 * i], &want[3 * i], 3), 0) << i;
      drawn++;
    }
  }
  EXPECT_GT(drawn, 0u);
  stdout_of([] { press_key('w', FL_CTRL | FL_SHIFT); });
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(main_window->status_text().rfind("dry palette: ", 0), 0u);
}
