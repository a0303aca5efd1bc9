// Plane maps: Enigma streams that use every kind of run decode to exactly
// their words, with the games' starting tile word; bad streams are
// refused; a map draws each cell's tile on its own line, flipped.
#include "art/map.h"
#include "art/render.h"
#include "map_fixture.h"

#include <gtest/gtest.h>

namespace {

// A map of every kind of run: incremental, literal, repeats, counts up
// and down, and words of their own, with every flag.
std::vector<uint16_t> every_kind_of_run(uint16_t incremental,
                                        uint16_t literal) {
  std::vector<uint16_t> words;
  for (int i = 0; i < 5; i++)
    words.push_back(static_cast<uint16_t>(incremental + i));
  for (int i = 0; i < 3; i++)
    words.push_back(literal);
  for (int i = 0; i < 4; i++)
    words.push_back(0xA123); // priority, line 1, flipped across
  for (int i = 0; i < 6; i++)
    words.push_back(static_cast<uint16_t>(0x4200 + i)); // line 2
  for (int i = 0; i < 3; i++)
    words.push_back(static_cast<uint16_t>(0x7050 - i)); // line 3, upside down
  for (uint16_t w : {0x0001, 0x9802, 0x2003, 0x6004})
    words.push_back(w);
  words.push_back(static_cast<uint16_t>(incremental + 5)); // goes on
  for (int i = 0; i < 40; i++) // longer than one run
    words.push_back(literal);
  return words;
}

} // namespace

TEST(enigma, every_kind_of_run_decodes_exactly) {
  std::vector<uint16_t> words = every_kind_of_run(0x0010, 0x0100);
  enigma_kinds kinds;
  std::string stream = enigma_encode(words, 11, 0x1F, 0x0010, 0x0100, kinds);
  for (int t : {0, 1, 4, 5, 6, 7})
    EXPECT_GT(kinds.runs[t], 0) << "type " << t;
  map_words out;
  std::string error;
  ASSERT_TRUE(decode_enigma(stream, 0, out, error)) << error;
  EXPECT_EQ(out, words);
  // Fewer flag bits and tile bits: what the mask leaves out is 0.
  std::vector<uint16_t> plain = {0x0005, 0x0007, 0x0007, 0x0009,
                                 0x000A, 0x000B, 0x0002};
  stream = enigma_encode(plain, 5, 0x00, 0x0100, 0x0200, kinds);
  ASSERT_TRUE(decode_enigma(stream, 0, out, error)) << error;
  EXPECT_EQ(out, plain);
}

TEST(enigma, the_starting_tile_word_is_added_as_the_games_decoder_adds_it) {
  const uint16_t base = 0x2300; // line 1, tile 0x300
  // Incremental and literal words have it added.
  std::vector<uint16_t> words = {0x0010, 0x0011, 0x0100, 0x0100, 0x0012};
  enigma_kinds kinds;
  std::string stream = enigma_encode(words, 11, 0x1F, 0x0010, 0x0100, kinds);
  map_words out;
  std::string error;
  ASSERT_TRUE(decode_enigma(stream, base, out, error)) << error;
  for (size_t i = 0; i < words.size(); i++)
    EXPECT_EQ(out[i], with_tile_base(words[i], base, false)) << i;
  // An inline value: its flags ORed in, its line and tile added.
  words = {0xA123, 0x9802, 0x6004, 0x4000};
  stream = enigma_encode(words, 11, 0x1F, 0x0FFF, 0x0FFE, kinds);
  ASSERT_TRUE(decode_enigma(stream, base, out, error)) << error;
  ASSERT_EQ(out.size(), words.size());
  for (size_t i = 0; i < words.size(); i++)
    EXPECT_EQ(out[i], with_tile_base(words[i], base, true)) << i;
  EXPECT_EQ(out[0], 0xC423); // priority and flip; line 1 + 1; tile 0x323
}

TEST(enigma, bad_streams_are_refused_with_nothing_decoded) {
  enigma_kinds kinds;
  std::string good = enigma_encode(every_kind_of_run(0x10, 0x100), 11, 0x1F,
                                   0x10, 0x100, kinds);
  std::string many = enigma_past_the_limit(good);
  std::string no_tile_bits = good, too_many_bits = good;
  no_tile_bits[0] = 0;
  too_many_bits[0] = 17;
  struct {
    const char *name;
    std::string bytes, why;
  } cases[] = {
      {"no header", "\x0b\x1f", "the Enigma map has no header"},
      {"0 bits", no_tile_bits,
       "the Enigma map's inline tiles are 0 bits: 1 to 16 expected"},
      {"17 bits", too_many_bits,
       "the Enigma map's inline tiles are 17 bits: 1 to 16 expected"},
      {"cut short", good.substr(0, good.size() - 2),
       "the Enigma map ends before its end code"},
      {"too many words", many, "the Enigma map holds more than 65,536 words"},
  };
  for (const auto &c : cases) {
    map_words out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(decode_enigma(c.bytes, 0, out, error)) << c.name;
    EXPECT_EQ(error, c.why) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  map_words out;
  std::string error;
  EXPECT_FALSE(read_raw_map(std::string(3, '\0'), 0, out, error));
  EXPECT_EQ(error, "a raw map holds whole 2-byte words, this file has 3 bytes");
}

TEST(plane_map, each_cell_is_its_tile_on_its_line_flipped) {
  // Tile 0: index (x + y) % 16; tile 1: all index 5.
  std::string tiles(64, '\0');
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x += 2)
      tiles[static_cast<size_t>(y * 4 + x / 2)] =
          static_cast<char>((x + y) % 16 << 4 | (x + 1 + y) % 16);
  for (int i = 32; i < 64; i++)
    tiles[static_cast<size_t>(i)] = 0x55;
  tile_art art;
  std::string error;
  ASSERT_TRUE(tiles_of_bytes(tiles, art, error));
  uint8_t colours[64][3];
  for (int e = 0; e < 64; e++)
    colours[e][0] = colours[e][1] = colours[e][2] = static_cast<uint8_t>(e);
  // Three cells a row: tile 0 on line 1, tile 0 on line 2 flipped both
  // ways, the art's tile 1 written as 0x101 (the art at 0x100), and one
  // that names a tile outside the art; then a row cut short.
  map_words map = {0x2000, 0x5800, 0x0101, 0x0123};
  map_view view;
  view.columns = 3;
  int w, h;
  map_size(map, view, w, h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 16);
  std::vector<uint8_t> rgb;
  view.art_at = 0;
  render_map_region(art, map, view, colours, 0, 0, w, h, rgb);
  auto shown = [&](int x, int y) { return rgb[3 * (y * w + x)]; };
  EXPECT_EQ(shown(3, 2), 16 + 5);      // line 1, index 5
  EXPECT_EQ(shown(8 + 0, 0), 32 + 14); // flipped: index of (7, 7)
  EXPECT_EQ(shown(16, 0), 255);        // tile 0x101 with the art at 0
  EXPECT_EQ(shown(0, 8), 255);         // 0x123: outside the art
  EXPECT_EQ(shown(8, 8), 0);           // past the map's end: entry 0
  EXPECT_EQ(cells_outside_art(art, map, view), 2u);
  // With the art at 0x100 in video memory, 0x101 is its tile 1.
  map = {0x2100, 0x5900, 0x0101, 0x0123};
  view.art_at = 0x100;
  render_map_region(art, map, view, colours, 0, 0, w, h, rgb);
  EXPECT_EQ(shown(16, 0), 5);
  EXPECT_EQ(map_entry_at(art, map, view, 3, 2), 21);
  EXPECT_EQ(map_entry_at(art, map, view, 8, 0), 46);
  EXPECT_EQ(map_entry_at(art, map, view, 0, 8), -1);  // outside the art
  EXPECT_EQ(map_entry_at(art, map, view, 8, 8), -1);  // past the map
  EXPECT_EQ(map_entry_at(art, map, view, 24, 0), -1); // off the drawing
  // Zoomed, the same cells.
  view.zoom = 3;
  EXPECT_EQ(map_entry_at(art, map, view, 9 + 2, 6), 21);
}

TEST(plane_map, cells_outside_the_art_show_the_marker_or_the_backdrop) {
  // One tile of index 3; a PNG-like tile of entries whose pixels past 63
  // show the marker whatever the choice.
  tile_art art;
  std::string error;
  ASSERT_TRUE(tiles_of_bytes(std::string(32, '\x33'), art, error));
  tile_art entries;
  entries.tiles = 1;
  entries.entries = true;
  entries.pixels.assign(64, no_entry);
  uint8_t colours[64][3];
  for (int e = 0; e < 64; e++) {
    colours[e][0] = static_cast<uint8_t>(e);
    colours[e][1] = static_cast<uint8_t>(e + 1);
    colours[e][2] = static_cast<uint8_t>(e + 2);
  }
  // Tile 0 on line 2, then tile 7, which the art does not have, on line 2.
  map_words map = {0x4000, 0x4007};
  struct {
    const char *name;
    outside_cells outside;
    int shown, picked; // the outside cell's red, and the entry a press picks
  } cases[] = {
      {"marker", outside_cells::marker, marker_colour[0], -1},
      {"backdrop", outside_cells::backdrop, map_backdrop_entry,
       map_backdrop_entry},
  };
  for (const auto &c : cases) {
    map_view view;
    view.columns = 2;
    view.outside = c.outside;
    view.transparent = true; // no checkerboard where no tile is drawn
    std::vector<uint8_t> rgb;
    render_map_region(art, map, view, colours, 0, 0, 16, 8, rgb);
    EXPECT_EQ(rgb[3 * 3], 32 + 3) << c.name; // the art's tile on line 2
    for (int x = 8; x < 16; x++)
      for (int y = 0; y < 8; y++) {
        const uint8_t *p = &rgb[3 * (y * 16 + x)];
        ASSERT_EQ(p[0], c.shown) << c.name << " at " << x << ", " << y;
        ASSERT_EQ(p[1], c.outside == outside_cells::marker ? marker_colour[1]
                                                           : c.shown + 1)
            << c.name;
      }
    EXPECT_EQ(map_entry_at(art, map, view, 9, 1), c.picked) << c.name;
    EXPECT_EQ(map_entry_at(art, map, view, 1, 1), 32 + 3) << c.name;
    // The warning counts the same cells either way.
    EXPECT_EQ(cells_outside_art(art, map, view), 1u) << c.name;
    // A pixel past entry 63 inside the art is no backdrop.
    render_map_region(entries, {0x0000}, view, colours, 0, 0, 8, 8, rgb);
    EXPECT_EQ(rgb[0], marker_colour[0]) << c.name;
    EXPECT_EQ(map_entry_at(entries, {0x0000}, view, 0, 0), -1) << c.name;
  }
}
