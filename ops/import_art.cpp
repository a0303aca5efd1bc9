/*
 * Turns a PNG into palette words, tiles and a map in one pass. The picture is decoded, quantised
 * against the present palette and cut into tiles; only when all of that has worked are the given
 * lines pasted and the art window's state replaced. Keep new checks ahead of paste_words, or a
 * refused picture would leave a changed palette behind.
 */
#include "import_art.h"

#include "io/file_io.h"
#include "ops/art.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/paste.h"

#include <cstdio>

art_import last_art_import;

outcome import_art(const std::string &path, const art_import &how) {
  const std::string name = printable_name(path);
  log_line("importing art %s", name.c_str());
  if (how.first_line < 0 || how.first_line > how.last_line ||
      how.last_line >= palette_lines)
    return fail_with(failure_kind::import_failed, 0,
                     "the lines are first to last, 0 to 3");
  std::string bytes, why;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  if (read.status != file_status::done)
    return fail_with(failure_kind::import_failed, 0,
                     read_failure_reason(read, wording::editor));
  rgba_picture picture;
  if (!read_rgba_png(bytes, picture, why))
    return fail_with(failure_kind::import_failed, 0, why);
  // Swapping with an empty string frees the file's memory before the quantising, which clear()
  // need not do.
  std::string().swap(bytes);
  quantise_settings s;
  s.dither = how.dither;
  s.table = level_table_in_use;
  for (int line = 0; line < palette_lines; line++) {
    const bool given = line >= how.first_line && line <= how.last_line;
    s.roles[line] = given                  ? line_role::chosen
                    : how.keep_other_lines ? line_role::kept
                                           : line_role::unused;
    for (int j = 0; j < entries_per_line; j++)
      s.words[line * entries_per_line + j] =
          word_of(palette_data + 2 * (line * entries_per_line + j));
  }
  quantised_picture q;
  if (!quantise_picture(picture, s, q, why))
    return fail_with(failure_kind::import_failed, 0, why);
  tiles_and_map console = console_tiles(q);
  if (console.unique > max_map_tiles)
    return fail_with(failure_kind::import_failed, 0,
                     "the picture needs " + std::to_string(console.unique) +
                         " tiles; a map's words name at most 2,048");
  tile_art art;
  if (!tiles_of_bytes(console.tiles, art, why))
    return fail_with(failure_kind::import_failed, 0, why);

  // The given lines' words, as an import writes them: no place.
  const int first = how.first_line * entries_per_line;
  word_list words(q.words + first,
                  q.words + (how.last_line + 1) * entries_per_line);
  place_source none;
  paste_words(words, "importing art " + name, first, {}, &none);
  log_line("imported from %s: no place to save back", name.c_str());

  outcome r;
  // This assignment replaces the whole change, so the flags below must be set after it. The map is
  // likewise filled in once the tiles are shown.
  r.changed = show_tiles(path, std::move(art), art_format::raw, "imported art");
  shown_map_state &map = shown_art.map;
  map.words = std::move(console.map);
  map.path = path;
  map.format = map_format::raw;
  map.columns = q.width / tile_side;
  map.art_at = 0;
  map.tile_base = 0;
  map.open = true;
  char error[32];
  std::snprintf(error, sizeof error, "%.2f", q.error);
  log_line("imported art %s: %d x %d, %zu tiles (%zu unique), lines %d to %d, "
           "error %s",
           name.c_str(), q.source_width, q.source_height, map.words.size(),
           console.unique, how.first_line, how.last_line, error);
  for (int e = first; e < first + static_cast<int>(words.size()); e++)
    r.changed.rendered.set(static_cast<size_t>(e));
  r.changed.selection = true;
  r.changed.history = true;
  r.changed.repaint = true;
  r.changed.art = true;
  return r;
}
