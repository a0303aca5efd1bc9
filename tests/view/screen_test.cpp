// The screen window in the process: a save state opens its screen, drawn
// as the video chip draws it with the editor's palette; a slider step
// redraws exactly the pixels of its entry; a press on a pixel selects the
// entry it comes from; an interlaced screen shows all its lines; a screen
// that cannot be drawn is refused while the state's palette and art still
// open.
#include "app/screen_window.h"
#include "files/file_fixture.h"
#include "game/scenes.h"
#include "gui_support.h"
#include "ops/open_files.h"
#include "ops/screen.h"
#include "palette/colour_words.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The canvas as the server shows it now, after what is pending is drawn,
// without drawing it anew.
std::vector<uint8_t> screen_pixels_now() {
  return widget_pixels_now(the_screen_window()->canvas);
}

// The screen window's canvas as the server shows it, drawn anew.
std::vector<uint8_t> screen_pixels() {
  screen_window *w = the_screen_window();
  w->show();
  wait_until_drawn(w);
  return screen_pixels_now();
}

// What each pixel should show: its entry and shade, with the palette.
std::vector<uint8_t> expected_pixels(const screen_image &s) {
  uint16_t words[64];
  for (int e = 0; e < 64; e++)
    words[e] = word_of(palette_data + 2 * e);
  std::vector<uint8_t> rgb;
  screen_rgb(s, colours_of_words(words, level_table_in_use), 1, rgb);
  return rgb;
}

std::string write_scene(const temp_folder &dir, const scene &s,
                        const char *name) {
  std::string state = scene_state(s, 0x200);
  write_bytes(dir.file(name), std::vector<uint8_t>(state.begin(), state.end()));
  return dir.file(name);
}

class screen_window_test : public testing::Test {
protected:
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

} // namespace

TEST_F(screen_window_test, a_save_state_opens_its_screen_drawn_live) {
  reset_editor();
  EXPECT_FALSE(menu_active("&View/&Screen")); // nothing to show yet
  temp_folder dir;
  scene s = scenes::shadow_highlight();
  std::string path = write_scene(dir, s, "scene.gs0");
  std::string log = stdout_of([&] { report(open_path(path)); });
  EXPECT_NE(log.find("\nscreen: " + path + ", 320 x 224\n"), std::string::npos)
      << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  ASSERT_TRUE(screen_window_shown());
  EXPECT_STREQ(the_screen_window()->label(), "screen");
  EXPECT_TRUE(menu_active("&View/&Screen"));
  screen_image image;
  draw_screen(s.video, image);
  EXPECT_EQ(screen_pixels(), expected_pixels(image));

  // A slider step on an entry the screen shows: exactly its pixels change,
  // in whatever shade they have.
  int e = screen_entry(image.pixels[100 * 320 + 100]);
  stdout_of([&] { select_by_click(e); });
  std::vector<uint8_t> before = screen_pixels();
  main_window->red_slider->take_focus();
  stdout_of([] {
    press_key(palette_data[2 * selected_entry + 1] & 0x0F ? FL_Left : FL_Right);
  });
  std::vector<uint8_t> after = screen_pixels();
  EXPECT_EQ(after, expected_pixels(image));
  size_t changed = 0;
  for (size_t i = 0; i < image.pixels.size(); i++) {
    bool of_entry = screen_entry(image.pixels[i]) == e;
    bool differs = std::memcmp(&before[3 * i], &after[3 * i], 3) != 0;
    EXPECT_EQ(differs, of_entry) << "pixel " << i;
    changed += differs;
    if (differs != of_entry)
      break;
  }
  EXPECT_GT(changed, 0u);
}

// Interlace mode 2: both fields woven, 448 lines; the window takes them
// at 1x.
TEST_F(screen_window_test, an_interlaced_screen_shows_all_its_lines) {
  reset_editor();
  temp_folder dir;
  scene s = scenes::interlace_2();
  std::string path = write_scene(dir, s, "interlaced.gs0");
  std::string log = stdout_of([&] { report(open_path(path)); });
  EXPECT_NE(log.find("\nscreen: " + path + ", 320 x 448\n"), std::string::npos)
      << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  ASSERT_TRUE(screen_window_shown());
  screen_window *w = the_screen_window();
  EXPECT_EQ(w->canvas->w(), 320);
  EXPECT_EQ(w->canvas->h(), 448);
  screen_image image;
  draw_screen(s.video, image);
  EXPECT_EQ(screen_pixels(), expected_pixels(image));
}

TEST_F(screen_window_test, a_press_selects_the_entry_a_pixel_comes_from) {
  reset_editor();
  temp_folder dir;
  scene s = scenes::shadow_highlight();
  stdout_of([&] { report(open_path(write_scene(dir, s, "scene.gs0"))); });
  screen_image image;
  draw_screen(s.video, image);
  // A shadowed pixel and a highlighted one.
  for (shade_mode shade : {shade_shadow, shade_highlight, shade_normal}) {
    size_t i = 0;
    while (i < image.pixels.size() &&
           (screen_shade(image.pixels[i]) != shade ||
            screen_entry(image.pixels[i]) == selected_entry))
      i++;
    ASSERT_LT(i, image.pixels.size()) << "no pixel of shade " << shade;
    int e = screen_entry(image.pixels[i]);
    screen_window *w = the_screen_window();
    std::string log = stdout_of([&] {
      click_in(w, w->canvas->x() + static_cast<int>(i % 320),
               w->canvas->y() + static_cast<int>(i / 320));
    });
    EXPECT_EQ(log, "editing entry # " + std::to_string(e) + "\n");
    EXPECT_EQ(selected_entry, e);
  }
  // At 2x, a pixel is 2 by 2.
  the_screen_window()->zoom_choice->value(1);
  the_screen_window()->zoom_choice->do_callback();
  EXPECT_EQ(the_screen_window()->canvas->w(), 640);
  int e = screen_entry(image.pixels[50 * 320 + 60]);
  if (e != selected_entry) {
    screen_window *w = the_screen_window();
    stdout_of([&] {
      click_in(w, w->canvas->x() + 2 * 60 + 1, w->canvas->y() + 2 * 50 + 1);
    });
    EXPECT_EQ(selected_entry, e);
  }
}

TEST_F(screen_window_test, a_screen_that_cannot_be_drawn_leaves_the_rest_open) {
  reset_editor();
  temp_folder dir;
  scene s = scenes::planes();
  s.video.registers[1] &= ~0x04; // the Master System's mode
  s.cram[5] = 0x0E0E;
  std::string path = write_scene(dir, s, "ms.gs0");
  std::string log = stdout_of([&] { report(open_path(path)); });
  EXPECT_NE(log.find("opened save state " + path + "\n"), std::string::npos);
  EXPECT_NE(log.find("\nart: " + path + ", 2048 tiles (save state)\n"),
            std::string::npos);
  EXPECT_NE(
      log.find(
          "\nscreen failed: the video chip is in its Master System mode\n"),
      std::string::npos)
      << log;
  EXPECT_EQ(word_of(palette_data + 10), 0x0E0E); // the palette opened
  EXPECT_FALSE(screen_window_shown());
  EXPECT_FALSE(menu_active("&View/&Screen"));
}

TEST_F(screen_window_test, a_colour_change_redraws_only_the_rows_that_show_it) {
  reset_editor();
  temp_folder dir;
  // The backdrop (entry 5) everywhere but one cell of plane A, on line 2,
  // in rows 40 to 47: the entry of its first pixel is in some of them.
  scene s = scenes::base();
  s.video.registers[7] = 0x05;
  put_tile(s.video, 1, [](int x, int y) { return 1 + (x + y) % 15; });
  put_cell(s.video, scenes::plane_a, 64, 3, 5, 0x4001);
  stdout_of([&] { report(open_path(write_scene(dir, s, "cell.gs0"))); });
  screen_image image;
  draw_screen(s.video, image);
  const int e = screen_entry(image.pixels[40 * 320 + 24]);
  ASSERT_EQ(e / 16, 2);
  select_by_click(e);
  // The slider takes the focus first: giving the main window the focus
  // raises it, and over the screen window it would hide what a step draws
  // there from the read-back.
  main_window->red_slider->take_focus();
  std::vector<uint8_t> before = screen_pixels();
  ASSERT_EQ(before, expected_pixels(image));

  // Paint the canvas over: what a step does not draw again stays painted.
  screen_window *w = the_screen_window();
  w->make_current();
  fl_color(FL_BLACK);
  fl_rectf(w->canvas->x(), w->canvas->y(), w->canvas->w(), w->canvas->h());
  ASSERT_EQ(screen_pixels_now(), std::vector<uint8_t>(before.size(), 0));
  stdout_of([] {
    press_key(palette_data[2 * selected_entry + 1] & 0x0F ? FL_Left : FL_Right);
  });
  std::vector<uint8_t> after = screen_pixels_now(),
                       expected = expected_pixels(image);
  ASSERT_NE(before, expected); // the entry's colour did change
  int rows_redrawn = 0;
  for (int y = 0; y < 224; y++) {
    const size_t row = static_cast<size_t>(y) * 320 * 3;
    bool redrawn = false; // the rows that show the entry, in any shade
    for (int x = 0; x < 320; x++)
      redrawn |=
          screen_entry(image.pixels[static_cast<size_t>(y) * 320 + x]) == e;
    rows_redrawn += redrawn;
    std::vector<uint8_t> got(after.begin() + row, after.begin() + row + 960);
    if (redrawn)
      EXPECT_EQ(got, std::vector<uint8_t>(expected.begin() + row,
                                          expected.begin() + row + 960))
          << "row " << y;
    else
      EXPECT_EQ(got, std::vector<uint8_t>(960, 0)) << "row " << y;
  }
  EXPECT_GT(rows_redrawn, 0);
  EXPECT_LE(rows_redrawn, 8); // rows 40 to 47 at most
  // An expose draws it all.
  w->canvas->redraw();
  EXPECT_EQ(screen_pixels(), expected);
}
