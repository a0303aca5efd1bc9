#include "exchange.h"

#include "files/palette_files.h"
#include "ops/exchange.h"
#include "view/refresh.h"

void import_colours_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    report(import_palette(palette_file_name));
}

void export_palette_cb(Fl_Widget *, void *format) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    report(export_palette(
        palette_file_name,
        static_cast<palette_format>(reinterpret_cast<fl_intptr_t>(format))));
}
