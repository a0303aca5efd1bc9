// The Palette menu: importing colours from other tools' palette files and
// exporting the palette in their formats.
#ifndef FILES_EXCHANGE_H
#define FILES_EXCHANGE_H

#include "palette/formats.h"

#include <string>

class Fl_Widget;

// Reads any palette file the formats know and writes its colours from the
// selected entry on, as a paste does; logs "importing PATH" first, or the
// reason it fails ("import failed: ...") and changes nothing.
void import_file(const std::string &path);
// Writes all 64 entries to path in a format through the safe save, after
// "exporting the palette to PATH"; a new name without an extension gets
// the format's.
void export_file(const std::string &path, palette_format format);

// Menu items: the file dialog, then import_file; user data of the export
// items is the palette_format.
void import_colours_cb(Fl_Widget *w, void *);
void export_palette_cb(Fl_Widget *w, void *format);

#endif
