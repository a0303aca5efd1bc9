// The File and Palette menus' items for ROMs and save states.
#ifndef FILES_GAME_FILES_H
#define FILES_GAME_FILES_H

class Fl_Widget;

// File/Open palette in ROM...: the file dialog, then the offset and lines.
void open_rom_palette_cb(Fl_Widget *w, void *);
// File/Open save state...
void open_save_state_cb(Fl_Widget *w, void *);
// File/Save back into ROM or save state.
void save_back_cb(Fl_Widget *w, void *);
// Palette/Find line in ROM...: the file dialog, then the search.
void find_line_cb(Fl_Widget *w, void *);

#endif
