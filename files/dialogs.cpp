/*
 * Builds each question as an FLTK window on the stack, runs it modally and hands the fields'
 * values back through reference parameters. The widgets made after a window join it until
 * run_modal ends the group, so the fields and buttons have to be created before that call. A
 * button leaves its number in the shared `answer` and hides the window, which ends run_modal's
 * wait. Questions that check their fields loop around run_modal: the window is only hidden between
 * rounds, so what was typed is still there when it is shown again with the reason.
 */
#include "dialogs.h"

#include "art/map.h"
#include "ops/many_entries.h"
#include "palette/colour_words.h"
#include "palette/numbers.h"
#include "palette/palette.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

namespace {

constexpr int dialog_width = 400;
constexpr int dialog_height = 110;
constexpr int button_width = 160;
constexpr int button_height = 28;
constexpr int margin = 12;

// Where the answer goes: the button's user data, 1 to quit, 0 to cancel.
int answer;

void answer_cb(Fl_Widget *w, void *value) {
  // The user data is the number itself cast to a pointer, not the address of one, so there is
  // nothing to free.
  answer = static_cast<int>(reinterpret_cast<fl_intptr_t>(value));
  w->window()->hide();
}

// Escape and the close button cancel.
void cancel_cb(Fl_Widget *w, void *) {
  answer = 0;
  // Here the widget is the dialog itself, since run_modal sets this callback on the window; it
  // replaces FLTK's default, so the hiding has to be done here.
  w->hide();
}

// A button that answers `value` and closes its dialog.
template <typename button>
button *answer_button(int x, int y, const char *label, int value) {
  // The new button joins the window being built, which deletes it along with itself.
  auto *b = new button(x, y, button_width, button_height, label);
  b->callback(answer_cb, reinterpret_cast<void *>(fl_intptr_t{value}));
  return b;
}

// Cancel and OK (which Return chooses) along the bottom of a dialog being
// built.
void add_cancel_ok(int height, int width = dialog_width) {
  // In a dialog 400 wide and 110 high, y is 70, Cancel starts at 56 and OK at 228, which leaves
  // one margin of 12 between them and one at the right.
  int y = height - margin - button_height;
  answer_button<Fl_Button>(width - 2 * (button_width + margin), y, "Cancel", 0);
  answer_button<Fl_Return_Button>(width - button_width - margin, y, "OK", 1);
}

// Shows a dialog modally with the focus on `focus` (then `focused`, if
// given) until it is answered; the answer, 0 for Cancel, Escape or the
// close button.
int run_modal(Fl_Window &dialog, Fl_Widget *focus,
              void (*focused)(Fl_Widget *) = nullptr) {
  dialog.end();
  dialog.callback(cancel_cb);
  dialog.set_modal();
  // Cleared for each round, because a dialog that is asked again has left its 1 here.
  answer = 0;
  dialog.show();
  focus->take_focus();
  // Called after the focus is taken, so that a selection it makes comes after whatever the field
  // does on gaining the focus.
  if (focused)
    focused(focus);
  while (dialog.shown())
    Fl::wait();
  return answer;
}

} // namespace

quit_answer ask_quit_without_saving(const std::string &unplaced) {
  // Save comes to the right of the two buttons, which keep their places.
  constexpr int width = dialog_width + button_width + margin;
  Fl_Window dialog(width, dialog_height, quit_dialog_title);
  std::string text = "The palette has changes that are not saved.";
  if (!unplaced.empty())
    text += "\n" + unplaced + " have no file to go back to.";
  Fl_Box message(margin, margin, width - 2 * margin, 40, nullptr);
  // The box keeps a copy of its own, where label() would keep only the pointer.
  message.copy_label(text.c_str());
  message.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
  int y = dialog_height - margin - button_height;
  // Cancel first, so that it has the focus; Return chooses it too.
  auto *cancel = answer_button<Fl_Return_Button>(
      dialog_width - 2 * (button_width + margin), y, "Cancel", 0);
  answer_button<Fl_Button>(dialog_width - button_width - margin, y,
                           "Quit without saving", 1);
  // The window is 572 wide: Cancel starts at 56, Quit at 228 and Save at 400, each 160 wide with
  // 12 between.
  auto *save = answer_button<Fl_Button>(dialog_width, y, "Save", 2);
  if (!unplaced.empty())
    save->deactivate();
  // Only 1 and 2 leave the editor's question with a yes; 0, from the button, Escape or the close
  // button, falls to cancel.
  switch (run_modal(dialog, cancel)) {
  case 1:
    return quit_answer::quit;
  case 2:
    return quit_answer::save;
  default:
    return quit_answer::cancel;
  }
}

bool ask_colour_text(int entry, const std::string &current, std::string &text) {
  Fl_Window dialog(dialog_width, dialog_height, set_colour_dialog_title);
  std::string label = "Set entry " + std::to_string(entry) + " to:";
  // An input draws its label to its left, so 110 pixels are kept for it: the field starts at 122
  // and is 266 wide.
  Fl_Input field(margin + 110, margin, dialog_width - 2 * margin - 110,
                 button_height, nullptr);
  field.copy_label(label.c_str());
  field.value(current.c_str());
  add_cancel_ok(dialog_height);
  int answered = run_modal(dialog, &field, [](Fl_Widget *w) {
    auto *input = static_cast<Fl_Input *>(w);
    input->position(0, input->size()); // all of it, to type over
  });
  // Copied out on Cancel too, and not checked here; the result alone tells whether the text is to
  // be used.
  text = field.value();
  return answered == 1;
}

void set_colour_cb(Fl_Widget *, void *) {
  std::string text;
  // Each entry takes two steps of palette_data, so entry 5 is read at palette_data + 10. The
  // operation refers to the local `text`, so it has to run before this function returns.
  if (ask_colour_text(selected_entry,
                      word_text(word_of(palette_data + 2 * selected_entry)),
                      text))
    run_operation("setting entry " + std::to_string(selected_entry),
                  [&] { return set_entry_text(text); });
}

bool ask_rom_place(size_t &offset, int &first_line, int &lines) {
  constexpr int height = 150, label_width = 90;
  Fl_Window dialog(dialog_width, height, rom_place_dialog_title);
  Fl_Input field(margin + label_width, margin, 150, button_height, "offset");
  field.value("$");
  Fl_Choice first(margin + label_width, margin + button_height + 6, 60,
                  button_height, "first line");
  // FLTK splits the text at each bar into items, so an item's index is the line's number.
  first.add("0|1|2|3");
  first.value(0);
  Fl_Choice count(margin + label_width + 180, margin + button_height + 6, 60,
                  button_height, "lines");
  count.add("1|2|3|4");
  count.value(0);
  Fl_Box problem(margin, margin + 2 * (button_height + 6),
                 dialog_width - 2 * margin, button_height, "");
  problem.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  add_cancel_ok(height);
  for (;;) {
    if (run_modal(dialog, &field) != 1)
      return false;
    // Written before the checks, so a Cancel after a refused round can leave the caller's values
    // changed; they count only when the result is true.
    first_line = first.value();
    lines = count.value() + 1;
    if (!parse_offset(field.value(), offset)) {
      // label() keeps the pointer without copying, which a literal outlives.
      problem.label("the offset is $1A2C0, 0x1A2C0 or a decimal number");
      continue;
    }
    if (first_line + lines > palette_lines) {
      problem.label("the lines go past line 3");
      continue;
    }
    return true;
  }
}

namespace {

// Reads a map dialog's number: decimal, $ or 0x, at most `most`.
bool map_number(const char *text, unsigned long long most, int &value) {
  unsigned long long v;
  if (!parse_offset_at_most(text, most, v))
    return false;
  // The limits the map dialog passes are at most 0xFFFF, so the cast loses nothing; a new limit
  // has to fit an int too. On failure `value` is left unset.
  value = static_cast<int>(v);
  return true;
}

} // namespace

namespace {

// The map dialog's rows: a field, and under it a line that says what it is.
constexpr int map_dialog_width = 560;
constexpr int map_label_width = 150;
constexpr int map_help_height = 16;
// 28 for the field, 16 for its help and 8 of space: 52 a row, so row 1 starts at 64 and its help
// at 92.
constexpr int map_row_height = button_height + map_help_height + 8;

// The line of help under the field of row `row`.
void map_help(int row, const char *text) {
  // Joins the window being built, which deletes it; `text` is not copied and has to outlive the
  // dialog.
  auto *help = new Fl_Box(
      margin + map_label_width, margin + row * map_row_height + button_height,
      map_dialog_width - 2 * margin - map_label_width, map_help_height, text);
  help->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP);
  help->labelsize(FL_NORMAL_SIZE - 2);
}

} // namespace

bool ask_map_layout(int &columns, int &art_at, uint16_t &tile_base,
                    outside_cells &outside) {
  constexpr int rows = 4;
  // Four rows, then the line for a problem at 220 and the buttons at 254, for a height of 294.
  constexpr int height = margin + rows * map_row_height + button_height + 6 +
                         button_height + margin;
  Fl_Window dialog(map_dialog_width, height, map_dialog_title);
  auto row_y = [](int row) { return margin + row * map_row_height; };
  int x = margin + map_label_width;
  Fl_Input width_field(x, row_y(0), 120, button_height, "cells a row");
  map_help(0, map_help_lines[0]);
  Fl_Input art_field(x, row_y(1), 120, button_height, "art's first tile");
  map_help(1, map_help_lines[1]);
  Fl_Input base_field(x, row_y(2), 120, button_height, "starting tile");
  map_help(2, map_help_lines[2]);
  Fl_Choice outside_choice(x, row_y(3), 200, button_height, "outside the art");
  outside_choice.add(outside_choice_labels);
  map_help(3, map_help_lines[3]);
  width_field.value(std::to_string(columns).c_str());
  art_field.value(("$" + hex_text(static_cast<unsigned>(art_at), 1)).c_str());
  base_field.value(("$" + hex_text(tile_base, 4)).c_str());
  // Index 1 is the backdrop in outside_choice_labels; the reading back after OK uses the same
  // numbers, so the labels' order binds both.
  outside_choice.value(outside == outside_cells::backdrop ? 1 : 0);
  Fl_Box problem(margin, row_y(rows), map_dialog_width - 2 * margin,
                 button_height, "");
  problem.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  add_cancel_ok(height, map_dialog_width);
  for (;;) {
    if (run_modal(dialog, &width_field) != 1)
      return false;
    // Read into locals first, so the caller's values change only once all three numbers pass, and
    // Cancel leaves them alone.
    int w, at, base;
    // map_number checks only the upper limit, so 0 is refused here; `w` is looked at only after it
    // has been set.
    if (!map_number(width_field.value(), max_map_columns, w) || w == 0) {
      problem.label("the cells a row are 1 to 4096");
      continue;
    }
    if (!map_number(art_field.value(), last_video_tile, at)) {
      problem.label("the art's first tile is 0 to $7FF");
      continue;
    }
    if (!map_number(base_field.value(), 0xFFFF, base)) {
      problem.label("the starting tile is a word, 0 to $FFFF");
      continue;
    }
    columns = w;
    art_at = at;
    tile_base = static_cast<uint16_t>(base);
    outside = outside_choice.value() == 1 ? outside_cells::backdrop
                                          : outside_cells::marker;
    return true;
  }
}

bool ask_art_import(art_import &how) {
  constexpr int height = 190, label_width = 90, row = button_height + 6;
  Fl_Window dialog(dialog_width, height, import_art_dialog_title);
  Fl_Choice first(margin + label_width, margin, 60, button_height,
                  "first line");
  first.add("0|1|2|3");
  first.value(how.first_line);
  Fl_Choice last(margin + label_width + 180, margin, 60, button_height,
                 "last line");
  last.add("0|1|2|3");
  last.value(how.last_line);
  Fl_Choice dither(margin + label_width, margin + row, 120, button_height,
                   "dither");
  dither.add("none|ordered|checker");
  // The index stands for the dither_kind value both here and after OK, so the items have to keep
  // the enum's order.
  dither.value(static_cast<int>(how.dither));
  Fl_Check_Button keep(margin, margin + 2 * row, dialog_width - 2 * margin,
                       button_height,
                       "keep the other lines for the tiles they show");
  keep.value(how.keep_other_lines);
  Fl_Box problem(margin, margin + 3 * row, dialog_width - 2 * margin,
                 button_height, "");
  problem.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  add_cancel_ok(height);
  for (;;) {
    if (run_modal(dialog, &first) != 1)
      return false;
    if (first.value() > last.value()) {
      problem.label("the first line is past the last");
      continue;
    }
    // `how` is written only from here on, so Cancel leaves it as it came, even after a refused
    // round.
    how.first_line = first.value();
    how.last_line = last.value();
    how.dither = static_cast<dither_kind>(dither.value());
    how.keep_other_lines = keep.value() != 0;
    return true;
  }
}
