// File/Open zone...: the file dialog for a project file of zones (SonLVL.ini,
// SonPLN.ini), then its sections in the zone window.
#ifndef FILES_ZONE_FILES_H
#define FILES_ZONE_FILES_H

class Fl_Widget;

// The dialog, then the project file's sections listed to choose one.
void open_zone_cb(Fl_Widget *w, void *);

#endif
