// level-palette render: tiles drawn with a palette into a PNG, as the
// editor's art window shows them.
#include "command.h"
#include "files.h"
#include "options.h"

#include "game/save_state.h"
#include "io/paths.h"
#include "palette/palette.h"

namespace {

std::string help() {
  return "Draws the console's tiles of ART with PALETTE's colours into a PNG, "
         "as\n"
         "the editor's art window shows them. PALETTE is read as the editor "
         "reads\n"
         "a file: a raw palette of 32 bytes fills line 0, of 96 bytes lines 1 "
         "to\n"
         "3, of 128 bytes all four; another format from entry 0.\n"
         "  --art-format raw|nem|kos|png\n"
         "                       ART's format (default: from its extension, "
         "else\n"
         "                       raw tiles)\n"
         "  --line N             the palette line of the tiles, 0 to 3 "
         "(default 0)\n"
         "  --columns " +
         column_counts_text(true) + "    tiles a row (default " +
         std::to_string(art_view().columns) +
         ")\n"
         "  --zoom 1-" +
         std::to_string(max_art_zoom) +
         "           pixels a pixel, each way (default 1)\n"
         "  --levels linear|measured\n"
         "                       the level table (default linear)\n"
         "  --mode normal|shadow|highlight\n"
         "                       the shade mode (default normal)\n";
}

// The palette of render, as the editor reads a file: a raw palette goes
// where a raw palette of its length goes (32 bytes line 0, 96 lines 1 to
// 3, 128 all four; any other length from byte 0, up to 128 bytes);
// another format from entry 0.
bool load_palette(const std::string &path, const options &o,
                  word_list &entries) {
  entries.assign(palette_entries, 0);
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  if (is_state_file(path, bytes)) { // its colour memory, all four lines
    why = state_file_problem(bytes);
    if (!why.empty()) {
      failure(shown(path), why);
      return false;
    }
    entries = state_colours(bytes);
    return true;
  }
  palette_format f = palette_format::raw;
  bool named = path != "-" && format_of_path(path, f);
  if (!named)
    f = detect_format(bytes);
  if (f == palette_format::raw) {
    if (bytes.size() > static_cast<size_t>(palette_bytes)) {
      failure(shown(path),
              "a palette file is at most 128 bytes, this one has " +
                  std::to_string(bytes.size()));
      return false;
    }
    uint8_t placed[palette_bytes] = {};
    place_bytes(placed,
                raw_palette_offset(static_cast<long long>(bytes.size())),
                reinterpret_cast<const uint8_t *>(bytes.data()),
                static_cast<int>(bytes.size()));
    for (size_t e = 0; e < entries.size(); e++)
      entries[e] = word_of(placed + 2 * e);
    return true;
  }
  palette_contents r = read_palette(f, bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  warn_of(path, r);
  for (size_t i = 0; i < r.words.size() && i < entries.size(); i++)
    entries[i] = r.words[i];
  return true;
}

// The art of render, decoded.
bool load_art(const std::string &path, const options &o, tile_art &art) {
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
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
  if (o.operands.size() != 3)
    return usage_error("render takes ART, PALETTE and OUT.png", render_command);
  const std::string &art_path = o.operands[0], &palette_path = o.operands[1],
                    &out = o.operands[2];
  for (const std::string &in : {art_path, palette_path})
    if (in != "-" && same_file(in, out))
      return failure(out, "is an input; level-palette never writes over it");
  tile_art art;
  word_list entries;
  if (!load_art(art_path, o, art) || !load_palette(palette_path, o, entries))
    return exit_failed;
  uint8_t colours[palette_entries][3];
  for (size_t e = 0; e < entries.size(); e++) {
    rgb c = word_rgb(entries[e], o.table, o.mode);
    colours[e][0] = c.red;
    colours[e][1] = c.green;
    colours[e][2] = c.blue;
  }
  std::string png, why;
  if (!write_art_png(art, o.view, colours, png, why))
    return failure(out, why);
  return save_bytes(out, png);
}

} // namespace

const command render_command = {
    "render", "[OPTIONS] ART PALETTE OUT.png",
    "--art-format --line --columns --zoom --levels --mode", help, run};
