// Zones as the scene's project files describe them: SonLVL.ini's levels
// (a section per zone and act: its art, blocks, chunks, layouts and
// palette) and SonPLN.ini's plane maps (a section per screen: its art, map
// and palette), read with the rules of the editors that define them, and
// their files opened into art, a palette and a level or a map.
//
// - `version=` (the file's, or a section's own) says the game: S1 and S2
//   are read; a section of another is listed and refused ("version S3K is
//   not read"). tilefmt=, blockfmt=, chunkfmt= and layoutfmt= may name
//   another of the two for their part.
// - Files are named relative to the project file's folder, with `/` or
//   `\`. `tiles=`, `blocks=` and `chunks=` list files (`|` between them),
//   each with an optional `:OFFSET` in bytes (0x for hex), where it goes
//   in its table; without one, a file goes after the end of those before
//   it. Where two overlap, the later one wins; gaps are empty items.
//   SonPLN's `dummy` is one empty tile.
// - `palette=FILE:SOURCE:DESTINATION:COUNT|...` (decimal): COUNT colours
//   from colour SOURCE of the raw palette FILE into entries from
//   DESTINATION; past the file's last colour it goes on from its first,
//   past entry 63 from entry 0.
// - `animtilesN=FILE:SOURCE:DESTINATION:LENGTH`: LENGTH raw tiles from tile
//   SOURCE of FILE, at tile DESTINATION, over the art.
// - Compression by game (tiles Nemesis in S1, Kosinski in S2; blocks
//   Enigma in S1, Kosinski in S2; chunks Kosinski; S1 layouts raw, S2
//   Kosinski; a plane map's tiles Nemesis and its map Enigma), or as
//   tilecmp=, blockcmp=, chunkcmp=, layoutcmp=, fglayoutcmp=, bglayoutcmp=
//   and mapcmp= say (Uncompressed, Nemesis, Kosinski or Enigma), in the
//   section or for the whole file.
// - A plane map's `width=` and `height=` are its cells; `tileoff=T` shifts
//   its tile numbers above 0 down by T − 1 (its art then starts after an
//   empty tile 0).
// - `waterpal=N` (N from 2) makes palette N the water palette:
//   `paletteN=NAME|FILE:SOURCE:DESTINATION:COUNT|...` (palette2= the
//   second), as palette= reads, into a palette of its own that starts
//   empty; `waterheight=` (hex) is the water line in pixels of the level,
//   $600 when not given.
// - The other keys (loopchunks=, ...) stay readable in the section's keys.
#ifndef GAME_ZONE_H
#define GAME_ZONE_H

#include "art/map.h"
#include "game/level.h"
#include "game/project_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class zone_kind { level, plane_map };
enum class zone_compression { uncompressed, nemesis, kosinski, enigma };

// A file a key names.
struct zone_file {
  std::string name;   // as the key writes it
  std::string path;   // to open: the project file's folder and the name
  long offset = -1;   // bytes into its table (tiles=, ...), -1 after the rest
  bool dummy = false; // SonPLN's "dummy": one empty tile, no file
};
// A palette= file.
struct zone_palette_file {
  zone_file file;
  int source = 0, destination = 0, count = 0;
};
// An animtiles= entry.
struct zone_animated_tiles {
  zone_file file;
  int source = 0, destination = 0, length = 0;
};

// One section of a project file, its keys read.
struct zone_section {
  std::string name;         // as its [name] says
  std::string display_name; // displayname=, or the name after its last `\`
  zone_kind kind = zone_kind::level;
  std::string version;  // "S1"
  std::string problem;  // why it cannot be opened ("" when it can)
  project_section keys; // all of its own keys
  std::vector<zone_file> tiles, blocks, chunks;
  zone_file layout, foreground, background, mappings;
  std::vector<zone_palette_file> palette;
  // The water palette's files (none without waterpal=), and the line.
  bool has_water = false;
  std::vector<zone_palette_file> water_palette;
  int water_height = 0x600;
  std::vector<zone_animated_tiles> animated;
  zone_compression tile_compression = zone_compression::nemesis;
  zone_compression block_compression = zone_compression::enigma;
  zone_compression chunk_compression = zone_compression::kosinski;
  zone_compression foreground_compression = zone_compression::uncompressed;
  zone_compression background_compression = zone_compression::uncompressed;
  zone_compression map_compression = zone_compression::enigma;
  level_format format;       // a level's chunks and layouts
  int width = 0, height = 0; // a plane map's cells
  int tile_offset = 0;       // a plane map's tileoff=
  // A level's first startpos= file (an X and a Y word, big-endian: where
  // the player starts), or none.
  zone_file start;
  // Every file it names, each once, in order (dummies aside).
  std::vector<zone_file> files() const;
};

// A project file read: its path, its own keys and its sections in order.
struct zone_project {
  std::string path;
  project_section top;
  std::vector<zone_section> sections;
  // The section of that name, or of that display name; null for none.
  const zone_section *find(const std::string &name) const;
};

// Reads a project file's text (its path gives the folder its files are
// named from); false with a reason when it is not a project file's text
// (see read_project_text). A section that cannot be opened keeps why in
// its `problem`.
bool read_zone_project(const std::string &path, const std::string &bytes,
                       zone_project &project, std::string &error);

// Reads a file the project names: its bytes, or false with the reason.
using zone_reader = std::function<bool(
    const std::string &path, std::string &bytes, std::string &reason)>;

// An entry's word from a palette file, and where it came from.
struct zone_colour {
  bool set = false;
  uint16_t word = 0;
  std::string path;
  uint32_t offset = 0;
};

// A file of the section that did not open, and why.
struct zone_problem {
  std::string file; // as the key names it
  std::string reason;
};

// What a section's files hold, opened.
struct zone_contents {
  zone_colour palette[64];
  zone_colour water[64]; // the water palette's (a section with one)
  int palette_files = 0; // that opened
  int art_files = 0;     // tiles= files and animtiles= entries that opened
  level_data level; // the art (a plane map's too), a level's tables, layouts
  map_words map;    // a plane map: width × height words
  // Where the player starts, in the level's pixels (-1, -1 for none: no
  // startpos= file, or one that does not read).
  int start_x = -1, start_y = -1;
  std::vector<zone_problem> problems;
};

// Opens every file of a section through `read`: the palette, the art at
// its places, and the level's tables and layouts or the plane map. A file
// that cannot be read, or holds what its key cannot take (past the games'
// limits: more than 2,048 tiles, 1,024 blocks, the chunks a layout cell
// can name), is left out with its reason in `problems`, and the rest
// opens. The section must have no problem of its own.
void open_zone_section(const zone_section &section, const zone_reader &read,
                       zone_contents &contents);

// The name of a compression in project files ("Kosinski").
const char *compression_name(zone_compression c);

#endif
