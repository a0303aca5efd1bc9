/*
 * Two FLTK callbacks ask for all they need first, and only then start one operation through
 * run_operation. The picked path comes back in the shared palette_file_name, and the number of the
 * chosen filter is turned into a format by its place in the format table. Cancelling a dialog
 * returns before the operation starts.
 */
#include "art_files.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/art.h"
#include "view/refresh.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <string>

void open_art_cb(Fl_Widget *, void *) {
  std::string filters;
  // The filters are joined by newlines in table order, so a filter's number is also its index in
  // art_formats().
  for (const art_format_info &f : art_formats())
    filters += std::string(filters.empty() ? "" : "\n") + f.filter;
  int filter = 0;
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str(), &filter))
    return;
  art_format format = art_format::raw;
  // A number outside the table leaves the format at raw.
  if (filter >= 0 && static_cast<size_t>(filter) < art_formats().size())
    format = art_formats()[static_cast<size_t>(filter)].format;
  run_operation("opening art " + printable_name(palette_file_name),
                [&] { return open_art(palette_file_name, format); });
}

void open_map_cb(Fl_Widget *, void *) {
  // First every map by its name (.eni is Enigma, any other raw), then one
  // filter per format, which reads a file of any other name as that one.
  std::string filters = "Plane map\t*.{eni,bin,map}";
  for (const map_format_info &f : map_formats())
    filters += std::string("\n") + f.filter;
  int filter = 0;
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str(), &filter))
    return;
  // This copy keeps the picked path even if the shared buffer changes while the layout is being
  // asked for.
  std::string path = palette_file_name;
  map_format format = map_format::raw;
  // Filter 0 is the general one and leaves raw, so the formats count from 1: filter 2 is
  // map_formats()[1].
  if (filter >= 1 && static_cast<size_t>(filter) <= map_formats().size())
    format = map_formats()[static_cast<size_t>(filter) - 1].format;
  // The layout of the map now shown gives the dialog its starting values. These are copies, so a
  // cancelled dialog leaves that map's layout as it was.
  int columns = shown_art.map.columns, art_at = shown_art.map.art_at;
  uint16_t tile_base = shown_art.map.tile_base;
  if (!ask_map_layout(columns, art_at, tile_base))
    return;
  run_operation("opening map " + printable_name(path), [&] {
    return open_map(path, format, columns, art_at, tile_base);
  });
}
