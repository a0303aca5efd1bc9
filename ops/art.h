// The art shown with the palette: opening an art file, how it is drawn (the
// palette line, zoom, tiles a row, index 0 as transparent), and picking the
// entry a pixel of it uses.
#ifndef OPS_ART_H
#define OPS_ART_H

#include "art/map.h"
#include "art/render.h"
#include "io/file_io.h"
#include "ops/result.h"

#include <string>

// A plane map drawn with the art in place of its sheet, each cell on its
// own line; and the last width, first tile and starting tile asked for.
struct shown_map_state {
  bool open = false;
  map_words words;
  std::string path;
  map_format format = map_format::raw;
  int columns = 64;       // cells a row
  int art_at = 0;         // where the art's first tile is in video memory
  uint16_t tile_base = 0; // the starting tile word of an Enigma map
  // What a cell naming a tile outside the art shows.
  outside_cells outside = outside_cells::marker;
};

// The art open now, and how it is drawn.
struct shown_art_state {
  bool open = false;
  tile_art art;
  art_view view;
  std::string path;
  art_format format = art_format::raw;
  std::string kind; // what the log calls it: "raw", "save state"
  shown_map_state map;
};
extern shown_art_state shown_art;

// Opens an art file, logging "art: PATH, N tiles (FORMAT)". Its name
// tells the format (.nem, .kos, .png); any other name is read as `chosen`
// (the file dialog's filter: raw tiles, or Kosinski under a .bin name).
// A file that cannot be read logs "art failed: REASON" and the art shown
// before stays.
outcome open_art(const std::string &path, art_format chosen);
// The same for bytes read already (a drop, the command line).
outcome open_read_art(const std::string &path, const file_outcome &read,
                      const std::string &bytes, art_format chosen);

// Shows tiles read already, logging "art: PATH, N tiles (KIND)".
change show_tiles(const std::string &path, tile_art art, art_format format,
                  const char *kind);

// How the art is drawn; each redraws it.
change set_art_line(int line);
change set_art_zoom(int zoom);
change set_art_columns(int columns);
change set_art_transparent(bool transparent);

// Opens a plane map and shows it with the art, each cell on its own line:
// `columns` cells a row, the art's first tile at `art_at`, an Enigma map
// decoded with the starting tile word `tile_base`, a cell that names a
// tile outside the art shown as `outside` says; logs "map: PATH, W x H
// cells (FORMAT)" (and a warning that counts the cells outside the art).
// Its name tells the format (.eni); any other name is read as `chosen`. A
// map that cannot be read logs "map failed: REASON" and the picture before
// stays.
outcome open_map(const std::string &path, map_format chosen, int columns,
                 int art_at, uint16_t tile_base,
                 outside_cells outside = outside_cells::marker);
// Back from the map to the sheet of tiles, logging its "art: ..." line
// again (or "showing tiles: no art is open").
change show_tile_sheet();
// How the map, if one is shown, is drawn: the art window's zoom and
// transparency, the map's own cells a row, first tile and cells outside
// the art.
map_view shown_map_view();

// Shows words read already as a map over the art, `columns` cells a row,
// the art's first tile at `art_at` (a zone's plane map); logs nothing.
change show_map_words(const std::string &path, map_words words,
                      map_format format, int columns, int art_at);

// A press on the art's pixel (x, y) (the sheet's or the map's): selects
// the entry it uses, as a press on that entry's box would; a cell outside
// the art selects the backdrop entry when it shows it, else nothing.
change pick_art_pixel(int x, int y);

#endif
