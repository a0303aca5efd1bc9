// Files dropped on the window.
#ifndef VIEW_DROPS_H
#define VIEW_DROPS_H

#include "ops/result.h"

#include <string>

// Opens the files of a drop (its text/uri-list) in order with `open` (as
// the main window opens them, unless told), each shown as it opens, then
// logs what in it was not a file here.
void open_dropped(const std::string &uri_list,
                  outcome (*open)(const std::string &path) = nullptr);

#endif
