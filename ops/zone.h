// Zones: a project file of the scene (SonLVL.ini, SonPLN.ini) listed, and
// one of its sections opened: its palette into the store as one undo step
// (each entry with its file and offset, so that File/Save writes it back),
// its art into the art window, and its plane map over the art or its level
// into the level window; and how the level is drawn.
#ifndef OPS_ZONE_H
#define OPS_ZONE_H

#include "game/level.h"
#include "game/zone.h"
#include "io/file_io.h"
#include "ops/result.h"

#include <cstdint>
#include <string>
#include <vector>

// The sections of the project file the zone window lists.
struct listed_zone_state {
  bool open = false;
  std::string path;
  zone_project project;
};
extern listed_zone_state listed_zone;

// The level open now, and how it is drawn.
struct shown_level_state {
  bool open = false;
  std::string path;    // the project file
  std::string section; // its section's name
  level_data level;
  level_layer layer = level_layer::foreground;
  int backdrop = 32; // the entry transparent pixels show: the games' own
  int zoom = 1;
  unsigned serial = 0; // a new number for each level opened, never reused
  size_t past[2] = {}; // each layer's cells past their tables
  // The water line in the level's pixels (waterheight=): the rows from it
  // down show the water palette; -1 for a level without one.
  int water_height = -1;
  // Where the player starts (startpos=), in the level's pixels: what the
  // window shows first; -1, -1 for none.
  int start_x = -1, start_y = -1;
};
extern shown_level_state shown_level;
constexpr int max_level_zoom = 2;

// True for a name a project file has (.ini).
bool is_zone_name(const std::string &path);
// Reads a project file and lists its sections in the zone window; one that
// cannot be read fails as "zone failed: PATH: REASON" and the list before
// stays.
outcome list_zone(const std::string &path);
// The same for bytes read already (a drop, the command line).
outcome list_read_zone(const std::string &path, const file_outcome &read,
                       const std::string &bytes);
// Opens a section (by its name or its display name): its palette= lines as
// one undo step "opening zone PATH [SECTION]", each entry with its file
// and offset as its place; the art of all its files at their places in the
// art window; a plane map over the art, or the level in the level window.
// Each file that does not open logs "zone SECTION: FILE: REASON" and the
// rest opens; then "zone: PATH [SECTION]: N palette files, M art files, W
// x H chunks" (a plane map's "W x H cells"), and a warning of the cells
// past their tables. A project file or a section that cannot be opened
// fails as "zone failed: ..." and nothing changes.
outcome open_zone(const std::string &path, const std::string &section);

// How the level is drawn; each redraws it.
change set_level_layer(level_layer layer);
change set_level_backdrop(int entry);
change set_level_zoom(int zoom);
// Whether a level is open: View/Level has something to show.
bool level_open();
// The level's size at its zoom, in screen pixels.
void shown_level_size(int &width, int &height);
// A press on the level's pixel (x, y), zoomed: selects the entry it shows,
// as a press on its box would; a cell past its tables selects nothing.
change pick_level_pixel(int x, int y);
// "N cells name chunks, blocks or tiles past their tables" for the layer
// shown, or "".
std::string level_warning();
// The 0x00RRGGBB colours of 64 colour words under the level table in use:
// what the level's pixels show (the palette's own, or any other).
void level_colours_of(const uint16_t words[64], uint32_t colours[64]);
// The same for the palette shown (the dry one's, with a played cycle frame
// or a fade's step over it).
void level_colours(uint32_t colours[64]);
// The colours the level's row `row` (in its own pixels) shows, and the
// first row past it whose colours may differ: the dry palette shown above
// the water line, the water palette shown from it down (every row the dry
// one's for a level without water).
void level_row_colours(int row, uint32_t colours[64]);
int level_colours_end(int row);
// The marker's colour: a cell past its tables.
uint32_t level_marker_colour();
// Moves the water line of a level that has one to `height` (its pixels).
change set_level_water(int height);

#endif
