// Opening files that arrive without the file dialog: dropped on the window,
// or named on the command line.
#ifndef FILES_OPEN_FILES_H
#define FILES_OPEN_FILES_H

#include <string>
#include <vector>

// Opens one file as its kind asks: a raw palette (a .bin, or anything not
// recognised as another palette format) of exactly 96 bytes as "Open level
// palette" would, any other length as "Open character palette" would; a
// file in an import format as "Import colours..." would. Each is one undo
// step, with every check and log line of that item.
void open_palette_path(const std::string &path);
// Opens the files of a drop (a text/uri-list of file:// URIs, or plain
// paths) in order; anything else in it logs one line and is skipped.
void open_dropped(const std::string &uri_list);

struct dropped_item {
  bool local;       // a file on this machine
  std::string path; // its path, percent-decoded; the item itself otherwise
};
// The items of a text/uri-list, comments and empty lines left out.
std::vector<dropped_item> parse_uri_list(const std::string &uri_list);

#endif
