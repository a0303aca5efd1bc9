// File/Import art...: the file dialog for a PNG, then the question of how
// to bring it in (files/dialogs.h).
#ifndef FILES_IMPORT_ART_H
#define FILES_IMPORT_ART_H

class Fl_Widget;
// File/Import art...: picks a PNG, asks, then imports it.
void import_art_cb(Fl_Widget *w, void *);

#endif
