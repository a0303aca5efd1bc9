// File/Import art... in the window: the question of how to bring a
// picture in, and the import itself: the given lines written as one undo
// step with no place, the picture shown in the art window as a map that
// follows the palette, a press on a pixel selecting its entry.
#include "app/art_window.h"
#include "app/editor.h"
#include "files/dialogs.h"
#include "files/file_fixture.h"
#include "files/import_art.h"
#include "formats/png_fixture.h"
#include "gui_support.h"
#include "ops/art.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_draw.H>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The answer the test gives the question, once it shows; what it saw.
std::function<void(Fl_Window *)> answer;
bool dialog_seen = false;

void poll_for_dialog(void *) {
  Fl_Window *dialog = Fl::modal();
  if (!dialog || !dialog->label() ||
      std::strcmp(dialog->label(), import_art_dialog_title) != 0) {
    Fl::repeat_timeout(0.01, poll_for_dialog);
    return;
  }
  dialog_seen = true;
  answer(dialog);
}

// The dialog's widget of a type and label.
template <typename widget>
widget *child_of(Fl_Window *dialog, const char *label) {
  for (int i = 0; i < dialog->children(); i++) {
    auto *w = dynamic_cast<widget *>(dialog->child(i));
    if (w && w->label() && std::strcmp(w->label(), label) == 0)
      return w;
  }
  ADD_FAILURE() << "no " << label << " in the dialog";
  return nullptr;
}

// Asks, with the dialog answered by `a`; the question's answer.
bool ask(art_import &how, std::function<void(Fl_Window *)> a) {
  answer = std::move(a);
  dialog_seen = false;
  Fl::add_timeout(0.01, poll_for_dialog);
  bool ok = ask_art_import(how);
  Fl::remove_timeout(poll_for_dialog);
  EXPECT_TRUE(dialog_seen);
  return ok;
}

uint8_t shown(int k) {
  return level_value(static_cast<uint8_t>(2 * k), shade_normal, linear_levels);
}

// A picture of two tiles side by side, each of 15 legal colours of its
// own, pixel i of tile t colour i % 15: as an RGB PNG in `path`, and its
// colours.
std::vector<uint8_t> two_tiles(const std::string &path) {
  std::vector<uint8_t> rgb(16 * 8 * 3);
  for (int t = 0; t < 2; t++)
    for (int i = 0; i < 64; i++) {
      const int c = i % 15;
      uint8_t *p = &rgb[3 * static_cast<size_t>((i / 8) * 16 + t * 8 + i % 8)];
      p[0] = shown(c % 4 + 4 * t);
      p[1] = shown(c / 4);
      p[2] = shown((c + 3 * t) % 8);
    }
  test_png image;
  image.width = 16;
  image.height = 8;
  image.type = PNG_COLOR_TYPE_RGB;
  std::string bytes = write_test_png(image, rgb);
  write_bytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return rgb;
}

// The art window's pixel at (x, y) of its drawing, as the server shows it.
color art_pixel(int x, int y) {
  art_window *w = the_art_window();
  w->show();
  wait_until_drawn(w);
  return widget_pixel_now(w->canvas, x, y);
}

class import_art_test : public testing::Test {
protected:
  void TearDown() override {
    reset_editor();
    show_again();
  }
};

} // namespace

TEST_F(import_art_test, the_file_menu_has_it_after_its_other_items) {
  reset_editor();
  const Fl_Menu_Bar *bar = main_window->menu_bar;
  int import = bar->find_index("&File/&Import art...");
  ASSERT_GE(import, 0);
  EXPECT_GT(import, bar->find_index("&File/Save palette set &as..."));
  EXPECT_TRUE(menu_active("&File/&Import art..."));
}

TEST_F(import_art_test, the_question_gives_lines_dither_and_keeping) {
  reset_editor();
  art_import how;
  bool ok = ask(how, [](Fl_Window *dialog) {
    EXPECT_EQ(child_of<Fl_Choice>(dialog, "first line")->value(), 0);
    EXPECT_EQ(child_of<Fl_Choice>(dialog, "last line")->value(), 3);
    child_of<Fl_Choice>(dialog, "first line")->value(1);
    child_of<Fl_Choice>(dialog, "last line")->value(2);
    child_of<Fl_Choice>(dialog, "dither")->value(2);
    child_of<Fl_Check_Button>(dialog,
                              "keep the other lines for the tiles they show")
        ->value(1);
    press_key_in(dialog, FL_Enter);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(how.first_line, 1);
  EXPECT_EQ(how.last_line, 2);
  EXPECT_EQ(how.dither, dither_kind::checker);
  EXPECT_TRUE(how.keep_other_lines);
  // A first line past the last is asked again, with the reason; Escape
  // cancels and changes nothing.
  ok = ask(how, [&](Fl_Window *dialog) {
    child_of<Fl_Choice>(dialog, "first line")->value(3);
    press_key_in(dialog, FL_Enter);
    Fl::add_timeout(
        0.05,
        [](void *d) {
          auto *dialog = static_cast<Fl_Window *>(d);
          bool said = false;
          for (int i = 0; i < dialog->children(); i++) {
            const char *label = dialog->child(i)->label();
            if (label &&
                std::strcmp(label, "the first line is past the last") == 0)
              said = true;
          }
          EXPECT_TRUE(said);
          press_key_in(dialog, FL_Escape);
        },
        dialog);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(how.first_line, 1);
}

TEST_F(import_art_test, writes_the_lines_as_one_step_and_shows_the_map) {
  reset_editor();
  temp_folder dir;
  const std::string path = dir.file("title.png");
  std::vector<uint8_t> rgb = two_tiles(path);
  // Line 0 and 3 hold words of their own, which stay.
  palette_data[1] = 0x0E;
  palette_data[2 * 63 + 1] = 0x02;
  convert_all_quietly();
  clear_history();
  art_import how;
  how.first_line = 1;
  how.last_line = 2;
  std::string log = stdout_of([&] { report(import_art(path, how)); });
  EXPECT_EQ(log.rfind("importing art " + path + "\n", 0), 0u) << log;
  EXPECT_NE(log.find("pasted 32 entries from entry 16\nimported from " + path +
                     ": no place to save back\nart: " + path +
                     ", 2 tiles (imported art)\nimported art " + path +
                     ": 16 x 8, 2 tiles (2 unique), lines 1 to 2, error "
                     "0.00\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(palette_data[1], 0x0E);
  EXPECT_EQ(palette_data[2 * 63 + 1], 0x02);
  for (int e = 16; e < 48; e++)
    EXPECT_EQ(entry_places[e].kind, place_kind::none);
  ASSERT_TRUE(art_window_shown());
  ASSERT_TRUE(shown_art.map.open);
  EXPECT_EQ(shown_art.map.columns, 2);
  // The art window shows the picture, each tile on its line.
  for (int y = 0; y < 8; y += 3)
    for (int x = 0; x < 16; x += 5) {
      const uint8_t *c = &rgb[3 * static_cast<size_t>(y * 16 + x)];
      EXPECT_EQ(art_pixel(x, y), (color{c[0], c[1], c[2]})) << x << "," << y;
    }
  // A press on a pixel selects its entry; the map follows the sliders.
  art_canvas *canvas = the_art_window()->canvas;
  int expected = map_entry_at(shown_art.art, shown_art.map.words,
                              shown_map_view(), 8 + 2, 1);
  ASSERT_GE(expected, 16);
  stdout_of([&] {
    click_in(the_art_window(), canvas->x() + 8 + 2, canvas->y() + 1);
  });
  EXPECT_EQ(selected_entry, expected);
  stdout_of([] { drag_slider(main_window->red_slider, 14); });
  EXPECT_EQ(art_pixel(8 + 2, 1).red, 252);
  // Undo takes the whole import back in one step.
  stdout_of([] { pick_menu("&Edit/&Undo"); }); // the slider's step
  log = stdout_of([] { pick_menu("&Edit/&Undo"); });
  EXPECT_EQ(log.rfind("undo: importing art " + path + "\n", 0), 0u) << log;
  for (int e = 16; e < 48; e++)
    EXPECT_EQ(word_of(palette_data + 2 * e), 0) << e;
  EXPECT_FALSE(menu_active("&Edit/&Undo"));
}

TEST_F(import_art_test, kept_lines_draw_the_tiles_they_show) {
  reset_editor();
  temp_folder dir;
  const std::string path = dir.file("title.png");
  std::vector<uint8_t> rgb = two_tiles(path);
  // Line 3 holds the first tile's colours already.
  for (int c = 0; c < 15; c++)
    palette_data[2 * (49 + c) + 1] = 0; // (set below)
  for (int i = 0; i < 15; i++) {
    const uint8_t *p = &rgb[3 * static_cast<size_t>((i / 8) * 16 + i % 8)];
    uint16_t w = nearest_word({p[0], p[1], p[2]}, linear_levels);
    palette_data[2 * (49 + i)] = static_cast<uint8_t>(w >> 8);
    palette_data[2 * (49 + i) + 1] = static_cast<uint8_t>(w & 0xFF);
  }
  convert_all_quietly();
  art_import how;
  how.first_line = 1;
  how.last_line = 1;
  how.keep_other_lines = true;
  std::string log = stdout_of([&] { report(import_art(path, how)); });
  EXPECT_NE(log.find("lines 1 to 1, error 0.00\n"), std::string::npos) << log;
  ASSERT_EQ(shown_art.map.words.size(), 2u);
  EXPECT_EQ(shown_art.map.words[0] >> 13, 3);
  EXPECT_EQ(shown_art.map.words[1] >> 13, 1);
  // Without keeping, both tiles are on line 1, which cannot show both.
  how.keep_other_lines = false;
  log = stdout_of([&] { report(import_art(path, how)); });
  EXPECT_EQ(log.find("error 0.00"), std::string::npos) << log;
  EXPECT_EQ(shown_art.map.words[0] >> 13, 1);
}

TEST_F(import_art_test, a_file_that_is_not_a_png_changes_nothing) {
  reset_editor();
  temp_folder dir;
  write_bytes(dir.file("notes.png"), {'h', 'i', '\n'});
  clear_history();
  std::string log = stdout_of(
      [&] { report(import_art(dir.file("notes.png"), art_import())); });
  EXPECT_EQ(log, "importing art " + dir.file("notes.png") +
                     "\nimport failed: not a PNG\n");
  EXPECT_FALSE(shown_art.open);
  EXPECT_FALSE(menu_active("&Edit/&Undo"));
}
