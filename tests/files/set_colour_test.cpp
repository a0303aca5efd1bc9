// Edit/Set colour... in the window: Ctrl+E asks for a word in a dialog that
// holds the entry's word; OK (or Return) writes what was typed, refusing
// text without a colour word; Cancel and Escape change and log nothing.
#include "app/editor.h"
#include "files/dialogs.h"
#include "formats/format.h"
#include "gui_support.h"
#include "ops/many_entries.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the dialog showed, and what to do in it.
struct dialog_watch {
  explicit dialog_watch(std::function<void(Fl_Window *, Fl_Input *)> a)
      : answer(std::move(a)) {}
  std::function<void(Fl_Window *, Fl_Input *)> answer;
  bool seen = false;
  std::string field, label;
};
dialog_watch *watch;

void poll_for_dialog(void *) {
  Fl_Window *dialog = Fl::modal();
  if (!dialog || !dialog->label() ||
      std::strcmp(dialog->label(), set_colour_dialog_title) != 0) {
    Fl::repeat_timeout(0.01, poll_for_dialog);
    return;
  }
  Fl_Input *input = nullptr;
  for (int i = 0; i < dialog->children(); i++)
    if (auto *in = dynamic_cast<Fl_Input *>(dialog->child(i)))
      input = in;
  watch->seen = true;
  if (!input) {
    ADD_FAILURE() << "no text field in the dialog";
    dialog->hide();
    return;
  }
  watch->field = input->value();
  watch->label = input->label() ? input->label() : "";
  watch->answer(dialog, input);
}

// Ctrl+E with the dialog answered by `answer`; the log of it all.
std::string set_colour(dialog_watch &w) {
  watch = &w;
  Fl::add_timeout(0.01, poll_for_dialog);
  std::string log = stdout_of([] { press_key('e', FL_CTRL); });
  Fl::remove_timeout(poll_for_dialog);
  watch = nullptr;
  return log;
}

// Types text over the field's and presses a key (Return for OK).
std::function<void(Fl_Window *, Fl_Input *)> type(const char *text, int key) {
  return [text, key](Fl_Window *dialog, Fl_Input *input) {
    input->value(text);
    press_key_in(dialog, key);
  };
}

void start() {
  reset_editor();
  stdout_of([] { select_by_click(9); });
  palette_data[2 * 9] = 0x02; // entry 9 is $0246
  palette_data[2 * 9 + 1] = 0x46;
  convert_all_quietly();
  clear_history();
}

} // namespace

TEST(set_colour, ok_writes_the_typed_word_as_one_step) {
  start();
  dialog_watch w{type("#FF0000", FL_Enter)};
  std::string log = set_colour(w);
  EXPECT_TRUE(w.seen);
  EXPECT_EQ(w.field, "$0246"); // the entry's word, to type over
  EXPECT_EQ(w.label, "Set entry 9 to:");
  EXPECT_EQ(log, "set entry 9 to $000E\nconverting palette number9\n"
                 "Red: 252 Green: 0 Blue: 0\n");
  EXPECT_EQ(word_of(palette_data + 18), 0x000E);
  EXPECT_EQ(main_window->red_slider->value(), 14);
  EXPECT_EQ(undo_depth(), 1u);
  flush_drawing();
  EXPECT_EQ(read_window().at(32 + 9 * 32 + 16, 64 + 16), (color{252, 0, 0}));
}

TEST(set_colour, cancel_and_text_without_a_word_change_nothing) {
  start();
  struct {
    const char *name;
    std::function<void(Fl_Window *, Fl_Input *)> answer;
    const char *log;
  } cases[] = {
      {"Escape", type("$0EEE", FL_Escape), ""},
      {"no colour word", type("light grey", FL_Enter),
       "no colour word in: light grey\n"},
  };
  for (const auto &c : cases) {
    dialog_watch w{c.answer};
    EXPECT_EQ(set_colour(w), c.log) << c.name;
    EXPECT_TRUE(w.seen) << c.name;
    EXPECT_EQ(word_of(palette_data + 18), 0x0246) << c.name;
    EXPECT_EQ(undo_depth(), 0u) << c.name;
  }
}
