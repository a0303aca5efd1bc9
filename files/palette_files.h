// The File menu: choosing a palette file, then loading it into the palette
// or saving a range of the palette to it.
#ifndef FILES_PALETTE_FILES_H
#define FILES_PALETTE_FILES_H

#include <FL/Fl_Native_File_Chooser.H>
#include <string>
#include <vector>

class Fl_Widget;

// The path chosen last in the file dialog.
extern std::string palette_file_name;

// Shows the file dialog of the given kind; true, with palette_file_name set,
// when a file was chosen. With filters ("Name\t*.ext" lines), the dialog
// shows filter number *chosen first, and a file chosen sets *chosen to the
// number of the filter in use (the filters given, then the toolkit's "All
// files").
bool pick_file(Fl_Native_File_Chooser::Type kind, const char *filters = nullptr,
               int *chosen = nullptr);

// A filter that takes every name the given filters take ("Name\t*.ext",
// "Name\t*.{a,b}"): "NAME\t*.{a,b,c}", each extension once, in their order.
std::string filter_of_all(const char *name,
                          const std::vector<const char *> &filters);

// Menu items: user data is the byte offset to load at.
void load_palette_cb(Fl_Widget *w, void *offset);
// Menu items: user data is the save range.
void save_palette_cb(Fl_Widget *w, void *range);
// File/Open palette set... and Save palette set as...: the dialog, then
// the set opened or written.
void open_palette_set_cb(Fl_Widget *w, void *);
void save_palette_set_cb(Fl_Widget *w, void *);
// File/Save: the changed entries back into the files they came from.
void save_to_places_cb(Fl_Widget *w, void *);

#endif
