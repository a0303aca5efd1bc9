// Quitting: with nothing unsaved the window closes at once; with unsaved
// changes the question comes first, on Escape and on the close button,
// and only "Quit without saving" closes the window.
#include "app/editor.h"
#include "capture.h"
#include "files/dialogs.h"
#include "files/file_fixture.h"
#include "gui_support.h"
#include "ops/palette_file.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the question from inside its own event loop, as a user would,
// and records what it showed.
struct question_watch {
  explicit question_watch(std::function<void(Fl_Window *)> a)
      : answer(std::move(a)) {}
  std::function<void(Fl_Window *)> answer;
  bool seen = false;
  std::string message, buttons;
  std::string focused; // the label of the widget with the focus
};

question_watch *watch;

void poll_for_question(void *) {
  Fl_Window *dialog = Fl::modal();
  if (!dialog || !dialog->label() ||
      std::strcmp(dialog->label(), quit_dialog_title) != 0) {
    Fl::repeat_timeout(0.01, poll_for_question);
    return;
  }
  watch->seen = true;
  for (int i = 0; i < dialog->children(); i++) {
    Fl_Widget *w = dialog->child(i);
    if (dynamic_cast<Fl_Button *>(w))
      watch->buttons +=
          std::string(w->label()) + (w->active() ? "" : " (greyed)") + "|";
    else if (w->label())
      watch->message = w->label();
  }
  Fl_Widget *focus = Fl::focus();
  watch->focused = focus && focus->label() ? focus->label() : "";
  watch->answer(dialog);
}

// Clicks the dialog's button with this label.
std::function<void(Fl_Window *)> click_button(const char *label) {
  return [label](Fl_Window *dialog) {
    for (int i = 0; i < dialog->children(); i++) {
      Fl_Widget *w = dialog->child(i);
      if (w->label() && std::strcmp(w->label(), label) == 0) {
        click_in(dialog, w->x() + w->w() / 2, w->y() + w->h() / 2);
        return;
      }
    }
    ADD_FAILURE() << "no button " << label;
    dialog->hide();
  };
}

std::function<void(Fl_Window *)> press(int key) {
  return [key](Fl_Window *dialog) { press_key_in(dialog, key); };
}

// Does what closes the window (Escape, or the window manager's close) with
// a watch on the question.
void try_to_quit(question_watch &w, bool with_escape) {
  watch = &w;
  Fl::add_timeout(0.01, poll_for_question);
  if (with_escape)
    press_key(FL_Escape);
  else
    main_window->do_callback(); // what FLTK does on WM_DELETE_WINDOW
  Fl::remove_timeout(poll_for_question);
  watch = nullptr;
}

void make_an_unsaved_change() {
  reset_editor();
  click(60, 204); // focus the red slider
  stdout_of([] { press_key(FL_Right); });
  ASSERT_TRUE(unsaved_changes());
}

} // namespace

TEST(quit, with_nothing_unsaved_the_window_closes_at_once) {
  for (bool escape : {true, false}) {
    reset_editor();
    question_watch w{[](Fl_Window *d) { d->hide(); }};
    try_to_quit(w, escape);
    EXPECT_FALSE(w.seen);
    EXPECT_FALSE(main_window->shown());
    show_again();
  }
}

TEST(quit, unsaved_changes_ask_first_and_cancel_keeps_everything) {
  struct {
    const char *name;
    bool escape;
    std::function<void(Fl_Window *)> answer;
  } cases[] = {
      {"Escape, then Cancel", true, click_button("Cancel")},
      {"close, then Cancel", false, click_button("Cancel")},
      {"Escape, then Escape", true, press(FL_Escape)},
      {"Escape, then Return", true, press(FL_Enter)},
  };
  for (const auto &c : cases) {
    make_an_unsaved_change();
    uint8_t before[palette_bytes];
    std::memcpy(before, palette_data, sizeof before);
    question_watch w{c.answer};
    try_to_quit(w, c.escape);
    EXPECT_TRUE(w.seen) << c.name;
    EXPECT_EQ(w.message, "The palette has changes that are not saved.\n"
                         "entries 0 to 0 have no file to go back to.")
        << c.name;
    EXPECT_EQ(w.buttons, "Cancel|Quit without saving|Save (greyed)|") << c.name;
    EXPECT_EQ(w.focused, "Cancel") << c.name << ": the default";
    EXPECT_TRUE(main_window->shown()) << c.name;
    EXPECT_EQ(std::memcmp(before, palette_data, sizeof before), 0) << c.name;
    EXPECT_TRUE(unsaved_changes()) << c.name;
  }
}

TEST(quit, quit_without_saving_closes_the_window) {
  for (bool escape : {true, false}) {
    make_an_unsaved_change();
    question_watch w{click_button("Quit without saving")};
    try_to_quit(w, escape);
    EXPECT_TRUE(w.seen);
    EXPECT_FALSE(main_window->shown());
    show_again();
  }
}

TEST(quit, undoing_back_to_what_is_saved_quits_at_once) {
  make_an_unsaved_change();
  stdout_of([] { press_key('z', FL_CTRL); });
  question_watch w{[](Fl_Window *d) { d->hide(); }};
  try_to_quit(w, true);
  EXPECT_FALSE(w.seen);
  EXPECT_FALSE(main_window->shown());
  show_again();
}

// With every change in an entry that has a file, Save writes it there and
// the window closes; a change with no file keeps Save greyed (above).
TEST(quit, save_writes_the_changes_back_and_quits) {
  for (bool escape : {true, false}) {
    reset_editor();
    temp_folder dir;
    std::string path = dir.file("chars.bin");
    write_bytes(path, std::vector<uint8_t>(32, 0));
    stdout_of([&] { report(load_palette(path, character_offset)); });
    click(60, 204); // focus the red slider
    stdout_of([] { press_key(FL_Right); });
    ASSERT_TRUE(unsaved_changes());
    question_watch w{click_button("Save")};
    std::string log = stdout_of([&] { try_to_quit(w, escape); });
    EXPECT_TRUE(w.seen);
    EXPECT_EQ(w.message, "The palette has changes that are not saved.");
    EXPECT_EQ(w.buttons, "Cancel|Quit without saving|Save|");
    EXPECT_NE(log.find("saved " + path + " (entries 0 to 0)\n"),
              std::string::npos)
        << log;
    std::vector<uint8_t> want(32, 0);
    want[1] = 0x02; // red level 2 of entry 0
    EXPECT_EQ(read_bytes(path), want);
    EXPECT_FALSE(main_window->shown());
    show_again();
  }
}
