// The File menu: choosing a palette file, loading it into the palette and
// saving a range of the palette to it.
#ifndef FILES_PALETTE_FILES_H
#define FILES_PALETTE_FILES_H

#include "files/file_io.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <cstdint>
#include <string>

class Fl_Widget;

// The path chosen last in the file dialog.
extern std::string palette_file_name;
// The length of the file read last.
extern uint32_t palette_file_length;

// Shows the file dialog of the given kind; true, with palette_file_name set,
// when a file was chosen.
bool pick_file(Fl_Native_File_Chooser::Type kind);
// Reads palette_file_name into palette_data at a byte offset and shows the
// entries read.
void load_palette_file(int offset);
// Writes a save range of palette_data (start byte in bits 8 to 15, end byte
// in bits 0 to 7) to palette_file_name.
void save_palette_file(long range);

// Logs how a save went: the success line, the open-failure line, or
// "saving failed: " and the system's reason.
void log_file_result(const file_result &result);

// Menu items: user data is the byte offset to load at.
void load_palette_cb(Fl_Widget *w, void *offset);
// Menu items: user data is the save range.
void save_palette_cb(Fl_Widget *w, void *range);

#endif
