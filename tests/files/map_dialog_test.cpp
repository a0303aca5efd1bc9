// The plane map's dialog: its four fields (cells a row, the art's first
// tile, the starting tile, what the cells outside the art show), each with
// a line of help under it; OK gives what was chosen, Cancel nothing.
#include "files/dialogs.h"
#include "gui_support.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

// The dialog's fields, top to bottom, and the help line under each.
struct map_dialog {
  Fl_Window *window = nullptr;
  std::vector<Fl_Widget *> fields;
  std::vector<std::string> help;
  std::vector<bool> help_fits; // within its line, not cut at the edge
  Fl_Choice *outside = nullptr;
};

std::function<void(map_dialog &)> answer;
bool seen;

// Reads the dialog once it is up, then answers it.
void poll_for_dialog(void *) {
  Fl_Window *window = Fl::modal();
  if (!window || !window->label() ||
      std::strcmp(window->label(), map_dialog_title) != 0) {
    Fl::repeat_timeout(0.01, poll_for_dialog);
    return;
  }
  seen = true;
  map_dialog d;
  d.window = window;
  for (int i = 0; i < window->children(); i++) {
    Fl_Widget *w = window->child(i);
    if (dynamic_cast<Fl_Input *>(w) || dynamic_cast<Fl_Choice *>(w))
      d.fields.push_back(w);
    if (auto *c = dynamic_cast<Fl_Choice *>(w))
      d.outside = c;
  }
  for (Fl_Widget *field : d.fields) {
    std::string text;
    bool fits = false;
    for (int i = 0; i < window->children(); i++) {
      Fl_Widget *w = window->child(i);
      if (dynamic_cast<Fl_Box *>(w) && w->label() && w->x() == field->x() &&
          w->y() == field->y() + field->h()) {
        text = w->label();
        fl_font(w->labelfont(), w->labelsize());
        fits = fl_width(w->label()) <= w->w() && w->x() + w->w() <= window->w();
      }
    }
    d.help.push_back(text);
    d.help_fits.push_back(fits);
  }
  answer(d);
}

// Asks with these values, the dialog answered by `a`.
bool ask(int &columns, int &art_at, uint16_t &tile_base, outside_cells &outside,
         std::function<void(map_dialog &)> a) {
  answer = std::move(a);
  seen = false;
  Fl::add_timeout(0.01, poll_for_dialog);
  bool ok = ask_map_layout(columns, art_at, tile_base, outside);
  Fl::remove_timeout(poll_for_dialog);
  return ok;
}

} // namespace

TEST(map_dialog, each_field_has_a_line_of_help_under_it) {
  int columns = 40, art_at = 0x100;
  uint16_t tile_base = 0x2000;
  outside_cells outside = outside_cells::marker;
  // What the dialog showed, read while it is up.
  std::vector<std::string> labels, help;
  std::vector<bool> fits;
  std::string choice;
  int choices = 0;
  EXPECT_FALSE(ask(columns, art_at, tile_base, outside, [&](map_dialog &d) {
    for (Fl_Widget *field : d.fields)
      labels.push_back(field->label() ? field->label() : "");
    help = d.help;
    fits = d.help_fits;
    if (d.outside) {
      choice = d.outside->text();
      choices = d.outside->size();
    }
    press_key_in(d.window, FL_Escape);
  }));
  ASSERT_TRUE(seen);
  ASSERT_EQ(labels.size(), std::size(map_help_lines));
  for (size_t i = 0; i < labels.size(); i++) {
    EXPECT_EQ(help[i], map_help_lines[i]) << labels[i];
    EXPECT_TRUE(fits[i]) << labels[i] << ": its help is cut";
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"cells a row", "art's first tile",
                                      "starting tile", "outside the art"}));
  EXPECT_EQ(choice, "magenta"); // today's, the default
  EXPECT_EQ(choices, 3);        // two choices and the menu's end
  // Cancel changed nothing.
  EXPECT_EQ(columns, 40);
  EXPECT_EQ(outside, outside_cells::marker);
}

TEST(map_dialog, ok_gives_the_choice_for_the_cells_outside_the_art) {
  int columns = 40, art_at = 0;
  uint16_t tile_base = 0;
  outside_cells outside = outside_cells::marker;
  EXPECT_TRUE(ask(columns, art_at, tile_base, outside, [](map_dialog &d) {
    d.outside->value(1);
    press_key_in(d.window, FL_Enter);
  }));
  EXPECT_EQ(outside, outside_cells::backdrop);
  EXPECT_EQ(columns, 40);
  // The next time it starts from the backdrop; magenta chosen again gives
  // the marker.
  std::string shown;
  EXPECT_TRUE(ask(columns, art_at, tile_base, outside, [&](map_dialog &d) {
    shown = d.outside->text();
    d.outside->value(0);
    press_key_in(d.window, FL_Enter);
  }));
  EXPECT_EQ(shown, "backdrop (entry 0)");
  EXPECT_EQ(outside, outside_cells::marker);
}
