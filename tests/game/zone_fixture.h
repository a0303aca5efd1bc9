// Test-made zones: a Sonic 1 level, a Sonic 2 level and a plane map, each
// of a few tiles, blocks and chunks whose every pixel is known, written
// with the tests' own encoders (Nemesis, Kosinski, Enigma) beside a
// project file that names them as the disassemblies' files do. No game's
// files are in the repository.
#ifndef TESTS_GAME_ZONE_FIXTURE_H
#define TESTS_GAME_ZONE_FIXTURE_H

#include "art/map_fixture.h"
#include "game/zone.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// A tile's colour index at (x, y): different along both ways, so that a
// flip shows, and 0 (transparent) in every tile.
inline int tile_index(int tile, int x, int y) {
  return (tile * 5 + x + 3 * y) % 16;
}

// Raw tiles of that pattern, of the patterns `first` to first + count - 1.
inline std::string pattern_tiles(int first, int count) {
  std::string bytes;
  for (int t = first; t < first + count; t++)
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x += 2)
        bytes += static_cast<char>(tile_index(t, x, y) << 4 |
                                   tile_index(t, x + 1, y));
  return bytes;
}

// Words as big-endian bytes.
inline std::string word_bytes(const std::vector<uint16_t> &words) {
  std::string b;
  for (uint16_t w : words) {
    b += static_cast<char>(w >> 8);
    b += static_cast<char>(w & 0xFF);
  }
  return b;
}

inline std::string kosinski_of(const std::string &bytes) {
  kosinski_kinds kinds;
  return kosinski_encode(bytes, kinds);
}
// n zero bytes as a Kosinski stream, quickly: a literal, then copies of
// 256 from one back.
inline std::string kosinski_zeros(size_t n) {
  kosinski_writer w;
  size_t done = 0;
  if (n > 0) {
    w.literal(0);
    done = 1;
  }
  while (n - done >= 10) {
    size_t count = n - done < 256 ? n - done : 256;
    w.long_copy(static_cast<int>(count), 1, true);
    done += count;
  }
  for (; done < n; done++)
    w.literal(0);
  return w.end();
}
inline std::string enigma_of(const std::vector<uint16_t> &words) {
  enigma_kinds kinds;
  return enigma_encode(words, 11, 0x1F, 0, 0, kinds);
}

// A zone's files by their names from the zone's top folder, the project
// file among them.
struct zone_files {
  std::string project; // the project file's name
  std::map<std::string, std::string> files;
};

// The palette files: `colours` words, colour i of file `seed` is a word
// that tells both apart.
inline std::string palette_file(int colours, int seed) {
  std::vector<uint16_t> words;
  for (int i = 0; i < colours; i++)
    words.push_back(static_cast<uint16_t>(((seed + i) * 0x246) & 0x0EEE));
  return word_bytes(words);
}

// The blocks both levels share: block 0 of tile 0; block 1 of tiles 1 to
// 4 on lines 1, 2, 3 and 0 with no flip, an X flip, a Y flip and both;
// block 2 of tiles 8, 9 (the animated ones), 7 (a gap, empty) and 100
// (past the art).
inline std::vector<uint16_t> test_blocks() {
  return {0x0000, 0x0000, 0x0000, 0x0000,  // block 0
          0x2001, 0x4802, 0x7003, 0x1804,  // block 1
          0x2008, 0x2009, 0x0007, 0x0064}; // block 2
}

// A Sonic 1 level in "levels/SonLVL.ini": 10 tiles (4 of "one.nem", 3 of
// "two.nem" after them, a gap, and 2 animated tiles at 8), 3 blocks, 3
// chunks (0 empty; 1: blocks 1, 1 flipped each way, 2, and 50 past the
// blocks; 2: block 1 all over) and a 3 by 2 foreground layout of chunks 1,
// 2 (its loop flag set), 0, 2, 1 and 9 (past the chunks); the background
// 1 by 1 of chunk 2.
inline zone_files sonic1_zone() {
  zone_files z;
  z.project = "levels/SonLVL.ini";
  z.files["art/one.nem"] = nemesis_encode(pattern_tiles(0, 4), false, true);
  z.files["art/two.nem"] = nemesis_encode(pattern_tiles(4, 3), true, false);
  z.files["art/anim.bin"] = pattern_tiles(20, 3);
  z.files["map16/blocks.eni"] = enigma_of(test_blocks());
  std::vector<uint16_t> chunks(2 * 256, 0);
  chunks[0] = 1;
  chunks[1] = 1 | 0x0800;
  chunks[16] = 1 | 0x1000;
  chunks[17] = 1 | 0x1800;
  chunks[2] = 2;
  chunks[3] = 50;
  for (int i = 256; i < 512; i++)
    chunks[static_cast<size_t>(i)] = 1;
  z.files["map256/chunks.kos"] = kosinski_of(word_bytes(chunks));
  z.files["levels/fg.bin"] = std::string("\x02\x01\x01\x82\x00\x02\x01\x09", 8);
  z.files["levels/bg.bin"] = std::string("\x00\x00\x02", 3);
  z.files["palette/Sonic.bin"] = palette_file(16, 1);
  z.files["palette/Zone.bin"] = palette_file(48, 40);
  z.files[z.project] =
      "version=S1\n"
      "levelwidthmax=64\n"
      "[Test Zone Act 1]\n"
      "tiles=../art/one.nem|..\\art\\two.nem\n"
      "blocks=../map16/blocks.eni\n"
      "chunks=..\\\\map256\\\\chunks.kos\n"
      "fglayout=fg.bin\n"
      "bglayout=bg.bin ; the background\n"
      "palette=../palette/Sonic.bin:0:0:16|../palette/Zone.bin:0:16:48\n"
      "palette2=Water|../palette/Zone.bin:0:0:16\n"
      "waterheight=B8\n"
      "loopchunks=2\n"
      "animtiles1=../art/anim.bin:1:0x8:2\n";
  return z;
}

// A Sonic 2 level in "SonLVL INI Files/SonLVL.ini": 6 tiles of
// "main.kos" with 2 tiles of "supp.kos" over tiles 3 and 4 (at byte $60);
// blocks 0 to 2 of "blocks.kos" with one block of "more.kos" over block 2
// (at byte $10: tile 5 on line 2); chunks 0 (empty) and 1 (blocks 1, 1
// flipped in X, 1 flipped in Y, and 2); a layout whose foreground's first
// row is chunks 1, 0, 1 and whose background's first row is chunk 1.
inline zone_files sonic2_zone() {
  zone_files z;
  z.project = "SonLVL INI Files/SonLVL.ini";
  z.files["art/main.kos"] = kosinski_of(pattern_tiles(0, 6));
  z.files["art/supp.kos"] = kosinski_of(pattern_tiles(30, 2));
  std::vector<uint16_t> blocks = test_blocks();
  z.files["mappings/blocks.kos"] = kosinski_of(word_bytes(blocks));
  z.files["mappings/more.kos"] =
      kosinski_of(word_bytes({0x4005, 0x4005, 0x4005, 0x4005}));
  std::vector<uint16_t> chunks(2 * 64, 0);
  chunks[64] = 1;
  chunks[65] = 1 | 0x0400;
  chunks[72] = 1 | 0x0800;
  chunks[73] = 2;
  z.files["mappings/chunks.kos"] = kosinski_of(word_bytes(chunks));
  std::string layout(4096, '\0');
  layout[0] = 1;
  layout[2] = 1;
  layout[128] = 1;
  z.files["level/layout.kos"] = kosinski_of(layout);
  z.files["palettes/All.bin"] = palette_file(64, 7);
  z.files[z.project] =
      "version=S2\n"
      "[Test Zone Act 1]\n"
      "tiles=../art/main.kos|../art/supp.kos:0x60\n"
      "blocks=../mappings/blocks.kos|../mappings/more.kos:0x10\n"
      "chunks=../mappings/chunks.kos\n"
      "layout=../level/layout.kos\n"
      "palette=../palettes/All.bin:0:0:64\n"
      "[2 Player\\\\Test Zone Act 1]\n"
      "displayname=Test Zone Act 1 (2 Player)\n"
      "tiles=../art/main.kos\n"
      "blocks=../mappings/blocks.kos\n"
      "chunks=../mappings/chunks.kos\n"
      "layout=../level/layout.kos\n"
      "palette=../palettes/All.bin:0:0:64\n"
      "[Later Zone]\n"
      "version=S3K\n"
      "tiles=../art/main.kos\n";
  return z;
}

// Plane maps in "SonPLN.ini": "Title" has a dummy tile 0 and the 3 tiles
// of "screen.nem" at tile 2 (byte $40), and a 3 by 2 map of tiles 2, 3 on
// line 1, 2 flipped in X on line 2, 0, 3 flipped in Y on line 3 and 9
// (past the art); "Shifted" has the same art after an empty tile 0 and its
// map's tiles shifted by tileoff=3; its palette from colour 60 of a 64
// colour file, going on from colour 0.
inline zone_files plane_zone() {
  zone_files z;
  z.project = "SonPLN.ini";
  z.files["art/screen.nem"] = nemesis_encode(pattern_tiles(0, 3), false, true);
  z.files["maps/title.eni"] =
      enigma_of({0x0002, 0x2003, 0x4802, 0x0000, 0x7003, 0x0009});
  z.files["maps/shifted.eni"] =
      enigma_of({0x0000, 0x0003, 0x2004, 0x0005, 0x0006, 0x0001});
  z.files["pal/title.bin"] = palette_file(64, 3);
  z.files[z.project] = "version=S1\n"
                       "[Title]\n"
                       "tiles=dummy|art/screen.nem:0x40\n"
                       "mappings=maps/title.eni\n"
                       "palette=pal/title.bin:0:0:16\n"
                       "width=3\n"
                       "height=2\n"
                       "[Shifted]\n"
                       "tiles=art/screen.nem\n"
                       "mappings=maps/shifted.eni\n"
                       "tileoff=3\n"
                       "palette=pal/title.bin:60:0:8\n"
                       "width=2\n"
                       "height=4\n";
  return z;
}

// Reads a zone's files from memory, by their paths from the zone's top
// folder (`..` and `.` resolved).
inline zone_reader memory_reader(const zone_files &z) {
  return [&z](const std::string &path, std::string &bytes,
              std::string &reason) {
    std::string name = std::filesystem::path(path).lexically_normal().string();
    auto found = z.files.find(name);
    if (found == z.files.end()) {
      reason = "cannot read the file (No such file or directory)";
      return false;
    }
    bytes = found->second;
    return true;
  };
}

// The project read from memory.
inline zone_project project_of(const zone_files &z) {
  zone_project project;
  std::string error;
  read_zone_project(z.project, z.files.at(z.project), project, error);
  return project;
}

// Writes a zone's files into a folder; the project file's path.
inline std::string write_zone(const zone_files &z, const std::string &folder) {
  for (const auto &[name, bytes] : z.files) {
    std::filesystem::path p = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  return (std::filesystem::path(folder) / z.project).string();
}

#endif
