// level-palette render: tiles drawn with a palette into a PNG, as the
// editor's art window shows them.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"
#include "zone.h"

#include "io/paths.h"
#include "palette/palette.h"

#include "palette/palette.h"
#include <cstdio>

namespace {

// Draws tiles, or a plane map made of them, with a palette into a PNG. run hands a request for a
// project section to render_zone at once; otherwise it checks the options and the output name,
// loads art and palette, and turns each palette word into RGB. Without a map write_art_png lays
// out the tiles, and with one write_map_png draws the cells, both through save_made. The loaders
// report their own failures, so run only returns the status.
std::string help() {
  return "Draws the console's tiles of ART with PALETTE's colours into a PNG, "
         "as\n"
         "the editor's art window shows them. PALETTE is read as the editor "
         "reads\n"
         "a file: a raw palette of 32 bytes fills line 0, of 96 bytes lines 1 "
         "to\n"
         "3, of 128 bytes all four; another format from entry 0.\n" +
         options_help(render_command);
}

// The plane map of --map, decoded.
bool load_map(const options &o, map_words &words) {
  std::string bytes, why;
  if (!read_input(o.map_path, bytes, why)) {
    failure(shown(o.map_path), why);
    return false;
  }
  // The format's own reader is called through its table entry. The tile base is passed for every
  // format, but map_options_fit has already refused one set for a raw map.
  const map_format_info &format = map_format_info_of(map_format_of(o));
  if (!format.read(bytes, o.tile_base, words, why)) {
    failure(shown(o.map_path), why);
    return false;
  }
  return true;
}

// Usage errors of the map options: false after saying which.
bool map_options_fit(const options &o, int &status) {
  const command &c = render_command;
  // Null means the options fit. The chain below keeps the first objection it meets.
  const char *wrong = nullptr;
  // The width and --art-at count as given when not zero; format and base have flags of their own.
  if (o.map_path.empty()) {
    if (o.map_width || o.map_format_set || o.tile_base_set || o.art_at)
      wrong = "--map-width, --map-format, --tile-base and --art-at go with "
              "--map";
  } else if (!o.map_width) {
    wrong = "--map needs --map-width, its cells a row";
  } else if (o.line_set) {
    wrong = "--line does not apply with --map: each cell has its own line";
  } else if (o.columns_set) {
    wrong = "--columns does not apply with --map: --map-width gives the "
            "cells a row";
  } else if (o.tile_base_set && map_format_of(o) == map_format::raw) {
    wrong = "--tile-base does not apply to a raw map";
  }
  // Stands apart from the chain so that it holds with or without --map, and it replaces an
  // objection found there.
  if (o.art_is_map)
    wrong = "--art-format eni is a map: render reads tiles, --map a map";
  if (!wrong)
    return true;
  status = usage_error(wrong, c);
  return false;
}

// The art of render, decoded.
bool load_art(const std::string &path, const options &o, tile_art &art) {
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  // An explicit --art-format wins over the file's name. Standard input has no name to judge by, so
  // it is read as raw.
  art_format f = art_format::raw;
  if (o.art_format_set)
    f = o.art;
  else if (path != "-")
    art_format_of_path(path, f);
  if (!read_art(f, bytes, art, why)) {
    failure(shown(path), why);
    return false;
  }
  return true;
}

int run(const options &o) {
  // One of the two is enough to go there: render_zone itself refuses one without the other.
  if (!o.zone_path.empty() || !o.section.empty())
    return render_zone(o); // the section names its art and palette
  if (o.operands.size() != 3)
    return usage_error("render takes ART, PALETTE and OUT.png", render_command);
  int status = exit_ok;
  if (!map_options_fit(o, status))
    return status;
  const std::string &art_path = o.operands[0], &palette_path = o.operands[1],
                    &out = o.operands[2];
  if (!binary_output_fits(out, "png", render_command, status))
    return status;
  for (const std::string &in : {art_path, palette_path, o.map_path})
    if (!in.empty() && in != "-" && out != "-" && same_file(in, out))
      return failure(out, "is an input; level-palette never writes over it");
  tile_art art;
  // Starts as 64 zero words for load_palette_entries to write into.
  word_list entries(palette_entries, 0);
  if (!load_art(art_path, o, art) ||
      !load_palette_entries(palette_path, o, entries))
    return exit_failed;
  uint8_t colours[palette_entries][3];
  for (size_t e = 0; e < entries.size(); e++) {
    rgb c = word_rgb(entries[e], o.table, o.mode);
    colours[e][0] = c.red;
    colours[e][1] = c.green;
    colours[e][2] = c.blue;
  }
  if (o.map_path.empty())
    return save_made(out, [&](const part_sink &put, std::string &why) {
      return write_art_png(art, o.view, colours, put, why);
    });
  map_words map;
  if (!load_map(o, map))
    return exit_failed;
  map_view view;
  // Not zero here, since map_options_fit refuses --map without a width.
  view.columns = static_cast<int>(o.map_width);
  view.art_at = static_cast<int>(o.art_at);
  view.zoom = o.view.zoom;
  // Only a warning: the map is still drawn, and the exit status is that of the save.
  if (size_t outside = cells_outside_art(art, map, view))
    std::fprintf(stderr, "%s: %s: warning: %zu %s outside the art\n", program,
                 shown(o.map_path).c_str(), outside,
                 outside == 1 ? "cell names a tile" : "cells name tiles");
  return save_made(out, [&](const part_sink &put, std::string &why) {
    return write_map_png(art, map, view, colours, put, why);
  });
}

} // namespace

const command render_command = {"render", "[OPTIONS] ART PALETTE OUT.png", help,
                                run};
