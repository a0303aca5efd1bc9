// The File and Palette menus' items for ROMs and save states.
#ifndef FILES_GAME_FILES_H
#define FILES_GAME_FILES_H

#include <string>

// The save-state dialog's filter: the names .gs0 to .gs9 that tell a
// state.
std::string save_state_dialog_filters();

class Fl_Widget;

// File/Open palette in ROM...: the file dialog, then the offset and lines.
void open_rom_palette_cb(Fl_Widget *w, void *);
// File/Open save state...: the file dialog, states by their names first.
void open_save_state_cb(Fl_Widget *w, void *);
// File/Save back into ROM or save state.
void save_back_cb(Fl_Widget *w, void *);
// Palette/Find line in ROM...: the file dialog, then the search.
void find_line_cb(Fl_Widget *w, void *);

#endif
