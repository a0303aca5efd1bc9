// The art window in the process: opened from the View menu, it draws the
// tiles with the colours the grid shows and follows every change at once;
// a press on a pixel selects its entry; bad art is refused and the art
// shown before stays; an art file dropped on it opens there.
#include "app/art_window.h"
#include "app/editor.h"
#include "art/map_fixture.h"
#include "files/file_fixture.h"
#include "gui_support.h"
#include "ops/art.h"
#include "ops/many_entries.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <gtest/gtest.h>

namespace {

// The art window's pixel at (x, y) of the drawing, as the server shows it.
// The window is raised first: without a window manager the main window
// may cover it.
color art_pixel(int x, int y) {
  art_window *w = the_art_window();
  w->show();
  wait_until_drawn(w);
  return widget_pixel_now(w->canvas, x, y);
}

color entry_color(int e) {
  return {palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]};
}

// Two tiles: tile 0 index 1 everywhere but its first pixel (index 0);
// tile 1 index 2.
std::string two_tiles(const temp_folder &dir) {
  std::vector<uint8_t> tiles(64, 0x11);
  tiles[0] = 0x01;
  for (size_t i = 32; i < 64; i++)
    tiles[i] = 0x22;
  write_bytes(dir.file("two.bin"), tiles);
  return dir.file("two.bin");
}

void open_window() {
  stdout_of([] { pick_menu("&View/&Art..."); });
  wait_until_drawn(the_art_window());
}

// Each test ends with the art window hidden and no art, so that the main
// window's pixels are its own again.
class art_window_test : public testing::Test {
protected:
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

} // namespace

TEST_F(art_window_test, draws_the_tiles_and_follows_every_change) {
  reset_editor();
  temp_folder dir;
  std::vector<uint8_t> bytes(128, 0);
  bytes[2 * 17 + 1] = 0x0E; // entry 17 red
  bytes[2 * 18] = 0x0E;     // entry 18 blue
  load_palette_bytes(bytes.data());
  open_window();
  ASSERT_TRUE(art_window_shown());
  EXPECT_STREQ(the_art_window()->label(), "art");
  std::string path = two_tiles(dir);
  std::string log = stdout_of([&] { report(open_art(path, art_format::raw)); });
  EXPECT_EQ(log, "art: " + path + ", 2 tiles (raw)\n");
  // Line 1 through the window's own control.
  the_art_window()->line_choice->value(1);
  the_art_window()->line_choice->do_callback();
  EXPECT_EQ(art_pixel(3, 3), (color{252, 0, 0}));
  EXPECT_EQ(art_pixel(8 + 3, 3), (color{0, 0, 252}));
  EXPECT_EQ(art_pixel(0, 0), entry_color(16));

  // A slider step on entry 17 shows at once; so does its undo.
  stdout_of([] { select_by_click(17); });
  main_window->green_slider->take_focus();
  stdout_of([] { press_key(FL_Right); });
  EXPECT_EQ(art_pixel(3, 3), (color{252, 36, 0}));
  std::string undo_log = stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(undo_log.rfind("undo: green of entry 17\n", 0), 0u) << undo_log;
  EXPECT_EQ(art_pixel(3, 3), (color{252, 0, 0}));
  // The shade mode too.
  stdout_of([] { mode_button(1)->do_callback(); });
  EXPECT_EQ(art_pixel(3, 3), entry_color(17));
  EXPECT_EQ(art_pixel(3, 3), (color{126, 0, 0}));
  stdout_of([] { mode_button(0)->do_callback(); });

  // Zoom, tiles a row and the checkerboard of index 0.
  the_art_window()->zoom_choice->value(3); // 4x
  the_art_window()->zoom_choice->do_callback();
  the_art_window()->transparent_button->value(1);
  the_art_window()->transparent_button->do_callback();
  EXPECT_EQ(art_pixel(1, 1), (color{204, 204, 204}));
  EXPECT_EQ(art_pixel(4 + 1, 4 * 7), (color{252, 0, 0}));
  EXPECT_EQ(the_art_window()->canvas->image_width, 16 * 8 * 4);
  the_art_window()->transparent_button->value(0);
  the_art_window()->transparent_button->do_callback();
  the_art_window()->zoom_choice->value(0);
  the_art_window()->zoom_choice->do_callback();
}

TEST_F(art_window_test, a_press_on_a_pixel_selects_its_entry) {
  reset_editor();
  temp_folder dir;
  open_window();
  stdout_of([&] { report(open_art(two_tiles(dir), art_format::raw)); });
  the_art_window()->line_choice->value(2);
  the_art_window()->line_choice->do_callback();
  art_canvas *canvas = the_art_window()->canvas;
  std::string log = stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 4, canvas->y() + 2);
  });
  EXPECT_EQ(log, "editing entry # 34\n"); // line 2, index 2
  EXPECT_EQ(selected_entry, 34);
  EXPECT_EQ(main_window->selected_column, 2);
  EXPECT_EQ(main_window->selected_row, 2);
  log = stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 5, canvas->y() + 6);
  });
  EXPECT_EQ(log, ""); // the selected entry again: nothing, as on its box
  log = stdout_of(
      [&] { click_in(the_art_window(), canvas->x() + 200, canvas->y() + 2); });
  EXPECT_EQ(log, ""); // no tile there
}

TEST_F(art_window_test, bad_art_is_refused_and_the_art_shown_before_stays) {
  reset_editor();
  temp_folder dir;
  open_window();
  std::string good = two_tiles(dir);
  stdout_of([&] { report(open_art(good, art_format::raw)); });
  color before = art_pixel(3, 3);
  write_bytes(dir.file("odd.bin"), std::vector<uint8_t>(40, 0x33));
  write_bytes(dir.file("cut.kos"), {0x01, 0x00, 0x12});
  struct {
    std::string path;
    const char *line;
  } cases[] = {
      {dir.file("odd.bin"),
       "art failed: raw tiles are 32 bytes each, the file has 40 bytes"},
      {dir.file("cut.kos"), "art failed: the Kosinski data has no end marker"},
      {dir.file("missing.nem"),
       "art failed: cannot read the file (No such file or directory)"},
  };
  for (const auto &c : cases) {
    std::string log =
        stdout_of([&] { report(open_art(c.path, art_format::raw)); });
    EXPECT_EQ(log, std::string(c.line) + "\n");
    EXPECT_EQ(shown_art.path, good);
    EXPECT_EQ(shown_art.art.tiles, 2u);
    EXPECT_EQ(art_pixel(3, 3), before);
  }
}

TEST_F(art_window_test, an_art_file_dropped_on_it_opens_there) {
  reset_editor();
  temp_folder dir;
  open_window();
  std::vector<uint8_t> tiles(32 * 3, 0x33);
  write_bytes(dir.file("three.unc"), tiles);
  std::string uri = "file://" + dir.file("three.unc") + "\r\n";
  art_window *w = the_art_window();
  std::string log = stdout_of([&] {
    Fl::e_x = 100;
    Fl::e_y = 100;
    Fl::e_x_root = w->x_root() + 100;
    Fl::e_y_root = w->y_root() + 100;
    Fl::handle(FL_DND_ENTER, w);
    Fl::handle(FL_DND_DRAG, w);
    EXPECT_EQ(Fl::belowmouse(), w);
    Fl::handle(FL_DND_RELEASE, w);
    Fl::e_text = const_cast<char *>(uri.c_str());
    Fl::e_length = static_cast<int>(uri.size());
    w->handle(FL_PASTE);
  });
  EXPECT_EQ(log, "art: " + dir.file("three.unc") + ", 3 tiles (raw)\n");
  EXPECT_EQ(undo_depth(), 0u); // the palette is untouched
}

TEST_F(art_window_test, cells_outside_the_art_can_show_the_backdrop) {
  reset_editor();
  temp_folder dir;
  std::vector<uint8_t> bytes(128, 0);
  for (int e = 0; e < 64; e++) // entry e: red level e % 8, green e / 8
    bytes[2 * e + 1] = static_cast<uint8_t>((e / 8 * 2) << 4 | (e % 8 * 2));
  bytes[0] = 0x0E; // entry 0, the backdrop: blue
  load_palette_bytes(bytes.data());
  open_window();
  stdout_of([&] { report(open_art(two_tiles(dir), art_format::raw)); });
  // Tile 1 on line 2, then a tile the art does not have.
  write_bytes(dir.file("map.bin"), {0x40, 0x01, 0x00, 0x05});
  std::string log = stdout_of([&] {
    report(open_map(dir.file("map.bin"), map_format::raw, 2, 0, 0,
                    outside_cells::backdrop));
  });
  EXPECT_EQ(log, "map: " + dir.file("map.bin") +
                     ", 2 x 1 cells (raw)\nwarning: 1 cell names a tile "
                     "outside the art\n");
  EXPECT_EQ(shown_art.map.outside, outside_cells::backdrop); // the next default
  EXPECT_EQ(art_pixel(3, 3), entry_color(34));
  EXPECT_EQ(art_pixel(8 + 3, 3), entry_color(0));
  EXPECT_EQ(art_pixel(8 + 0, 0), entry_color(0)); // whole: it is no tile
  // A press on it selects the backdrop entry, as a press on its box would.
  art_canvas *canvas = the_art_window()->canvas;
  stdout_of(
      [&] { click_in(the_art_window(), canvas->x() + 2, canvas->y() + 2); });
  log = stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 4, canvas->y() + 2);
  });
  EXPECT_EQ(log, "editing entry # 0\n");
  // The backdrop follows the palette, as every cell does.
  stdout_of([&] { report(set_entry_text("$000E")); });
  EXPECT_EQ(art_pixel(8 + 3, 3), (color{252, 0, 0}));
}

TEST_F(art_window_test, a_plane_map_shows_each_cell_on_its_own_line) {
  reset_editor();
  temp_folder dir;
  std::vector<uint8_t> bytes(128, 0);
  for (int e = 0; e < 64; e++) // entry e: red level e % 8, green e / 8
    bytes[2 * e + 1] = static_cast<uint8_t>((e / 8 * 2) << 4 | (e % 8 * 2));
  load_palette_bytes(bytes.data());
  open_window();
  stdout_of([&] { report(open_art(two_tiles(dir), art_format::raw)); });
  // Two cells a row: tile 0 on line 1, tile 1 on line 2, tile 0 on line 3
  // flipped across, and a tile the art does not have.
  enigma_kinds kinds;
  std::vector<uint16_t> words = {0x2000, 0x4001, 0x6800, 0x0005};
  std::string stream = enigma_encode(words, 11, 0x1F, 0x0700, 0x0701, kinds);
  write_bytes(dir.file("map.eni"),
              std::vector<uint8_t>(stream.begin(), stream.end()));
  std::string log = stdout_of(
      [&] { report(open_map(dir.file("map.eni"), map_format::raw, 2, 0, 0)); });
  EXPECT_EQ(log, "map: " + dir.file("map.eni") +
                     ", 2 x 2 cells (Enigma)\nwarning: 1 cell names a tile "
                     "outside the art\n");
  EXPECT_EQ(art_pixel(3, 3), entry_color(17));
  EXPECT_EQ(art_pixel(8 + 3, 3), entry_color(34));
  EXPECT_EQ(art_pixel(7, 8 + 0), entry_color(48)); // tile 0's index 0, flipped
  EXPECT_EQ(art_pixel(6, 8 + 0), entry_color(49));
  EXPECT_EQ(art_pixel(8 + 3, 8 + 3), (color{255, 0, 255})); // no such tile
  // A press selects the entry of its cell's line; outside the art, nothing.
  art_canvas *canvas = the_art_window()->canvas;
  log = stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 4, canvas->y() + 2);
  });
  EXPECT_EQ(log, "editing entry # 34\n");
  log = stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 4, canvas->y() + 8 + 2);
  });
  EXPECT_EQ(log, "");
  // A map that cannot be read keeps the picture; Show tiles goes back.
  write_bytes(dir.file("bad.eni"), {0x00, 0x1F, 0, 0, 0, 0});
  log = stdout_of(
      [&] { report(open_map(dir.file("bad.eni"), map_format::raw, 2, 0, 0)); });
  EXPECT_EQ(log, "map failed: the Enigma map's inline tiles are 0 bits: 1 to "
                 "16 expected\n");
  EXPECT_EQ(art_pixel(8 + 3, 3), entry_color(34));
  the_art_window()->tiles_button->do_callback();
  EXPECT_EQ(art_pixel(8 + 3, 3), entry_color(2)); // tile 1 on line 0
  EXPECT_EQ(the_art_window()->canvas->image_width, 16 * 8);
}
