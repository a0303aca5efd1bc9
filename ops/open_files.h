// Opening files that arrive without the file dialog: dropped on the window,
// or named on the command line.
#ifndef OPS_OPEN_FILES_H
#define OPS_OPEN_FILES_H

#include "ops/result.h"

#include <string>
#include <vector>

// Opens one file as its kind asks, reading it once: a raw palette (a .bin,
// or anything not recognised as another palette format) of exactly 96
// bytes as "Open level palette" would, of fewer whole words than a line
// from the selected entry as an import (the file their place), any other
// length as "Open character palette" would; a file in an import format as
// "Import colours..." would. A GST save state (found by its signature) opens as
// "Open save state..." would. Each is one undo step, with every check and log
// line of that item. A project file of zones (.ini) has its sections listed,
// for one to be chosen.
outcome open_path(const std::string &path);

// What a drop holds: the local files, in order, and the refusal of what is
// not a file here (one line for the whole drop), if anything.
struct drop_contents {
  std::vector<std::string> paths;
  // A file whose name holds a control character (a NUL, a line end), once
  // decoded, is refused with a line of its own: the name is not the file's.
  std::vector<failure> refused;
  failure ignored;
};
// Reads a drop's text/uri-list (file:// URIs, or plain paths).
drop_contents read_drop(const std::string &uri_list);

#endif
