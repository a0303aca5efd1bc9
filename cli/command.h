// What every command of level-palette is and shares: its row for the
// dispatch, the options it was given, and the one way it writes to
// standard output and says what went wrong.
#ifndef CLI_COMMAND_H
#define CLI_COMMAND_H

#include "art/map.h"
#include "art/quantise.h"
#include "art/render.h"
#include "formats/format.h"
#include "game/sonic_ram.h"
#include "palette/fade.h"
#include "palette/levels.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr int exit_ok = 0;
// Also: the files differ, the check found problems, nothing was found.
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

constexpr const char program[] = "level-palette";
// The entries of the console's palette.
constexpr size_t max_entries = 64;

// The options of a command line, as the options parser read them.
struct options {
  std::vector<std::string> operands;
  bool from_set = false, to_set = false, from2_set = false;
  palette_format from = palette_format::raw, to = palette_format::raw;
  palette_format from2 = palette_format::raw; // diff's second input
  // --entries: entries first to end - 1, given as entries_text (A:B, or
  // inclusive A-B or "A to B").
  bool entries_set = false, entries_inclusive = false;
  size_t first = 0, end = 0;
  std::string entries_text;
  // --at and --at2: the number of an input's first entry (check, show,
  // diff); by default 16 for a 96-byte raw file, as the editor opens it
  // as the level palette, else 0; diff's B is numbered from --at unless
  // --at2 is given.
  bool at_set = false, at2_set = false;
  size_t at = 0, at2 = 0;
  bool whole_lines = false; // check --lines: 16, 48 or 64 entries
  level_table table = linear_levels;
  std::string name; // --name: the label or array name source code gets
  enum { color_auto, color_never, color_always } color = color_auto;
  bool help = false;
  // render, unpack and frame
  bool art_format_set = false;
  art_format art = art_format::raw;
  bool art_is_map = false; // --art-format named a map format (eni)
  art_view view;
  bool line_set = false, columns_set = false;
  shade_mode mode = shade_normal;
  std::string map_path; // --map: a plane map to draw
  size_t map_width = 0; // --map-width, in cells
  bool map_format_set = false;
  map_format map = map_format::raw;
  bool tile_base_set = false;
  uint16_t tile_base = 0;   // --tile-base: the map's starting tile word
  size_t art_at = 0;        // --art-at: where the art's first tile is
  std::string palette_path; // frame's --palette
  // a zone: --zone's project file and --section's name (render, show),
  // level's --layer and --region (in the level's pixels)
  std::string zone_path, section;
  bool background = false, layer_set = false;
  bool region_set = false;
  size_t region_x = 0, region_y = 0, region_w = 0, region_h = 0;
  // extract, patch, find, checksum
  bool offset_set = false;
  size_t offset = 0;
  bool offset_of_set = false; // patch --offset-of: the entry at --offset
  size_t offset_of = 0;
  size_t lines = 1;
  bool fix = false;
  // quantise (its --palette, --map: outputs in palette_path, map_path)
  bool line_range_set = false;
  int first_line = 0, last_line = 3; // --lines A-B
  std::string keep_path, tiles_path; // --keep, --tiles
  int colours = 0;                   // --colours; 0 for the default
  transparency transparent = transparency::alpha;
  uint8_t key[3] = {0, 0, 0}; // --transparent #RRGGBB
  dither_kind dither = dither_kind::none;
  // live
  std::string live_game; // --game
  bool buffer_set = false;
  size_t live_buffer = 0; // --buffer
  // fade
  bool kind_set = false;
  fade_kind kind = fade_kind::from_black;
  // frame: the game whose RAM the state holds
  sonic_game game = sonic_game::none;
};

// A command: its name, its operands as its usage shows them, what its
// --help says after the usage line, and what it does. The options it takes
// are the rows of the options table (options.cpp) that name it.
struct command {
  const char *name;
  const char *operands; // "[OPTIONS] IN OUT"
  std::string (*help)();
  int (*run)(const options &);
};
// The commands, one file each, in the order the usage lists them.
extern const command convert_command, show_command, check_command, diff_command,
    render_command, unpack_command, extract_command, patch_command,
    find_command, checksum_command, frame_command, quantise_command,
    live_command, zones_command, level_command, fade_command;

// The program's usage: a line for each command (main.cpp holds the list).
std::string program_usage();
// "usage: level-palette NAME OPERANDS" and the line that points to --help.
std::string short_usage(const command &c);

// Standard output, written in blocks as the lines are found so that memory
// does not grow with them; the first failure is kept and told at the end.
class output {
public:
  void put(const std::string &text);
  // Writes what is buffered; the errno of the first failure, or 0.
  int flush();

private:
  std::string buffer_;
  int error_ = 0;
};
extern output out;

// The name of an input or output in messages.
std::string shown(const std::string &path);
// A usage error: one line on standard error, then the usage (the
// program's, or a command's short usage); exit_usage.
int usage_error(const std::string &message);
int usage_error(const std::string &message, const command &c);
// A failure: one line naming the file and the reason; exit_failed.
int failure(const std::string &file, const std::string &why);

#endif
