#include "game_files.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "ops/game_files.h"
#include "view/refresh.h"

void open_rom_palette_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    return;
  std::string path = palette_file_name;
  size_t offset;
  int first, lines;
  if (ask_rom_place(offset, first, lines))
    report(open_rom_palette(path, offset, first, lines));
}

void open_save_state_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    report(open_save_state(palette_file_name));
}

void save_back_cb(Fl_Widget *, void *) {
  report(save_back());
}

void find_line_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    report(find_line_in_rom(palette_file_name));
}
