/*
 * Picks a PNG, asks how to bring it in, starting from the last accepted answers, and runs the
 * import.
 */
#include "import_art.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/import_art.h"
#include "view/refresh.h"

#include <FL/Fl_Native_File_Chooser.H>

void import_art_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, "PNG picture\t*.png"))
    return;
  const std::string path = palette_file_name;
  art_import how = last_art_import;
  if (!ask_art_import(how))
    return;
  // Kept before the import runs, so the answers are remembered even if it fails.
  last_art_import = how;
  run_operation("importing art " + printable_name(path),
                [&] { return import_art(path, how); });
}
