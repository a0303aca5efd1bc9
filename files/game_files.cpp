/*
 * Menu callbacks that gather what an operation on a ROM or save state needs, then pass it to
 * run_operation; a cancelled dialog ends them before that.
 */
#include "game_files.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/game_files.h"
#include "view/refresh.h"

void open_rom_palette_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    return;
  // Copied before the second dialog, so the operation uses the path picked here whatever
  // palette_file_name holds later.
  std::string path = palette_file_name;
  size_t offset;
  int first, lines;
  // The offset and lines have no usable values unless this returns true.
  if (ask_rom_place(offset, first, lines))
    run_operation("opening a palette in ROM " + printable_name(path),
                  [&] { return open_rom_palette(path, offset, first, lines); });
}

std::string save_state_dialog_filters() {
  // Written out, not as a range ([0-9]): Windows' dialog takes a list.
  std::string text = "Save states\t*.{";
  // Gives gs0,gs1 and so on to gs9, with a comma before each but the first.
  for (char digit = '0'; digit <= '9'; digit++)
    text += std::string(digit == '0' ? "" : ",") + "gs" + digit;
  return text + "}";
}

void open_save_state_cb(Fl_Widget *, void *) {
  std::string filters = save_state_dialog_filters();
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str()))
    run_operation("opening save state " + printable_name(palette_file_name),
                  [] { return open_save_state(palette_file_name); });
}

void save_back_cb(Fl_Widget *, void *) {
  // No file is asked for: the path is the one save_back_place holds.
  run_operation("saving back into " + printable_name(save_back_place.path),
                [] { return save_back(); });
}

void find_line_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    run_operation("finding a line in " + printable_name(palette_file_name),
                  [] { return find_line_in_rom(palette_file_name); });
}
