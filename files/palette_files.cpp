#include "palette_files.h"

#include "files/gtk_messages.h"
#include "io/file_io.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/save_places.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <cstdio>

std::string palette_file_name;

namespace {

constexpr const char *dialog_title = "Pick a file";

// A menu item's integer user data.
long user_data(void *data) {
  return static_cast<long>(reinterpret_cast<fl_intptr_t>(data));
}

} // namespace

bool pick_file(Fl_Native_File_Chooser::Type kind, const char *filters,
               int *chosen) {
  Fl_Native_File_Chooser chooser; // loads GTK for its dialog, if it uses it
  quiet_gtk_messages();
  chooser.title(dialog_title);
  chooser.type(kind);
  if (filters)
    chooser.filter(filters);
  switch (chooser.show()) {
  case -1:
    std::fprintf(stderr, "ERROR: %s\n", chooser.errmsg());
    return false;
  case 1:
    std::fprintf(stderr, "*** CANCEL\n");
    fl_beep(FL_BEEP_DEFAULT);
    return false;
  default:
    palette_file_name = chooser.filename();
    if (chosen)
      *chosen = chooser.filter_value();
    return true;
  }
}

void load_palette_cb(Fl_Widget *, void *offset) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    run_operation("loading file " + printable_name(palette_file_name), [&] {
      return load_palette(palette_file_name,
                          static_cast<int>(user_data(offset)));
    });
}

void save_palette_cb(Fl_Widget *, void *range) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    run_operation("saving the palette to " + printable_name(palette_file_name),
                  [&] {
                    return save_palette(palette_file_name,
                                        save_range_start(user_data(range)),
                                        save_range_end(user_data(range)));
                  });
}

void save_to_places_cb(Fl_Widget *, void *) {
  run_operation("saving the palette", [] { return save_to_places(); });
}

namespace {

constexpr const char *palette_set_filter = "Palette set\t*.palset";

} // namespace

void open_palette_set_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE, palette_set_filter))
    run_operation("opening palette set " + printable_name(palette_file_name),
                  [] { return open_palette_set(palette_file_name); });
}

void save_palette_set_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE, palette_set_filter))
    run_operation("saving the palette set to " +
                      printable_name(palette_file_name),
                  [] { return save_palette_set(palette_file_name); });
}
