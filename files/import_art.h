// File/Import art...: the file dialog for a PNG, then the question of how
// to bring it in.
#ifndef FILES_IMPORT_ART_H
#define FILES_IMPORT_ART_H

#include "ops/import_art.h"

// The title of the question's window.
constexpr const char *import_art_dialog_title = "level editor: import art";

// Asks for the lines a picture is given (first and last, 0 to 3), its
// dither and whether the palette's other lines stay for the tiles they
// show; the fields start with `how`. False for Cancel (also Escape and
// closing the window); a first line past the last is asked again, with the
// reason.
bool ask_art_import(art_import &how);

class Fl_Widget;
// File/Import art...: picks a PNG, asks, then imports it.
void import_art_cb(Fl_Widget *w, void *);

#endif
