/*
 * Menu callbacks that have a file picked and then import or export palette_file_name through
 * run_operation, doing nothing when no file is picked.
 */
#include "exchange.h"

#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/exchange.h"
#include "view/refresh.h"

#include <FL/Fl_Widget.H>

void import_colours_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    run_operation("importing " + printable_name(palette_file_name),
                  [] { return import_palette(palette_file_name); });
}

void export_palette_cb(Fl_Widget *, void *format) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    run_operation(
        "exporting the palette to " + printable_name(palette_file_name), [&] {
          // The user data is the format's number cast to a pointer, never an address to follow.
          return export_palette(palette_file_name,
                                static_cast<palette_format>(
                                    reinterpret_cast<fl_intptr_t>(format)));
        });
}
