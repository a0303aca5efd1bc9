// Zones: the project files' text and sections as the scene's editors read
// them, a section's files opened into art, a palette and a level or a
// plane map, and a level's layers drawn from their tables, on test-made
// zones whose every pixel is known.
#include "game/level.h"
#include "game/zone.h"
#include "game/zone_fixture.h"

#include <gtest/gtest.h>

namespace {

// A section of a test zone, opened.
zone_contents opened(const zone_files &z, const std::string &name) {
  zone_project project = project_of(z);
  const zone_section *s = project.find(name);
  EXPECT_NE(s, nullptr) << name;
  zone_contents contents;
  if (s)
    open_zone_section(*s, memory_reader(z), contents);
  return contents;
}

// The entry a level's pixel shows, worked out the long way from its
// tables: the layout's chunk, the chunk's block word, the block's cell
// word (both flips applied), the tile's index; -1 past a table.
int reference_entry(const level_data &level, level_layer layer, int backdrop,
                    int x, int y) {
  const level_format &f = level.format;
  const level_layout &l = level.layout(layer);
  size_t chunk = l.cells[static_cast<size_t>(y / f.chunk_height) * l.width +
                         static_cast<size_t>(x / f.chunk_width)] &
                 f.chunk_mask;
  size_t words_a_chunk = f.chunk_bytes() / 2;
  if (chunk >= level.chunks.size() / words_a_chunk)
    return -1;
  int bx = x % f.chunk_width / 16, by = y % f.chunk_height / 16;
  uint16_t block_word =
      level.chunks[chunk * words_a_chunk +
                   static_cast<size_t>(by * (f.chunk_width / 16) + bx)];
  size_t block = block_word & 0x3FF;
  if (block >= level.blocks.size() / 4)
    return -1;
  int cx = x % 16 / 8, cy = y % 16 / 8;
  uint16_t flips = 0;
  if (block_word & f.x_flip) {
    cx = 1 - cx;
    flips ^= 0x0800;
  }
  if (block_word & f.y_flip) {
    cy = 1 - cy;
    flips ^= 0x1000;
  }
  uint16_t cell = level.blocks[block * 4 + static_cast<size_t>(cy * 2 + cx)];
  cell = static_cast<uint16_t>(cell ^ flips);
  size_t tile = cell & 0x7FF;
  if (tile >= level.art.tiles)
    return -1;
  int px = x % 8, py = y % 8;
  if (cell & 0x0800)
    px = 7 - px;
  if (cell & 0x1000)
    py = 7 - py;
  int v = level.art.pixels[tile * 64 + static_cast<size_t>(py * 8 + px)];
  return v ? ((cell >> 13) & 3) * 16 + v : backdrop;
}

// Every pixel of a layer drawn against the long way.
void expect_layer_as_worked_out(const level_data &level, level_layer layer,
                                int backdrop) {
  int w, h;
  level_size(level, layer, w, h);
  std::vector<uint8_t> entries(static_cast<size_t>(w) * h);
  draw_level_entries(level, layer, backdrop, 0, 0, w, h, entries.data());
  int wrong = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int want = reference_entry(level, layer, backdrop, x, y);
      int got = entries[static_cast<size_t>(y) * w + x];
      if ((want < 0 ? level_marker : want) != got && wrong++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << got << ", not "
                      << want;
    }
  EXPECT_EQ(wrong, 0);
}

// The raw tile t of the art.
std::vector<uint8_t> art_tile(const tile_art &art, size_t t) {
  return {art.pixels.begin() + static_cast<long>(t * 64),
          art.pixels.begin() + static_cast<long>(t * 64 + 64)};
}
std::vector<uint8_t> pattern_tile(int pattern) {
  std::vector<uint8_t> p;
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++)
      p.push_back(static_cast<uint8_t>(tile_index(pattern, x, y)));
  return p;
}

} // namespace

TEST(zone_project, reads_a_sonic1_level_section) {
  zone_files z = sonic1_zone();
  zone_project p = project_of(z);
  ASSERT_EQ(p.sections.size(), 1u);
  const zone_section &s = p.sections[0];
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.kind, zone_kind::level);
  EXPECT_EQ(s.version, "S1");
  EXPECT_EQ(s.display_name, "Test Zone Act 1");
  ASSERT_EQ(s.tiles.size(), 2u);
  EXPECT_EQ(s.tiles[0].path, "levels/../art/one.nem");
  EXPECT_EQ(s.tiles[1].name, "..\\art\\two.nem");
  EXPECT_EQ(s.tiles[1].path, "levels/../art/two.nem");
  EXPECT_EQ(s.tiles[1].offset, -1);
  EXPECT_EQ(s.chunks[0].path, "levels/../map256/chunks.kos");
  EXPECT_EQ(s.foreground.path, "levels/fg.bin");
  EXPECT_EQ(s.background.path, "levels/bg.bin");
  EXPECT_EQ(s.tile_compression, zone_compression::nemesis);
  EXPECT_EQ(s.block_compression, zone_compression::enigma);
  EXPECT_EQ(s.chunk_compression, zone_compression::kosinski);
  EXPECT_EQ(s.foreground_compression, zone_compression::uncompressed);
  EXPECT_EQ(s.format.chunk_width, 256);
  EXPECT_TRUE(s.format.separate_layouts);
  ASSERT_EQ(s.palette.size(), 2u);
  EXPECT_EQ(s.palette[1].file.name, "../palette/Zone.bin");
  EXPECT_EQ(s.palette[1].source, 0);
  EXPECT_EQ(s.palette[1].destination, 16);
  EXPECT_EQ(s.palette[1].count, 48);
  ASSERT_EQ(s.animated.size(), 1u);
  EXPECT_EQ(s.animated[0].source, 1);
  EXPECT_EQ(s.animated[0].destination, 8);
  EXPECT_EQ(s.animated[0].length, 2);
  // The keys the level does not draw stay readable.
  EXPECT_EQ(*s.keys.value("palette2"), "Water|../palette/Zone.bin:0:0:16");
  EXPECT_EQ(*s.keys.value("waterheight"), "B8");
  EXPECT_EQ(*p.top.value("levelwidthmax"), "64");
  // Each file once: the Zone palette is named twice, by two keys.
  EXPECT_EQ(s.files().size(), 9u);
}

TEST(zone_project, reads_sonic2_sections_and_refuses_other_versions) {
  zone_project p = project_of(sonic2_zone());
  ASSERT_EQ(p.sections.size(), 3u);
  const zone_section &s = p.sections[0];
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.tile_compression, zone_compression::kosinski);
  EXPECT_EQ(s.block_compression, zone_compression::kosinski);
  EXPECT_EQ(s.foreground_compression, zone_compression::kosinski);
  EXPECT_EQ(s.format.chunk_width, 128);
  EXPECT_FALSE(s.format.separate_layouts);
  EXPECT_EQ(s.tiles[1].offset, 0x60);
  EXPECT_EQ(s.blocks[1].offset, 0x10);
  EXPECT_EQ(s.layout.path, "SonLVL INI Files/../level/layout.kos");
  const zone_section &two = p.sections[1];
  EXPECT_EQ(two.name, "2 Player\\Test Zone Act 1");
  EXPECT_EQ(two.display_name, "Test Zone Act 1 (2 Player)");
  EXPECT_EQ(p.find("Test Zone Act 1 (2 Player)"), &two);
  EXPECT_EQ(p.find("Test Zone Act 1"), &s);
  EXPECT_EQ(p.sections[2].problem, "version S3K is not read");
  EXPECT_EQ(p.find("No Such Zone"), nullptr);
}

TEST(zone_project, a_section_without_what_it_needs_says_why) {
  struct bad {
    std::string keys, why;
  };
  const bad cases[] = {
      {"tiles=a.nem\n", "it has no blocks= key"},
      {"tiles=a.nem\nblocks=b\nchunks=c\nfglayout=f\nbglayout=g\n",
       "it has no palette= key"},
      {"tiles=a.nem\nblocks=b\nchunks=c\nfglayout=f\n",
       "it has no fglayout= and bglayout= files"},
      {"tiles=a.nem:zz\n", "tiles=: the offset of a.nem is not a number "
                           "(0x for hex)"},
      {"tiles=a.nem\npalette=p.bin:0:0\n",
       "palette=: p.bin:0:0 is not FILE:SOURCE:DESTINATION:COUNT"},
      {"tiles=a.nem\npalette=p.bin:0:64:1\n",
       "palette=: p.bin:0:64:1 puts 1 to 64 colours from an entry 0 to 63"},
      {"tiles=a.nem\nanimtiles1=x.bin:0:0x7FF:2\n",
       "animtiles1=: x.bin:0:0x7FF:2 puts tiles past tile 2,047"},
      {"tilecmp=KosinskiM\ntiles=a\n", "tilecmp=KosinskiM: KosinskiM is not "
                                       "read"},
      {"chunkfmt=S3K\ntiles=a\n", "chunkfmt=S3K: version S3K is not read"},
      {"chunksize=24\ntiles=a\n", "its chunks are 24 by 24 pixels: multiples "
                                  "of 16 from 16 to 256 are read"},
      {"mappings=m.eni\ntiles=a\nwidth=0\nheight=4\n",
       "its width= and height= are no map"},
      {"mappings=m.eni\nwidth=3\nheight=4\n", "it has no tiles= key"},
  };
  for (const bad &c : cases) {
    zone_project p;
    std::string error;
    ASSERT_TRUE(read_zone_project("a/SonLVL.ini", "version=S1\n[Z]\n" + c.keys,
                                  p, error));
    EXPECT_EQ(p.sections[0].problem, c.why) << c.keys;
  }
}

TEST(zone_section, opens_sonic1_art_from_every_file_at_its_place) {
  zone_contents c = opened(sonic1_zone(), "Test Zone Act 1");
  EXPECT_TRUE(c.problems.empty());
  const tile_art &art = c.level.art;
  // 4 tiles, 3 after them, a gap at 7, and the animated tiles 21 and 22
  // of the file at 8.
  ASSERT_EQ(art.tiles, 10u);
  for (int t = 0; t < 7; t++)
    EXPECT_EQ(art_tile(art, static_cast<size_t>(t)), pattern_tile(t)) << t;
  EXPECT_EQ(art_tile(art, 7), std::vector<uint8_t>(64, 0));
  EXPECT_EQ(art_tile(art, 8), pattern_tile(21));
  EXPECT_EQ(art_tile(art, 9), pattern_tile(22));
  EXPECT_EQ(c.art_files, 3);
  EXPECT_EQ(c.palette_files, 2);
  // Sonic 1's empty chunk 0, then the file's two.
  EXPECT_EQ(c.level.block_count(), 3u);
  EXPECT_EQ(c.level.chunk_count(), 3u);
  EXPECT_EQ(c.level.foreground.width, 3);
  EXPECT_EQ(c.level.foreground.height, 2);
  EXPECT_EQ(c.level.background.width, 1);
}

TEST(zone_section, opens_the_palette_with_each_entrys_file_and_offset) {
  zone_files z = sonic1_zone();
  zone_contents c = opened(z, "Test Zone Act 1");
  const std::string &zone = z.files["palette/Zone.bin"];
  for (int e = 0; e < 64; e++) {
    const zone_colour &colour = c.palette[e];
    ASSERT_TRUE(colour.set) << e;
    bool sonic = e < 16;
    EXPECT_EQ(colour.path, sonic ? "levels/../palette/Sonic.bin"
                                 : "levels/../palette/Zone.bin");
    uint32_t offset = static_cast<uint32_t>(2 * (sonic ? e : e - 16));
    EXPECT_EQ(colour.offset, offset);
    const std::string &file = sonic ? z.files["palette/Sonic.bin"] : zone;
    EXPECT_EQ(colour.word, static_cast<uint8_t>(file[offset]) << 8 |
                               static_cast<uint8_t>(file[offset + 1]));
  }
}

TEST(zone_section, draws_a_sonic1_level_as_its_tables_say) {
  zone_contents c = opened(sonic1_zone(), "Test Zone Act 1");
  const level_data &level = c.level;
  int w, h;
  level_size(level, level_layer::foreground, w, h);
  EXPECT_EQ(w, 768);
  EXPECT_EQ(h, 512);
  // A few pixels worked out by hand. Chunk 1's block 1 at (0, 0): tile 1
  // on line 1, its index at (0, 0) is 5.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 0, 0), 21);
  // Its top right cell, tile 2 flipped in X on line 2: (8, 0) shows the
  // tile's (7, 0), index 17 % 16 = 1.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 8, 0), 33);
  // Block 1 flipped in X at (16, 0): its left cell is the block's right
  // one, tile 2, flipped twice: the tile's (0, 0), index 10.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 16, 0), 42);
  // Block 1 flipped in Y at (0, 16): its top left cell is the block's
  // bottom left, tile 3 flipped in Y twice on line 3: index 15.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 0, 16), 63);
  // Tile 0's index 0 at (0, 0) of chunk 0 (the layout's third cell): the
  // backdrop.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 512, 0), 32);
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 7, 512, 0), 7);
  // Block 2's tile 100, the blocks' 50 and the layout's chunk 9: none.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 40, 8), -1);
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 48, 0), -1);
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 600, 300), -1);
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 768, 0), -1);
  for (int backdrop : {32, 0, 63}) {
    expect_layer_as_worked_out(level, level_layer::foreground, backdrop);
    expect_layer_as_worked_out(level, level_layer::background, backdrop);
  }
  // Chunk 1 twice (one cell of tile 100, four of block 50), chunk 9 whole.
  EXPECT_EQ(level_cells_past_tables(level, level_layer::foreground),
            2 * 5 + 1024u);
  EXPECT_EQ(level_cells_past_tables(level, level_layer::background), 0u);
}

TEST(zone_section, sonic2_files_overlap_where_their_offsets_say) {
  zone_contents c = opened(sonic2_zone(), "Test Zone Act 1");
  EXPECT_TRUE(c.problems.empty());
  const level_data &level = c.level;
  // supp.kos at byte $60 (tile 3) wins over main.kos's tiles 3 and 4.
  ASSERT_EQ(level.art.tiles, 6u);
  EXPECT_EQ(art_tile(level.art, 2), pattern_tile(2));
  EXPECT_EQ(art_tile(level.art, 3), pattern_tile(30));
  EXPECT_EQ(art_tile(level.art, 4), pattern_tile(31));
  EXPECT_EQ(art_tile(level.art, 5), pattern_tile(5));
  // more.kos at byte $10 is block 2.
  ASSERT_EQ(level.block_count(), 3u);
  EXPECT_EQ(level.blocks[8], 0x4005);
  EXPECT_EQ(level.chunk_count(), 2u);
  int w, h;
  level_size(level, level_layer::foreground, w, h);
  EXPECT_EQ(w, 128 * 128);
  EXPECT_EQ(h, 16 * 128);
  // Sonic 2's X flip is bit 10: block 1 flipped at (16, 0) shows tile 2
  // flipped twice, index 10 on line 2.
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 16, 0), 42);
  // The background's first row is the layout's second 128 bytes.
  EXPECT_EQ(level_entry_at(level, level_layer::background, 32, 0, 0), 21);
  EXPECT_EQ(level_entry_at(level, level_layer::background, 32, 128, 0), 32);
  // Block 2 (from more.kos): tile 5 on line 2 at (16, 16).
  EXPECT_EQ(level_entry_at(level, level_layer::foreground, 32, 16, 16),
            32 + tile_index(5, 0, 0));
  for (level_layer layer : {level_layer::foreground, level_layer::background})
    EXPECT_EQ(level_cells_past_tables(level, layer), 0u);
}

TEST(zone_section, draws_any_region_of_a_large_layer) {
  zone_contents c = opened(sonic2_zone(), "Test Zone Act 1");
  const level_data &level = c.level;
  // A region across chunks, partly past the layer's right and bottom
  // edges, and one from left of and above it: each pixel as worked out,
  // the backdrop outside.
  struct region {
    int left, top, width, height;
  };
  for (region r : {region{100, 20, 77, 61}, region{16300, 2000, 100, 60},
                   region{-5, -3, 20, 12}}) {
    std::vector<uint8_t> entries(static_cast<size_t>(r.width) * r.height);
    std::vector<uint64_t> rows(static_cast<size_t>(r.height));
    draw_level_entries(level, level_layer::foreground, 32, r.left, r.top,
                       r.width, r.height, entries.data(), rows.data());
    for (int y = 0; y < r.height; y++) {
      uint64_t seen = 0;
      for (int x = 0; x < r.width; x++) {
        int lx = r.left + x, ly = r.top + y;
        int want =
            lx < 0 || ly < 0 || lx >= 16384 || ly >= 2048
                ? 32
                : reference_entry(level, level_layer::foreground, 32, lx, ly);
        uint8_t got = entries[static_cast<size_t>(y) * r.width + x];
        ASSERT_EQ(got, want) << lx << ", " << ly;
        seen |= uint64_t{1} << got;
      }
      EXPECT_EQ(rows[static_cast<size_t>(y)], seen) << y;
    }
  }
}

TEST(zone_section, a_missing_file_is_told_and_the_rest_opens) {
  zone_files z = sonic1_zone();
  z.files.erase("art/one.nem");
  z.files.erase("palette/Sonic.bin");
  zone_contents c = opened(z, "Test Zone Act 1");
  ASSERT_EQ(c.problems.size(), 2u);
  EXPECT_EQ(c.problems[0].file, "../palette/Sonic.bin");
  EXPECT_EQ(c.problems[0].reason,
            "cannot read the file (No such file or directory)");
  EXPECT_EQ(c.problems[1].file, "../art/one.nem");
  EXPECT_EQ(c.palette_files, 1);
  EXPECT_FALSE(c.palette[0].set);
  EXPECT_TRUE(c.palette[16].set);
  // two.nem goes first then, and the level still draws.
  EXPECT_EQ(art_tile(c.level.art, 0), pattern_tile(4));
  EXPECT_EQ(c.art_files, 2);
  EXPECT_EQ(c.level.chunk_count(), 3u);
}

TEST(zone_section, files_past_the_games_limits_are_left_out) {
  zone_files z = sonic1_zone();
  // 2,049 tiles of art; 1,025 blocks; 128 chunks (with Sonic 1's empty
  // one, 129).
  z.files["art/one.nem"] =
      nemesis_encode(std::string(2049 * 32, '\x11'), false, false);
  z.files["map16/blocks.eni"] = enigma_of(std::vector<uint16_t>(4100, 0));
  z.files["map256/chunks.kos"] = kosinski_zeros(128 * 512);
  zone_contents c = opened(z, "Test Zone Act 1");
  ASSERT_EQ(c.problems.size(), 3u);
  EXPECT_EQ(c.problems[0].file, "../art/one.nem");
  EXPECT_EQ(c.problems[0].reason,
            "2049 tiles at tile 0 go past the 2048 tiles a game can name");
  EXPECT_EQ(c.problems[1].reason,
            "1025 blocks at block 0 go past the 1024 blocks a game can name");
  EXPECT_EQ(c.problems[2].reason,
            "129 chunks at chunk 0 go past the 128 chunks a game can name");
  // The art that fits still opens; no block or chunk of those files.
  EXPECT_EQ(art_tile(c.level.art, 0), pattern_tile(4));
  EXPECT_EQ(c.level.block_count(), 0u);
  EXPECT_EQ(c.level.chunk_count(), 1u);
}

TEST(zone_section, refuses_a_layout_past_the_games_size) {
  zone_files z = sonic2_zone();
  z.files["level/layout.kos"] = kosinski_zeros(4097);
  zone_contents c = opened(z, "Test Zone Act 1");
  ASSERT_EQ(c.problems.size(), 1u);
  EXPECT_EQ(c.problems[0].reason, "the layout holds 4097 bytes, more than "
                                  "4,096");
  int w, h;
  level_size(c.level, level_layer::foreground, w, h);
  EXPECT_EQ(w, 0);
  // A Sonic 1 layout without its size header.
  zone_files one = sonic1_zone();
  one.files["levels/fg.bin"] = "\x02";
  c = opened(one, "Test Zone Act 1");
  ASSERT_EQ(c.problems.size(), 1u);
  EXPECT_EQ(c.problems[0].file, "fg.bin");
  EXPECT_EQ(c.problems[0].reason, "the layout has no size header");
}

TEST(zone_section, opens_a_plane_map_with_its_dummy_and_gap) {
  zone_contents c = opened(plane_zone(), "Title");
  EXPECT_TRUE(c.problems.empty());
  const tile_art &art = c.level.art;
  ASSERT_EQ(art.tiles, 5u);
  EXPECT_EQ(art_tile(art, 0), std::vector<uint8_t>(64, 0)); // the dummy
  EXPECT_EQ(art_tile(art, 1), std::vector<uint8_t>(64, 0)); // the gap
  EXPECT_EQ(art_tile(art, 2), pattern_tile(0));
  EXPECT_EQ(art_tile(art, 4), pattern_tile(2));
  EXPECT_EQ(c.art_files, 1);
  EXPECT_EQ(c.map, (map_words{0x0002, 0x2003, 0x4802, 0x0000, 0x7003, 0x0009}));
}

TEST(zone_section, shifts_a_plane_maps_tiles_by_its_tile_offset) {
  zone_files z = plane_zone();
  zone_contents c = opened(z, "Shifted");
  // An empty tile 0, then the file's 3 tiles.
  ASSERT_EQ(c.level.art.tiles, 4u);
  EXPECT_EQ(art_tile(c.level.art, 1), pattern_tile(0));
  // Tiles above 0 less 2; the map's 2 by 4 cells, its two last past the
  // file's six words.
  EXPECT_EQ(c.map, (map_words{0x0000, 0x0001, 0x2002, 0x0003, 0x0004, 0x07FF,
                              0x0000, 0x0000}));
  // Colours 60 to 63 of the file, then 0 to 3.
  const std::string &file = z.files["pal/title.bin"];
  for (int e = 0; e < 8; e++) {
    uint32_t offset = static_cast<uint32_t>(2 * ((60 + e) % 64));
    EXPECT_EQ(c.palette[e].offset, offset) << e;
    EXPECT_EQ(c.palette[e].word, static_cast<uint8_t>(file[offset]) << 8 |
                                     static_cast<uint8_t>(file[offset + 1]));
  }
  EXPECT_FALSE(c.palette[8].set);
}

TEST(level_drawing, entries_become_colours_zoomed) {
  uint32_t colours[64];
  for (int e = 0; e < 64; e++)
    colours[e] = 0x010203u * static_cast<uint32_t>(e);
  const uint8_t entries[] = {1, 2, level_marker, 63, 0, 5};
  std::vector<uint32_t> xrgb(3 * 2 * 2 * 2);
  entries_to_xrgb(entries, 3, 2, 2, colours, 0xFF00FF, xrgb.data());
  std::vector<uint8_t> rgb(3 * 2 * 2 * 2 * 3);
  entries_to_rgb(entries, 3, 2, 2, colours, 0xFF00FF, rgb.data());
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 6; x++) {
      uint8_t e = entries[(y / 2) * 3 + x / 2];
      uint32_t want = e == level_marker ? 0xFF00FF : colours[e];
      size_t i = static_cast<size_t>(y * 6 + x);
      EXPECT_EQ(xrgb[i], want);
      EXPECT_EQ(rgb[3 * i], want >> 16 & 0xFF);
      EXPECT_EQ(rgb[3 * i + 1], want >> 8 & 0xFF);
      EXPECT_EQ(rgb[3 * i + 2], want & 0xFF);
    }
}
