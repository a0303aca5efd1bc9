// The art window's file dialog.
#ifndef FILES_ART_FILES_H
#define FILES_ART_FILES_H

#include "art/art.h"
#include "art/map.h"

#include <string>

// The art dialog's filters, a line each, from the art formats' table:
// first "All art", which takes every name the formats' filters take, then
// each format's own.
std::string art_dialog_filters();
// How a file picked under the art dialog's filter number `filter` is read
// when its name does not tell its format: raw tiles under "All art" (and
// the toolkit's "All files"), the filter's format under a format's own.
art_format art_format_of_filter(int filter);
// The map dialog's filters, from the map formats' table: "Plane map", any
// map by its name, then each format's own.
std::string map_dialog_filters();
// How a map picked under filter number `filter` is read when its name does
// not tell: raw under "Plane map", the filter's format under its own.
map_format map_format_of_filter(int filter);

class Fl_Widget;

// Open art...: the file dialog, "All art" then one filter per art format,
// showing first the filter chosen last; the chosen filter decides the
// format of a name that does not tell it.
void open_art_cb(Fl_Widget *w, void *);
// Open map...: the file dialog (a filter per map format), then the map's
// cells a row, the art's first tile and the starting tile.
void open_map_cb(Fl_Widget *w, void *);

#endif
