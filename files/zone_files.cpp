/*
 * Asks for an .ini project file and passes the chosen path to list_zone; a cancelled dialog stops
 * there.
 */
#include "zone_files.h"

#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/zone.h"
#include "view/refresh.h"

void open_zone_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE,
                 "Project file (SonLVL, SonPLN)\t*.ini"))
    return;
  run_operation("opening zone " + printable_name(palette_file_name),
                [] { return list_zone(palette_file_name); });
}
