// The Palette menu: importing colours from other tools' palette files and
// exporting the palette in their formats.
#ifndef FILES_EXCHANGE_H
#define FILES_EXCHANGE_H

class Fl_Widget;

// Menu items: the file dialog, then the import or the export; user data of
// the export items is the palette_format.
void import_colours_cb(Fl_Widget *w, void *);
void export_palette_cb(Fl_Widget *w, void *format);

#endif
