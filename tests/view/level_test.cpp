// The level window in the process: a zone's section opens its level,
// drawn from its tables with the editor's palette; a slider step puts
// again only the rows that show its entry; a press selects the entry a
// pixel shows; the middle button drags the level, the arrow keys and the
// scroll bars scroll it; the layer, the backdrop entry and the zoom; and
// the zone window, which lists a project file's sections.
#include "app/level_window.h"
#include "files/file_fixture.h"
#include "game/zone_fixture.h"
#include "gui_support.h"
#include "ops/open_files.h"
#include "ops/zone.h"
#include "palette/colour_words.h"
#include "palette/palette.h"
#include "view/level_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <gtest/gtest.h>

namespace {

// The canvas as the server shows it now, after what is pending is drawn.
std::vector<uint8_t> canvas_pixels_now() {
  return widget_pixels_now(the_level_window()->canvas);
}

std::vector<uint8_t> canvas_pixels() {
  level_window *w = the_level_window();
  w->show();
  wait_until_drawn(w);
  return canvas_pixels_now();
}

// What the canvas should show: the level's pixels from (left, top) at the
// zoom, in the palette's colours; the background past the level.
std::vector<uint8_t> expected_pixels(int left, int top) {
  level_window *w = the_level_window();
  const int zoom = shown_level.zoom, cw = w->canvas->w(), ch = w->canvas->h();
  uint32_t colours[64];
  level_colours(colours);
  int lw, lh;
  level_size(shown_level.level, shown_level.layer, lw, lh);
  std::vector<uint8_t> p(static_cast<size_t>(cw) * ch * 3);
  uchar r, g, b;
  Fl::get_color(FL_DARK3, r, g, b);
  for (int y = 0; y < ch; y++)
    for (int x = 0; x < cw; x++) {
      int lx = left + x / zoom, ly = top + y / zoom;
      uint32_t c = static_cast<uint32_t>(r) << 16 | g << 8 | b;
      if (lx < lw && ly < lh) {
        int e = level_entry_at(shown_level.level, shown_level.layer,
                               shown_level.backdrop, lx, ly);
        c = e < 0 ? level_marker_colour() : colours[e];
      }
      size_t i = 3 * (static_cast<size_t>(y) * cw + x);
      p[i] = static_cast<uint8_t>(c >> 16);
      p[i + 1] = static_cast<uint8_t>(c >> 8);
      p[i + 2] = static_cast<uint8_t>(c);
    }
  return p;
}

// Mouse events at canvas coordinates of the level window.
void send(int event, int x, int y, int button) {
  level_window *w = the_level_window();
  Fl::e_x = w->canvas->x() + x;
  Fl::e_y = w->canvas->y() + y;
  Fl::e_x_root = w->x_root() + Fl::e_x;
  Fl::e_y_root = w->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + button;
  Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON(button);
  Fl::e_is_click = 0;
  Fl::handle(event, w);
}

class level_window_test : public testing::Test {
protected:
  temp_folder dir;
  std::string project;
  void SetUp() override {
    reset_editor();
    project = write_zone(sonic1_zone(), dir.path);
  }
  void TearDown() override {
    reset_editor();
    show_again();
  }
  std::string open(const char *section = "Test Zone Act 1") {
    return stdout_of([&] { report(open_zone(project, section)); });
  }
};

} // namespace

TEST_F(level_window_test, a_zone_opens_its_level_drawn_from_its_tables) {
  EXPECT_FALSE(menu_active("&View/Le&vel")); // nothing to show yet
  std::string log = open();
  EXPECT_NE(log.find("\nzone: " + project + " [Test Zone Act 1]: "),
            std::string::npos)
      << log;
  ASSERT_TRUE(level_window_shown());
  EXPECT_STREQ(the_level_window()->label(), "level");
  EXPECT_TRUE(menu_active("&View/Le&vel"));
  EXPECT_EQ(canvas_pixels(), expected_pixels(0, 0));
  EXPECT_STREQ(the_level_window()->warning->label(),
               "1034 cells name chunks, blocks or tiles past their tables");
}

TEST_F(level_window_test, a_slider_step_puts_again_only_the_rows_of_its_entry) {
  open();
  std::vector<uint8_t> before = canvas_pixels();
  ASSERT_EQ(before, expected_pixels(0, 0));
  // Entry 21 (tile 1's index 5 on line 1) shows in some rows only.
  select_by_click(21);
  main_window->red_slider->take_focus();
  level_window *w = the_level_window();
  // Paint the canvas over: what a step does not put again stays painted.
  canvas_pixels();
  w->make_current();
  fl_color(FL_BLACK);
  fl_rectf(w->canvas->x(), w->canvas->y(), w->canvas->w(), w->canvas->h());
  const uint16_t word = word_of(palette_data + 2 * 21);
  stdout_of([] {
    press_key(palette_data[2 * selected_entry + 1] & 0x0F ? FL_Left : FL_Right);
  });
  ASSERT_NE(word_of(palette_data + 2 * 21), word);
  std::vector<uint8_t> after = canvas_pixels_now(),
                       expected = expected_pixels(0, 0);
  const int cw = w->canvas->w();
  int rows_with = 0;
  for (int y = 0; y < w->canvas->h(); y++) {
    bool shows = false;
    for (int x = 0; x < 768 && x < cw; x++)
      shows = shows || level_entry_at(shown_level.level, shown_level.layer, 32,
                                      x, y) == 21;
    rows_with += shows;
    for (int x = 0; x < cw; x++) {
      size_t i = 3 * (static_cast<size_t>(y) * cw + x);
      bool black = after[i] == 0 && after[i + 1] == 0 && after[i + 2] == 0;
      if (shows) {
        ASSERT_EQ(after[i], expected[i]) << x << ", " << y;
      } else if (x < 768 && y < 512) {
        ASSERT_TRUE(black) << "row " << y << " was put again";
      }
    }
  }
  EXPECT_GT(rows_with, 0);
  EXPECT_EQ(w->canvas->rows_drawn, rows_with);
}

TEST_F(level_window_test, a_press_selects_the_entry_its_pixel_shows) {
  open();
  canvas_pixels();
  std::string log = stdout_of([] {
    send(FL_PUSH, 8, 0, 1);
    send(FL_RELEASE, 8, 0, 1);
  });
  EXPECT_EQ(log, "editing entry # 33\n");
  EXPECT_EQ(selected_entry, 33);
  // A cell past the tables selects nothing.
  log = stdout_of([] {
    send(FL_PUSH, 48, 0, 1);
    send(FL_RELEASE, 48, 0, 1);
  });
  EXPECT_EQ(log, "");
  EXPECT_EQ(selected_entry, 33);
}

TEST_F(level_window_test, the_level_scrolls_by_drag_keys_and_scroll_bars) {
  open();
  level_window *w = the_level_window();
  canvas_pixels();
  // The middle button drags the level under the pointer: 40 left, 30 up.
  send(FL_PUSH, 200, 200, 2);
  send(FL_DRAG, 160, 170, 2);
  send(FL_RELEASE, 160, 170, 2);
  EXPECT_EQ(w->canvas->left, 40);
  EXPECT_EQ(w->canvas->top, 30);
  EXPECT_EQ(w->across->value(), 40);
  EXPECT_EQ(canvas_pixels(), expected_pixels(40, 30));
  // As far as the level goes: 768 by 512 in a canvas of 640 by 448.
  send(FL_PUSH, 300, 300, 2);
  send(FL_DRAG, 0, 0, 2);
  send(FL_RELEASE, 0, 0, 2);
  EXPECT_EQ(w->canvas->left, 768 - w->canvas->w());
  EXPECT_EQ(w->canvas->top, 512 - w->canvas->h());
  press_key_in(w, FL_Left);
  press_key_in(w, FL_Up);
  EXPECT_EQ(w->canvas->left, 768 - w->canvas->w() - 32);
  EXPECT_EQ(w->canvas->top, 512 - w->canvas->h() - 32);
  w->across->value(5);
  w->across->do_callback();
  EXPECT_EQ(w->canvas->left, 5);
  EXPECT_EQ(canvas_pixels(), expected_pixels(5, w->canvas->top));
}

TEST_F(level_window_test, a_level_shows_first_where_the_player_starts) {
  // startpos= names a file of an X and a Y word: the view puts that place
  // a third of the way across and half way down; a level without one
  // shows its top left corner.
  zone_files z = sonic1_zone();
  z.files["levels/start.bin"] = std::string("\x01\x2C\x00\xFA", 4); // 300, 250
  z.files[z.project] +=
      "startpos=start.bin:Sonic:Level Start|none.bin:Sonic:Demo\n";
  temp_folder other;
  project = write_zone(z, other.path);
  open();
  level_window *w = the_level_window();
  EXPECT_EQ(w->canvas->left, 300 - w->canvas->w() / 3);
  EXPECT_EQ(w->canvas->top, 250 - w->canvas->h() / 2);
  EXPECT_EQ(w->across->value(), w->canvas->left);
  EXPECT_EQ(canvas_pixels(), expected_pixels(w->canvas->left, w->canvas->top));
  // Past the level's end, as far as it goes.
  z.files["levels/start.bin"] = std::string("\x7F\xFF\x7F\xFF", 4);
  write_zone(z, other.path);
  open();
  EXPECT_EQ(w->canvas->left, 768 - w->canvas->w());
  EXPECT_EQ(w->canvas->top, 512 - w->canvas->h());
  // A start file that does not read is no problem: the top left corner.
  z.files.erase("levels/start.bin");
  temp_folder third;
  project = write_zone(z, third.path);
  std::string log = open();
  EXPECT_EQ(log.find("start.bin"), std::string::npos) << log;
  EXPECT_EQ(w->canvas->left, 0);
  EXPECT_EQ(w->canvas->top, 0);
}

TEST_F(level_window_test, layer_backdrop_and_zoom_redraw_the_level) {
  open();
  level_window *w = the_level_window();
  w->zoom_choice->value(1);
  w->zoom_choice->do_callback();
  EXPECT_EQ(shown_level.zoom, 2);
  EXPECT_EQ(canvas_pixels(), expected_pixels(0, 0));
  // At 2x a press at (17, 1) is the level's (8, 0).
  stdout_of([] {
    send(FL_PUSH, 17, 1, 1);
    send(FL_RELEASE, 17, 1, 1);
  });
  EXPECT_EQ(selected_entry, 33);
  w->backdrop_spinner->value(5);
  w->backdrop_spinner->do_callback();
  EXPECT_EQ(shown_level.backdrop, 5);
  EXPECT_EQ(canvas_pixels(), expected_pixels(0, 0));
  w->layer_choice->value(1);
  w->layer_choice->do_callback();
  EXPECT_EQ(shown_level.layer, level_layer::background);
  EXPECT_EQ(canvas_pixels(), expected_pixels(0, 0));
  EXPECT_STREQ(w->warning->label(), "");
}

TEST_F(level_window_test, a_dropped_project_file_lists_its_sections) {
  temp_folder other;
  std::string two = write_zone(sonic2_zone(), other.path);
  stdout_of([&] { report(open_path(two)); });
  ASSERT_TRUE(zone_window_shown());
  zone_window *z = the_zone_window();
  EXPECT_STREQ(z->label(), "level editor: zone");
  ASSERT_EQ(z->sections->size(), 3);
  EXPECT_STREQ(z->sections->text(1), "Test Zone Act 1");
  EXPECT_STREQ(z->sections->text(2), "Test Zone Act 1 (2 Player)");
  EXPECT_STREQ(z->sections->text(3), "Later Zone (version S3K is not read)");
  EXPECT_EQ(z->sections->value(), 1);
  EXPECT_FALSE(level_window_shown()) << "nothing opens before the choice";
  z->sections->value(2);
  std::string log = stdout_of([] { zone_open_cb(nullptr, nullptr); });
  EXPECT_NE(log.find("zone: " + two + " [2 Player\\Test Zone Act 1]: "),
            std::string::npos)
      << log;
  EXPECT_FALSE(zone_window_shown());
  EXPECT_TRUE(level_window_shown());
}
