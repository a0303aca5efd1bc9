#include "import_art.h"

#include "files/palette_files.h"
#include "io/file_io.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

namespace {

constexpr int width = 400, height = 190, margin = 12, row = 28;
constexpr int label_width = 90, button_width = 160;

// The answer: 1 for OK, 0 for Cancel.
int answer;

void answer_cb(Fl_Widget *w, void *value) {
  answer = static_cast<int>(reinterpret_cast<fl_intptr_t>(value));
  w->window()->hide();
}

void cancel_cb(Fl_Widget *w, void *) {
  answer = 0;
  w->hide();
}

} // namespace

bool ask_art_import(art_import &how) {
  Fl_Window dialog(width, height, import_art_dialog_title);
  Fl_Choice first(margin + label_width, margin, 60, row, "first line");
  first.add("0|1|2|3");
  first.value(how.first_line);
  Fl_Choice last(margin + label_width + 180, margin, 60, row, "last line");
  last.add("0|1|2|3");
  last.value(how.last_line);
  Fl_Choice dither(margin + label_width, margin + row + 6, 120, row, "dither");
  dither.add("none|ordered|checker");
  dither.value(static_cast<int>(how.dither));
  Fl_Check_Button keep(margin, margin + 2 * (row + 6), width - 2 * margin, row,
                       "keep the other lines for the tiles they show");
  keep.value(how.keep_other_lines);
  Fl_Box problem(margin, margin + 3 * (row + 6), width - 2 * margin, row, "");
  problem.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  const int y = height - margin - row;
  Fl_Button cancel(width - 2 * (button_width + margin), y, button_width, row,
                   "Cancel");
  cancel.callback(answer_cb, reinterpret_cast<void *>(fl_intptr_t{0}));
  Fl_Return_Button ok(width - button_width - margin, y, button_width, row,
                      "OK");
  ok.callback(answer_cb, reinterpret_cast<void *>(fl_intptr_t{1}));
  dialog.end();
  dialog.callback(cancel_cb);
  dialog.set_modal();
  for (;;) {
    answer = 0;
    dialog.show();
    first.take_focus();
    while (dialog.shown())
      Fl::wait();
    if (answer != 1)
      return false;
    if (first.value() > last.value()) {
      problem.label("the first line is past the last");
      continue;
    }
    how.first_line = first.value();
    how.last_line = last.value();
    how.dither = static_cast<dither_kind>(dither.value());
    how.keep_other_lines = keep.value() != 0;
    return true;
  }
}

void import_art_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, "PNG picture\t*.png"))
    return;
  const std::string path = palette_file_name;
  art_import how = last_art_import;
  if (!ask_art_import(how))
    return;
  last_art_import = how;
  run_operation("importing art " + printable_name(path),
                [&] { return import_art(path, how); });
}
