// The art shown with the palette: opening an art file, how it is drawn (the
// palette line, zoom, tiles a row, index 0 as transparent), and picking the
// entry a pixel of it uses.
#ifndef OPS_ART_H
#define OPS_ART_H

#include "art/render.h"
#include "io/file_io.h"
#include "ops/result.h"

#include <string>

// The art open now, and how it is drawn.
struct shown_art_state {
  bool open = false;
  tile_art art;
  art_view view;
  std::string path;
  art_format format = art_format::raw;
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

// A press on the art's pixel (x, y): selects the entry it uses, as a press
// on that entry's box would.
change pick_art_pixel(int x, int y);

#endif
