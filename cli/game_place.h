// Where in a ROM a command's palette lies: what extract and patch share.
#ifndef CLI_GAME_PLACE_H
#define CLI_GAME_PLACE_H

#include "command.h"

#include <string>

// A ROM's place for n bytes at `offset` (the options' --offset, or a place
// reckoned from it): false (after saying why) when there is none. A file
// that is no ROM says so before a missing --offset is a usage error.
bool rom_place(const std::string &path, const std::string &rom,
               const options &o, size_t offset, size_t bytes, const command &c,
               int &status);

#endif
