// level-palette quantise: a true-colour PNG reduced to the console's
// palette lines, one line a tile, as an indexed PNG, and if asked the
// palette, the tiles and the plane map that draw it.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "io/file_io.h"
#include "io/paths.h"
#include "palette/palette.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Reduces a picture to palette lines and writes it as an indexed PNG and, on request, as raw
// palette, tile and map bytes. run checks the output names before it reads anything, gathers the
// options into a quantise_settings, and has plan_lines decide which lines are unused, kept or
// chosen. quantise_picture then makes the one quantised_picture from which all four outputs
// derive. They are all built in memory before the first is saved, so a failure while making one
// leaves none written. The summary line comes last, on whichever stream carries no output bytes.
std::string help() {
  return "Reduces IN, any PNG (RGB, RGBA, grey or indexed, at most 4096 "
         "pixels a\n"
         "side), to the console's palette lines: every colour one of its "
         "512, every\n"
         "8 by 8 tile on one line, index 0 of each line left for transparent "
         "pixels.\n"
         "A picture not of whole tiles is padded with transparent pixels. "
         "OUT.png is\n"
         "indexed: index = line x 16 + entry, with the 64 colours as shown. "
         "Prints\n"
         "'IN: W x H, T tiles (U unique), lines A to B, error E': E is the "
         "mean\n"
         "CIEDE2000 difference over the opaque pixels between IN and the "
         "result as\n"
         "shown at the levels of --levels (with dithering both blurred "
         "along rows\n"
         "1, 2, 1 first), with two decimals.\n" +
         options_help(quantise_command);
}

// The roles of the lines and the words of the kept ones: the lines from
// --lines are chosen, except those --keep fills, which are kept; false
// after saying why.
bool plan_lines(const options &o, quantise_settings &s) {
  // Stays all false without --keep, so every line in the range is then chosen.
  bool filled[palette_lines] = {};
  if (!o.keep_path.empty()) {
    word_list entries(palette_entries, 0);
    std::vector<bool> entry_filled;
    if (!load_palette_entries(o.keep_path, o, entries, entry_filled))
      return false;
    for (int line = 0; line < palette_lines; line++) {
      // A line counts as filled only when all its entries are set: a single gap leaves it to be
      // chosen afresh.
      const auto start = entry_filled.begin() + line * entries_per_line;
      filled[line] = std::all_of(start, start + entries_per_line,
                                 [](bool f) { return f; });
    }
    for (size_t e = 0; e < entries.size(); e++)
      s.words[e] = entries[e];
  }
  for (int line = 0; line < palette_lines; line++) {
    const bool used = line >= o.first_line && line <= o.last_line;
    s.roles[line] = !used          ? line_role::unused
                    : filled[line] ? line_role::kept
                                   : line_role::chosen;
    // Clears the words copied above from lines filled only in part, so no stray entry goes on as
    // if it were kept.
    if (!filled[line])
      for (int j = 0; j < entries_per_line; j++)
        s.words[line * entries_per_line + j] = 0;
  }
  return true;
}

// The palette's 128 bytes, blue first.
std::string palette_bytes_of(const quantised_picture &q) {
  // The high byte goes first whatever the host's byte order: 0x0E24 becomes 0E 24, blue 14, then
  // green 2 and red 4.
  std::string bytes;
  for (uint16_t w : q.words) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  }
  return bytes;
}

// A map's words as raw bytes, big-endian.
std::string map_bytes_of(const map_words &map) {
  std::string bytes;
  for (uint16_t w : map) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  }
  return bytes;
}

int run(const options &o) {
  const command &c = quantise_command;
  if (o.operands.size() != 2)
    return usage_error("quantise takes IN.png and OUT.png", c);
  const std::string &in = o.operands[0], &out_path = o.operands[1];
  // Every output, named once, and none an input.
  const std::string outputs[] = {out_path, o.palette_path, o.tiles_path,
                                 o.map_path};
  bool to_standard_output = false;
  int status = exit_ok;
  // An empty name is an output not asked for. Index 0 is the PNG, the others raw bytes, an order
  // the save loop relies on.
  for (size_t i = 0; i < 4; i++) {
    if (outputs[i].empty())
      continue;
    if (!binary_output_fits(outputs[i], i == 0 ? "png" : "bin", c, status))
      return status;
    // Remembered for the end, where the summary must not mix with bytes sent to standard output.
    to_standard_output =
        to_standard_output || output_stream(outputs[i]) == STDOUT_FILENO;
    for (const std::string &input : {in, o.keep_path})
      if (!input.empty() && input != "-" && outputs[i] != "-" &&
          same_file(input, outputs[i]))
        return failure(outputs[i],
                       "is an input; level-palette never writes over it");
    // Empty names never reach this test as outputs[i], so two outputs left out do not clash, but
    // "-" given twice does.
    for (size_t j = 0; j < i; j++)
      if (outputs[j] == outputs[i])
        return usage_error(
            "'" + printable_name(outputs[i]) + "' is named for two outputs", c);
  }
  quantise_settings s;
  s.transparent = o.transparent;
  std::copy(o.key, o.key + 3, s.key);
  s.dither = o.dither;
  s.table = o.table;
  // Zero means the option was not given, and the default in quantise_settings stands.
  if (o.colours)
    s.colours = o.colours;
  if (o.colours == 16 && o.transparent != transparency::none)
    return usage_error("--colours 16 needs --transparent none: index 0 is "
                       "left for transparent pixels",
                       c);
  std::string bytes, why;
  if (!read_input(in, bytes, why))
    return failure(shown(in), why);
  rgba_picture picture;
  if (!read_rgba_png(bytes, picture, why))
    return failure(shown(in), why);
  // Swapping with an empty string releases the storage at once, where clear() may keep it, so the
  // file's bytes are not held through the quantising.
  std::string().swap(bytes);
  if (!plan_lines(o, s))
    return exit_failed;
  why = quantise_problem(s);
  // An empty text means no problem. The kept palette is blamed if there is one, otherwise the
  // picture.
  if (!why.empty())
    return failure(o.keep_path.empty() ? shown(in) : o.keep_path, why);
  quantised_picture q;
  if (!quantise_picture(picture, s, q, why))
    return failure(shown(in), why);
  std::vector<uint8_t>().swap(picture.rgba);
  // A picture of 20 x 9 pixels, for example, becomes 24 x 16.
  if (q.width != q.source_width || q.height != q.source_height)
    std::fprintf(stderr,
                 "%s: %s: warning: padded to %d x %d pixels with transparent "
                 "pixels, to whole 8 by 8 tiles\n",
                 program, shown(in).c_str(), q.width, q.height);
  tiles_and_map console = console_tiles(q);
  // Unique tiles are limited only when a map must name them: without --map any count passes.
  if (!o.map_path.empty() && console.unique > max_map_tiles)
    return failure(o.map_path, "the picture needs " +
                                   std::to_string(console.unique) +
                                   " tiles; a map's words name at most 2,048");
  // Everything is made before anything is written.
  std::string png;
  if (!write_indexed_png(q, s.table, s.transparent == transparency::none, png,
                         why))
    return failure(out_path, why);
  const std::string palette = palette_bytes_of(q),
                    map = map_bytes_of(console.map);
  // Must stay in the order of outputs, since one index picks both the name and the bytes.
  const std::string *written[] = {&png, &palette, &console.tiles, &map};
  for (size_t i = 0; i < 4; i++)
    if (!outputs[i].empty())
      if ((status = save_bytes(outputs[i], *written[i])) != exit_ok)
        return status;
  char error[32];
  std::snprintf(error, sizeof error, "%.2f", q.error);
  // The size printed is the picture's own, but the tiles are those of the padded one: 20 x 9
  // pixels count as 3 x 2, 6 tiles.
  const std::string said = shown(in) + ": " + std::to_string(q.source_width) +
                           " x " + std::to_string(q.source_height) + ", " +
                           std::to_string(console.map.size()) + " tiles (" +
                           std::to_string(console.unique) + " unique), lines " +
                           std::to_string(o.first_line) + " to " +
                           std::to_string(o.last_line) + ", error " + error +
                           "\n";
  // Standard output that carries an output's bytes carries nothing else.
  if (to_standard_output)
    std::fputs(said.c_str(), stderr);
  else
    out.put(said);
  return exit_ok;
}

} // namespace

const command quantise_command = {"quantise", "[OPTIONS] IN.png OUT.png", help,
                                  run};
