// Files dropped on the window.
#ifndef VIEW_DROPS_H
#define VIEW_DROPS_H

#include <string>

// Opens the files of a drop (its text/uri-list) in order, each shown as it
// opens, then logs what in it was not a file here.
void open_dropped(const std::string &uri_list);

#endif
