// The palette in time in the real window: View/Play cycles (Ctrl+P) plays a
// set's cycles at 60 frames a second in the grid and the art window, the
// status line counting the frames, and stops again; a played frame draws
// only the boxes it changed; Palette/Next and Previous cycle frame put a
// frame into its entries; View/Fade... shows the palette at a step of a
// fade in every window until its window closes. None of it changes the
// palette.
// The window's damage region (what it asked to be drawn) is in Fl_X.
#define FL_INTERNALS 1
#include "app/art_window.h"
#include "app/editor.h"
#include "app/fade_window.h"
#include "files/file_fixture.h"
#include "files/live_files.h"
#include "gui_support.h"
#include "ops/art.h"
#include "ops/cycles.h"
#include "ops/live.h"
#include "ops/palette_set.h"
#include "palette/colour_words.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"
#include "view/time_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int grid_x = 32, grid_y = 64, box = 32;

// The middle of entry e's box, as the window shows it.
color box_pixel(int e) {
  return read_window().at(grid_x + e % 16 * box + box / 2,
                          grid_y + e / 16 * box + box / 2);
}

// The colour a word shows in normal mode, linear levels.
color word_color(uint16_t word) {
  rgb c = word_rgb(word, linear_levels);
  return {c.red, c.green, c.blue};
}

color art_pixel(int x, int y) {
  art_window *w = the_art_window();
  return widget_pixel_now(w->canvas, x, y);
}

// A level palette of one grey, a cycle of 4 frames of 4 words into 40 to
// 43 every 6 frames, and a set naming both.
struct scene {
  temp_folder dir;
  std::vector<uint8_t> cycle;
  std::string set;
  scene() {
    write_bytes(dir.file("level.bin"), std::vector<uint8_t>(96, 0x04));
    for (int i = 0; i < 16; i++) {
      cycle.push_back(static_cast<uint8_t>(i % 8 * 2));
      cycle.push_back(static_cast<uint8_t>(0xE0 | (i / 8 * 2 + 2)));
    }
    write_bytes(dir.file("cycle.bin"), cycle);
    set = dir.file("zone.palset");
    write_text(set, "level.bin at 16\ncycle cycle.bin at 40 count 4 every 6\n");
  }
  uint16_t word(int i) const { return word_of(cycle.data() + 2 * i); }
};

class time_test : public testing::Test {
protected:
  void SetUp() override { reset_editor(); }
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

// Runs the event loop until `done` or 10 s have gone by.
template <typename F> bool wait_for(F done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    Fl::wait(0.005);
  return done();
}

} // namespace

TEST_F(time_test, ctrl_p_plays_the_cycles_in_the_grid_and_again_stops) {
  EXPECT_FALSE(menu_active("&View/&Play cycles")); // nothing to play
  EXPECT_FALSE(menu_active("&Palette/&Next cycle frame"));
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  EXPECT_TRUE(menu_active("&View/&Play cycles"));
  EXPECT_TRUE(menu_active("&Palette/&Next cycle frame"));
  select_by_click(41);
  std::vector<uint8_t> before(palette_data, palette_data + palette_bytes);
  std::string log = stdout_of([] { press_key('p', FL_CTRL); });
  EXPECT_NE(log.find("playing 1 cycle\n"), std::string::npos) << log;
  ASSERT_TRUE(cycles_playing());
  EXPECT_FALSE(menu_active("&Palette/&Next cycle frame")); // while it plays
  EXPECT_TRUE(main_window->menu_bar->find_item("&View/&Play cycles")->value());
  Fl::flush();
  EXPECT_EQ(box_pixel(41), word_color(s.word(1)));
  // The clock moves it on: frame 1 from video frame 6.
  ASSERT_TRUE(wait_for([] { return video_frame() >= 7; }));
  long long n = 0;
  stdout_of([&] {
    // Read between two frames: what the window shows is frame n's.
    Fl::flush();
    n = video_frame();
  });
  int f = static_cast<int>(n / 6 % 4);
  EXPECT_EQ(box_pixel(41), word_color(s.word(4 * f + 1))) << n;
  EXPECT_EQ(box_pixel(20), word_color(0x0404));
  EXPECT_EQ(main_window->status_text().rfind("playing: frame ", 0), 0u)
      << main_window->status_text();
  EXPECT_EQ(std::vector<uint8_t>(palette_data, palette_data + palette_bytes),
            before);
  log = stdout_of([] { press_key('p', FL_CTRL); });
  EXPECT_NE(log.find("cycles stopped at frame "), std::string::npos) << log;
  EXPECT_FALSE(cycles_playing());
  Fl::flush();
  EXPECT_EQ(box_pixel(41), word_color(0x0404));
  EXPECT_EQ(main_window->status_text().find("playing"), std::string::npos);
  EXPECT_FALSE(main_window->menu_bar->find_item("&View/&Play cycles")->value());
}

TEST_F(time_test, a_play_with_nothing_to_play_leaves_the_item_unchecked) {
  scene s;
  write_text(s.set, "cycle missing.bin at 40 count 4 every 6\n");
  stdout_of([&] { report(open_palette_set(s.set)); });
  std::string log = stdout_of([] { pick_menu("&View/&Play cycles"); });
  EXPECT_NE(log.find("no cycle can play\n"), std::string::npos) << log;
  EXPECT_FALSE(cycles_playing());
  EXPECT_FALSE(main_window->menu_bar->find_item("&View/&Play cycles")->value());
}

TEST_F(time_test, a_played_frame_draws_only_the_boxes_it_changed) {
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  stdout_of([] { report(start_cycles()); });
  Fl::remove_timeout(cycle_tick); // the test moves the frames itself
  flush_drawing();
  for (int i = 0; i < 5; i++)
    stdout_of([] { show_change(next_video_frame()); });
  flush_drawing();
  // Frame 1 comes at video frame 6: the window asks for the boxes of 40
  // to 43 (and the status line) to be drawn, and nothing else.
  stdout_of([] { show_change(next_video_frame()); });
  EXPECT_EQ(main_window->damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD), 0);
  Region asked = Fl_X::i(main_window)->region;
  ASSERT_NE(asked, nullptr);
  for (int e = 0; e < 64; e++) {
    int in = XRectInRegion(asked, grid_x + e % 16 * box + 1,
                           grid_y + e / 16 * box + 1, box - 2, box - 2);
    EXPECT_EQ(in, e >= 40 && e < 44 ? RectangleIn : RectangleOut)
        << "entry " << e;
  }
  flush_drawing();
  EXPECT_EQ(box_pixel(42), word_color(s.word(6)));
  EXPECT_EQ(box_pixel(20), word_color(0x0404));
  stdout_of([] { show_change(stop_cycles()); });
}

TEST_F(time_test, the_art_window_shows_the_played_frame) {
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  // One tile of index 8 on line 2: entry 40.
  write_bytes(s.dir.file("tile.bin"), std::vector<uint8_t>(32, 0x88));
  stdout_of([&] {
    report(open_art(s.dir.file("tile.bin"), art_format::raw));
    the_art_window()->line_choice->value(2);
    the_art_window()->line_choice->do_callback();
  });
  the_art_window()->show();
  wait_until_drawn(the_art_window());
  EXPECT_EQ(art_pixel(3, 3), word_color(0x0404));
  stdout_of([] { report(start_cycles()); });
  Fl::remove_timeout(cycle_tick);
  for (int i = 0; i < 12; i++)
    stdout_of([] { show_change(next_video_frame()); });
  Fl::flush();
  EXPECT_EQ(art_pixel(3, 3), word_color(s.word(8)));
  stdout_of([] { show_change(stop_cycles()); });
  Fl::flush();
  EXPECT_EQ(art_pixel(3, 3), word_color(0x0404));
}

TEST_F(time_test, next_and_previous_cycle_frame_put_a_frame_in_to_edit) {
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  select_by_click(5); // in no cycle: the cycle's first entry is selected
  stdout_of([] { press_key('.', FL_CTRL); });
  EXPECT_EQ(selected_entry, 40);
  EXPECT_EQ(box_pixel(40), word_color(s.word(0)));
  EXPECT_NE(main_window->status_text().find(", frame 0 of cycle.bin at $0"),
            std::string::npos)
      << main_window->status_text();
  stdout_of([] { press_key(',', FL_CTRL); });
  EXPECT_EQ(box_pixel(41), word_color(s.word(13)));
  EXPECT_EQ(entry_places[41].offset, 26u);
  EXPECT_NE(main_window->status_text().find(", frame 3 of cycle.bin at $18"),
            std::string::npos)
      << main_window->status_text();
  // One undo step.
  stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(box_pixel(41), word_color(s.word(1)));
}

TEST_F(time_test, the_fade_window_shows_a_step_until_it_closes) {
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  std::vector<uint8_t> before(palette_data, palette_data + palette_bytes);
  std::string log = stdout_of([] { press_key('f', FL_CTRL | FL_SHIFT); });
  EXPECT_NE(log.find("fade: from-black, entries 0 to 63\n"), std::string::npos)
      << log;
  ASSERT_TRUE(fade_window_shown());
  fade_window *w = the_fade_window();
  EXPECT_STREQ(w->label(), "fade");
  show_again(); // over the fade window: no window manager places it
  EXPECT_EQ(box_pixel(20), word_color(0)); // step 0: black
  w->step_slider->value(2);
  w->step_slider->do_callback();
  Fl::flush();
  EXPECT_EQ(box_pixel(20), word_color(0x0400)); // blue two levels up
  // A level's fade-in leaves line 0.
  stdout_of([&] {
    w->entries_choice->value(1);
    w->entries_choice->do_callback();
    w->kind_choice->value(3); // to white
    w->kind_choice->do_callback();
  });
  Fl::flush();
  EXPECT_EQ(box_pixel(20), word_color(0x0408));
  EXPECT_EQ(box_pixel(3), word_color(0));
  // Play runs the steps to 22, a frame each.
  w->play_button->do_callback();
  ASSERT_TRUE(wait_for([w] { return w->step_slider->value() >= 22; }));
  Fl::flush();
  EXPECT_EQ(box_pixel(20), word_color(0x0EEE));
  w->hide();
  Fl::flush();
  EXPECT_EQ(box_pixel(20), word_color(0x0404));
  EXPECT_FALSE(shown_over_store());
  EXPECT_EQ(std::vector<uint8_t>(palette_data, palette_data + palette_bytes),
            before);
}

TEST_F(time_test, the_game_linked_is_sent_the_played_frames) {
  scene s;
  stdout_of([&] { report(open_palette_set(s.set)); });
  std::string rom = s.dir.file("game.bin");
  std::string bytes(0x400, '\0');
  bytes[0x78 + 2] = 0x02; // the vertical interrupt at $200
  write_text(rom, bytes);
  std::string packets = s.dir.file("packets.txt");
  setenv("STUB_LOG", packets.c_str(), 1);
  unsetenv("STUB_FRAMES");
  unsetenv("STUB_FILL");
  live_emulator = STUB_STAND_IN;
  stdout_of([&] { start_live_link(rom, sonic_palette_buffer); });
  ASSERT_TRUE(live_running());
  stdout_of([] { press_key('p', FL_CTRL); });
  // Frame 1 of the cycle, at video frame 6 on, reaches entries 40 to 43
  // of the game's buffer ($FFFB50): the palette itself never had it.
  char frame_one[32];
  std::snprintf(frame_one, sizeof frame_one, "MFFFB50,08:%04X%04X%04X%04X",
                s.word(4), s.word(5), s.word(6), s.word(7));
  EXPECT_TRUE(wait_for([&] {
    return file_text(packets).find(frame_one) != std::string::npos;
  })) << file_text(packets);
  stdout_of([] {
    press_key('p', FL_CTRL);
    end_live_link();
    Fl::wait(0.05);
  });
  live_emulator = "/usr/games/blastem";
}
