/*
 * Keeps what the art window shows in the one global shown_art. Files are read and decoded into
 * local variables first, and their tiles or words move into shown_art only once that succeeds.
 * Nothing is drawn here: the setters return a change with its art flag set, or an empty one when
 * nothing altered. The tile sheet and the map share the art, the zoom and the transparency, and
 * map.open decides which of the two a press is looked up in.
 */
#include "art.h"

#include "ops/editing.h"
#include "palette/log.h"
#include "palette/palette.h"

shown_art_state shown_art;

namespace {

// The art window draws anew.
change art_changed() {
  change c;
  c.art = true;
  return c;
}

} // namespace

outcome open_read_art(const std::string &path, const file_outcome &read,
                      const std::string &bytes, art_format chosen) {
  if (read.status != file_status::done)
    return fail_with(failure_kind::art_failed, 0,
                     read_failure_reason(read, wording::editor));
  // The caller's choice is only the starting value; a name that tells its format replaces it.
  art_format format = chosen;
  art_format_of_path(path, format);
  tile_art art;
  std::string error;
  if (!read_art(format, bytes, art, error))
    return fail_with(failure_kind::art_failed, 0, error);
  show_tiles(path, std::move(art), format, art_format_info_of(format).name);
  // The count is read from shown_art because show_tiles has taken the tiles out of the local art.
  // The warning thus follows the "art:" line in the log.
  if (shown_art.art.past_63)
    log_line("warning: %zu %s colour indexes past 63; %s as a marker",
             shown_art.art.past_63,
             shown_art.art.past_63 == 1 ? "pixel uses" : "pixels use",
             shown_art.art.past_63 == 1 ? "it shows" : "they show");
  outcome r;
  r.changed = art_changed();
  return r;
}

namespace {

// Says what the art window shows: "art: PATH, N tiles (KIND)".
void log_art_line() {
  log_line("art: %s, %zu tiles (%s)", printable_name(shown_art.path).c_str(),
           shown_art.art.tiles, shown_art.kind.c_str());
}

} // namespace

// Replaces the tiles but leaves the view settings and the map alone, so a map that is open stays
// open over the new tiles. The text of kind is copied into a string, so the caller's pointer need
// not outlive the call.
change show_tiles(const std::string &path, tile_art art, art_format format,
                  const char *kind) {
  shown_art.art = std::move(art);
  shown_art.path = path;
  shown_art.format = format;
  shown_art.kind = kind;
  shown_art.open = true;
  log_art_line();
  return art_changed();
}

outcome open_art(const std::string &path, art_format chosen) {
  std::string bytes;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  return open_read_art(path, read, bytes, chosen);
}

// Lines run from 0 to palette_lines - 1. A value out of range is ignored just as an unchanged one
// is, and the empty change asks for no redraw.
change set_art_line(int line) {
  if (line < 0 || line >= palette_lines || line == shown_art.view.line)
    return {};
  shown_art.view.line = line;
  return art_changed();
}

change set_art_zoom(int zoom) {
  if (zoom < 1 || zoom > max_art_zoom || zoom == shown_art.view.zoom)
    return {};
  shown_art.view.zoom = zoom;
  return art_changed();
}

change set_art_columns(int columns) {
  if (!is_art_column_count(columns) || columns == shown_art.view.columns)
    return {};
  shown_art.view.columns = columns;
  return art_changed();
}

change set_art_transparent(bool transparent) {
  if (transparent == shown_art.view.transparent)
    return {};
  shown_art.view.transparent = transparent;
  return art_changed();
}

// Joins the map's own settings with the window's zoom and transparency. Drawing, picking and
// counting need the same view, or a press would find another cell than the one seen.
map_view shown_map_view() {
  map_view view;
  view.columns = shown_art.map.columns;
  view.art_at = shown_art.map.art_at;
  view.outside = shown_art.map.outside;
  view.zoom = shown_art.view.zoom;
  view.transparent = shown_art.view.transparent;
  return view;
}

// columns must be above 0, since the row count below is divided by it.
outcome open_map(const std::string &path, map_format chosen, int columns,
                 int art_at, uint16_t tile_base, outside_cells outside) {
  shown_map_state &map = shown_art.map;
  map.columns = columns; // the dialog's next defaults, read or not
  map.art_at = art_at;
  map.tile_base = tile_base;
  map.outside = outside;
  std::string bytes;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  if (read.status != file_status::done)
    return fail_with(failure_kind::map_failed, 0,
                     read_failure_reason(read, wording::editor));
  map_format format = chosen;
  map_format_of_path(path, format);
  map_words words;
  std::string error;
  if (!map_format_info_of(format).read(bytes, tile_base, words, error))
    return fail_with(failure_kind::map_failed, 0, error);
  // The map's words, path and format change together, and only after the whole file has decoded.
  map.words = std::move(words);
  map.path = path;
  map.format = format;
  map.open = true;
  // Rounds up so that a last row only partly filled counts: 100 words at 64 a row give (100 + 63)
  // / 64 = 2 rows.
  size_t rows = (map.words.size() + static_cast<size_t>(columns) - 1) /
                static_cast<size_t>(columns);
  log_line("map: %s, %d x %zu cells (%s)", printable_name(path).c_str(),
           columns, rows, map_format_info_of(format).name);
  // The count hides the parameter of the same name within this statement. It needs the map's
  // fields set already, because shown_map_view reads them from shown_art.
  if (size_t outside =
          cells_outside_art(shown_art.art, map.words, shown_map_view()))
    log_line("warning: %zu %s outside the art", outside,
             outside == 1 ? "cell names a tile" : "cells name tiles");
  outcome r;
  r.changed = art_changed();
  return r;
}

change show_tile_sheet() {
  if (!shown_art.map.open)
    return {};
  // Only the flag is cleared; the words, path and settings of the map stay in shown_art.
  shown_art.map.open = false;
  if (shown_art.open)
    log_art_line(); // the sheet it shows again
  else
    log_line("showing tiles: no art is open");
  return art_changed();
}

change pick_art_pixel(int x, int y) {
  if (!shown_art.open && !shown_art.map.open)
    return {};
  // A map can be open without art, so it is asked first and either one is enough for a press.
  int e = shown_art.map.open
              ? map_entry_at(shown_art.art, shown_art.map.words,
                             shown_map_view(), x, y)
              : art_entry_at(shown_art.art, shown_art.view, x, y);
  if (e < 0 || e == selected_entry)
    return {}; // a press on the selected entry's box does nothing
  return pick_entry(e);
}

// Sets the starting tile word to 0 because these words are decoded already. The choice for cells
// outside the art is kept from before.
change show_map_words(const std::string &path, map_words words,
                      map_format format, int columns, int art_at) {
  shown_map_state &map = shown_art.map;
  map.words = std::move(words);
  map.path = path;
  map.format = format;
  map.columns = columns;
  map.art_at = art_at;
  map.tile_base = 0;
  map.open = true;
  return art_changed();
}
