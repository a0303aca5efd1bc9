// A zone's section opened for a command (level, and render's and show's
// --zone and --section): the project file read, the section found, its
// files opened as the editor opens them.
#ifndef CLI_ZONE_H
#define CLI_ZONE_H

#include "command.h"

#include "game/zone.h"

#include <string>

struct opened_zone {
  zone_project project;
  const zone_section *section = nullptr;
  zone_contents contents;
  bool complete = true; // every file of the section opened
};

// Opens a section (by its name or its display name) of a project file.
// False after saying why the file or the section cannot be opened; each
// file of it that does not open is said ("level-palette: zone SECTION:
// FILE: REASON") and the rest opens, `complete` false.
bool open_zone_for(const std::string &path, const std::string &section,
                   opened_zone &z);
// The section's 64 entries as it opens them (an entry it does not set is
// $0000).
word_list zone_entries(const opened_zone &z);
// render --zone FILE.ini --section NAME OUT.png: the section's art (a level's
// sheet of tiles, or a plane map's cells over its art) with its palette.
int render_zone(const options &o);

#endif
