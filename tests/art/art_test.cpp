// The console's art without a display: raw tiles, Nemesis and Kosinski
// archives made by the test-only encoders, indexed PNGs, the reasons bad
// input is refused, and the drawing under both level tables and all three
// modes.
#include "art/art.h"
#include "art/render.h"
#include "art_fixture.h"
#include "formats/format.h"
#include "palette/levels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tiles whose bytes differ, with runs of one index as art has.
std::string sample_tiles(size_t tiles) {
  // Each row is seven pixels of one index and a last pixel of its own. Tile 1, row 1 has left = (7
  // + 1) % 16 = 8, and its last byte is i = 39, so right = 195 % 16 = 3: the row is $88 $88 $88
  // $83. Where (tile + row) % 3 is 0 the run is of index 0.
  std::string t;
  for (size_t i = 0; i < tiles * 32; i++) {
    size_t tile = i / 32, row = i % 32 / 4;
    uint8_t left =
        static_cast<uint8_t>((tile + row) % 3 == 0 ? 0 : (tile * 7 + row) % 16);
    uint8_t right = static_cast<uint8_t>(i % 4 == 3 ? (i * 5) % 16 : left);
    // Two pixels a byte, the left one in the high four bits, the order that tiles_of_bytes and
    // read_art unpack.
    t += static_cast<char>(left << 4 | right);
  }
  return t;
}

// Runs a decoder and returns its tiles, or "FAILED: " and the reason, so that comparing the result
// with the expected tiles shows in the failure message why decoding failed. The reason alone goes
// to *error when the caller passes one.
std::string decoded(bool (*decode)(const std::string &, std::string &,
                                   std::string &),
                    const std::string &bytes, std::string *error = nullptr) {
  std::string tiles, why;
  if (!decode(bytes, tiles, why)) {
    if (error)
      *error = why;
    return "FAILED: " + why;
  }
  return tiles;
}

} // namespace

// Encodes known tiles and decodes them back. Three tile counts, with and without xor mode and with
// both values of the encoder's table flag, make 12 archives; the message names the one that fails.
TEST(art_formats, nemesis_archives_decode_exactly) {
  for (size_t count : {1, 3, 64}) {
    std::string tiles = sample_tiles(count);
    for (bool xor_mode : {false, true})
      for (bool table : {false, true})
        EXPECT_EQ(
            decoded(decode_nemesis, nemesis_encode(tiles, xor_mode, table)),
            tiles)
            << count << " tiles, xor " << xor_mode << ", table " << table;
  }
  // All of one index: eight-pixel codes only.
  std::string blank(32 * 4, '\0');
  // 128 zero bytes are 256 pixels, which is 32 runs of eight.
  EXPECT_EQ(decoded(decode_nemesis, nemesis_encode(blank, false, true)), blank);
  // Every byte of every row different, so that a row written out of order
  // (two of its bytes swapped) shows.
  std::string distinct;
  // Neighbouring bytes of a row are $25 apart, so any two of the four differ by $25, $4A or $6F,
  // none of which is 0 modulo 256. Row 0 is $00 $25 $4A $6F, and row 1 starts at $94 + $11 = $A5.
  for (size_t i = 0; i < 32 * 3; i++)
    distinct += static_cast<char>((i * 0x25 + i / 4 * 0x11) & 0xFF);
  // Checks the test's own data first: if two bytes of a row were equal, swapping them would change
  // nothing and the comparison below could pass on a wrong order.
  for (size_t row = 0; row < distinct.size(); row += 4)
    for (size_t a = 0; a < 4; a++)
      for (size_t b = a + 1; b < 4; b++)
        ASSERT_NE(distinct[row + a], distinct[row + b]) << row;
  for (bool xor_mode : {false, true})
    for (bool table : {false, true})
      EXPECT_EQ(
          decoded(decode_nemesis, nemesis_encode(distinct, xor_mode, table)),
          distinct)
          << "xor " << xor_mode << ", table " << table;
}

TEST(art_formats, bad_nemesis_archives_are_refused) {
  std::string tiles = sample_tiles(2);
  std::string good = nemesis_encode(tiles, false, true);
  // The first $FF is taken as the end of the code table. The "a table only" case keeps the bytes
  // up to and including it, so no code follows.
  size_t table_end = good.find('\xFF');
  struct {
    const char *name;
    // Byte strings that hold zeros are built with their length, because a string made from the
    // literal alone would stop at its first zero byte.
    std::string bytes, why;
  } cases[] = {
      {"empty", "", "the Nemesis archive has no header"},
      {"no tiles", std::string("\x00\x00\xFF", 3),
       "the Nemesis archive holds no tiles"},
      {"a table without an end", std::string("\x00\x01\x80\x02\x00", 5),
       "the Nemesis code table has no end"},
      {"a code length of 0", std::string("\x00\x01\x80\x00\x00\xFF", 6),
       "the Nemesis code table is bad"},
      {"a code length of 9", std::string("\x00\x01\x80\x09\x00\xFF", 6),
       "the Nemesis code table is bad"},
      // Only "00" is a code: "10..." is not, nor the escape.
      {"a code the table lacks", std::string("\x00\x01\x80\x02\x00\xFF\x80", 7),
       "a Nemesis code the table does not have"},
      {"a stream cut short", good.substr(0, good.size() - 3),
       "the stream ends before its tiles"},
      {"a table only", good.substr(0, table_end + 1),
       "the stream ends before its tiles"},
  };
  for (const auto &c : cases) {
    // The output starts filled so that the check for an empty one proves the decoder clears it on
    // failure, and not merely that nothing was written.
    std::string error, tiles_out = "left over";
    EXPECT_FALSE(decode_nemesis(c.bytes, tiles_out, error)) << c.name;
    EXPECT_EQ(error, c.why) << c.name;
    EXPECT_TRUE(tiles_out.empty()) << c.name; // nothing half-decoded
  }
}

TEST(art_formats, kosinski_archives_decode_exactly_with_every_copy) {
  // Repeats near and far, a long run: each kind of copy is used.
  std::string data = sample_tiles(8);
  // Both substr calls read data before anything is appended. The 100 bytes land at 256 and repeat
  // those at 40, 216 back; the first tile lands at 656, so its original is 656 back, and the 300
  // equal bytes are the long run.
  data += data.substr(40, 100) + std::string(300, '\x11') + data.substr(0, 32) +
          sample_tiles(1);
  // 256 + 100 + 300 + 32 + 32 = 720 bytes, or 22 and a half tiles; the cut leaves 704 bytes, 22
  // whole tiles.
  data.resize(data.size() / 32 * 32);
  kosinski_kinds kinds;
  std::string archive = kosinski_encode(data, kinds);
  // The encoder counts what it used. Without these checks the round trip could pass although one
  // kind of copy was never written, and so never decoded.
  EXPECT_GT(kinds.literals, 0);
  EXPECT_GT(kinds.short_copies, 0);
  EXPECT_GT(kinds.long_copies, 0);
  EXPECT_GT(kinds.long_third, 0);
  EXPECT_EQ(decoded(decode_kosinski, archive), data);

  struct {
    const char *name;
    std::string bytes, why;
  } cases[] = {
      {"no end marker", archive.substr(0, archive.size() - 1),
       "the Kosinski data has no end marker"},
      {"empty", "", "the Kosinski data has no end marker"},
      {"a copy from before the start",
       [] {
         // One literal puts a single byte in the output, and the copy after it reaches further
         // back than that byte.
         kosinski_writer w;
         w.literal(1);
         w.short_copy(2, 5);
         return w.end();
       }(),
       "a Kosinski copy from before the start"},
  };
  for (const auto &c : cases) {
    std::string error, tiles = "left over";
    EXPECT_FALSE(decode_kosinski(c.bytes, tiles, error)) << c.name;
    EXPECT_EQ(error, c.why) << c.name;
    EXPECT_TRUE(tiles.empty()) << c.name;
  }

  // Kosinski holds any data: a whole archive of one byte decodes to it,
  // but it is not art.
  kosinski_writer w;
  w.literal(1);
  std::string one_byte = w.end();
  EXPECT_EQ(decoded(decode_kosinski, one_byte), std::string(1, '\1'));
  tile_art art;
  std::string error;
  // decode_kosinski accepts the single byte; it is read_art that asks for whole 32-byte tiles.
  EXPECT_FALSE(read_art(art_format::kosinski, one_byte, art, error));
  EXPECT_EQ(error, "the Kosinski data is not whole tiles (1 bytes)");
}

TEST(art_formats, raw_and_png_art_and_their_refusals) {
  tile_art art;
  std::string error;
  // $12 $34 unpack to pixels 1, 2, 3, 4, high four bits first, so pixels[0] is 1 and pixels[3] is
  // 4. The other 30 bytes fill up the one tile.
  ASSERT_TRUE(read_art(art_format::raw,
                       std::string("\x12\x34", 2) + std::string(30, '\0'), art,
                       error))
      << error;
  EXPECT_EQ(art.tiles, 1u);
  EXPECT_EQ(art.pixels[0], 1);
  EXPECT_EQ(art.pixels[3], 4);
  EXPECT_FALSE(read_art(art_format::raw, std::string(33, '\0'), art, error));
  EXPECT_EQ(error, "raw tiles are 32 bytes each, the file has 33 bytes");
  // One tile past the limit and still a multiple of 32, so it is the size that is refused and not
  // the length. 1 MiB / 32 is the 32,768 tiles of the message.
  EXPECT_FALSE(read_art(art_format::raw, std::string(max_tile_bytes + 32, 0),
                        art, error));
  EXPECT_EQ(error, "more than 1 MiB of tiles (32,768)");

  // A 4-bit PNG of two tiles side by side: indexes of a line.
  std::vector<png_color> sixteen(16, png_color{0, 0, 0});
  // Each 16-pixel row counts 0 to 15: the left tile gets 0 to 7 and the right one 8 to 15. The
  // pixels of the art come tile after tile, 64 each, so pixels[64] is the right tile's first.
  std::vector<uint8_t> pixels(16 * 8);
  for (size_t i = 0; i < pixels.size(); i++)
    pixels[i] = static_cast<uint8_t>(i % 16);
  ASSERT_TRUE(read_art(art_format::png,
                       indexed_art_png(16, 8, 4, sixteen, pixels), art, error))
      << error;
  EXPECT_EQ(art.tiles, 2u);
  EXPECT_FALSE(art.entries);
  EXPECT_EQ(art.pixels[7], 7);      // tile 0, row 0, last pixel
  EXPECT_EQ(art.pixels[64 + 0], 8); // tile 1 starts at x = 8
  EXPECT_EQ(art.pixels[64 + 8], 8); // its second row
  // An 8-bit PNG of a larger table: entries, and a marker past 63.
  std::vector<png_color> many(100, png_color{0, 0, 0});
  // 70 and 99 are inside the PNG's table of 100 colours but past the console's last entry, 63.
  // Both become no_entry and are counted in past_63, and the art is still accepted.
  std::vector<uint8_t> big(8 * 8, 40);
  big[1] = 70;
  big[2] = 99;
  ASSERT_TRUE(read_art(art_format::png, indexed_art_png(8, 8, 8, many, big),
                       art, error))
      << error;
  EXPECT_TRUE(art.entries);
  EXPECT_EQ(art.pixels[0], 40);
  EXPECT_EQ(art.pixels[1], no_entry);
  EXPECT_EQ(art.past_63, 2u);
  EXPECT_FALSE(read_art(
      art_format::png,
      indexed_art_png(12, 8, 8, many, std::vector<uint8_t>(96)), art, error));
  EXPECT_EQ(error, "the PNG is not of whole 8 by 8 tiles (12 by 8 pixels)");
  std::string swatch;
  write_png_swatch({{1, 2, 3}}, swatch, error);
  EXPECT_TRUE(read_art(art_format::png, swatch, art, error)) << error;
  // 60 bytes hold the PNG's 8-byte signature and 25-byte header chunk whole, so the file is still
  // known as a PNG and fails as a truncated one.
  EXPECT_FALSE(read_art(art_format::png, swatch.substr(0, 60), art, error));
  EXPECT_EQ(error, "the PNG is truncated");
}

TEST(art_drawing, each_pixel_is_its_entrys_colour_in_every_table_and_mode) {
  // Two tiles: tile 0 shows indexes 0 to 15 along its rows, tile 1 index 5.
  std::string raw;
  // The pixel at x of a row gets index x + row: b = 1 in row 3 packs 5 and 6, for x = 2 and x = 3.
  for (int row = 0; row < 8; row++)
    for (int b = 0; b < 4; b++)
      raw += static_cast<char>(((2 * b + row) % 16) << 4 |
                               ((2 * b + 1 + row) % 16));
  raw += std::string(32, '\x55');
  tile_art art;
  std::string error;
  ASSERT_TRUE(tiles_of_bytes(raw, art, error));
  for (level_table table : {linear_levels, measured_levels})
    for (shade_mode mode : {shade_normal, shade_shadow, shade_highlight}) {
      uint8_t colours[64][3];
      for (int e = 0; e < 64; e++) {
        rgb c =
            word_rgb(static_cast<uint16_t>((e * 0x0246) & 0x0EEE), table, mode);
        colours[e][0] = c.red;
        colours[e][1] = c.green;
        colours[e][2] = c.blue;
      }
      art_view view;
      view.line = 2;
      view.zoom = 3;
      view.columns = 8;
      std::vector<uint8_t> rgb_out;
      int w, h;
      render_art(art, view, colours, rgb_out, w, h);
      // Eight columns of 8 pixels at zoom 3 are 192 wide. Two tiles fit in one row of tiles, so
      // the height is 24, and columns 2 to 7 stay background.
      ASSERT_EQ(w, 8 * 8 * 3);
      ASSERT_EQ(h, 8 * 3);
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
          const uint8_t *p = &rgb_out[3 * (static_cast<size_t>(y) * w + x)];
          int tile = x / 24, px = x / 3 % 8, py = y / 3;
          const uint8_t *want;
          static const uint8_t background[3] = {48, 48, 48};
          if (tile == 0)
            want = colours[32 + (px + py) % 16];
          else if (tile == 1)
            want = colours[32 + 5];
          else
            want = background;
          ASSERT_EQ(std::vector<uint8_t>(p, p + 3),
                    std::vector<uint8_t>(want, want + 3))
              << "table " << table << " mode " << mode << " at " << x << ","
              << y;
        }
      EXPECT_EQ(art_entry_at(art, view, 3 * 3, 0), 32 + 3);
      EXPECT_EQ(art_entry_at(art, view, 24 + 1, 23), 32 + 5);
      EXPECT_EQ(art_entry_at(art, view, 48, 0), -1); // no tile there
      EXPECT_EQ(art_entry_at(art, view, w, 0), -1);
    }
}

TEST(art_drawing, index_zero_shows_a_checkerboard_when_asked) {
  tile_art art;
  std::string error;
  ASSERT_TRUE(tiles_of_bytes(std::string(32, '\x01'), art, error)); // 0,1,0,1
  uint8_t colours[64][3] = {};
  colours[1][0] = 200;
  art_view view;
  view.zoom = 8;
  view.transparent = true;
  std::vector<uint8_t> out;
  int w, h;
  render_art(art, view, colours, out, w, h);
  // Captures by reference, so after the second render_art it reads the new pixels.
  auto at = [&](int x, int y) {
    return std::vector<uint8_t>(&out[3 * (static_cast<size_t>(y) * w + x)],
                                &out[3 * (static_cast<size_t>(y) * w + x)] + 3);
  };
  // All three points lie in the first tile pixel, which zoom 8 draws 8 by 8, so the squares of the
  // checkerboard are 4 drawn pixels wide here, smaller than a tile pixel.
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{204, 204, 204}));
  EXPECT_EQ(at(4, 0), (std::vector<uint8_t>{153, 153, 153}));
  EXPECT_EQ(at(4, 4), (std::vector<uint8_t>{204, 204, 204}));
  EXPECT_EQ(at(8, 0), (std::vector<uint8_t>{200, 0, 0})); // index 1
  view.transparent = false;
  render_art(art, view, colours, out, w, h);
  // With transparent off, index 0 is drawn in the colour of entry 0, which the zeroed table makes
  // black.
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(art_drawing, a_region_is_the_same_pixels_as_the_whole_drawing) {
  std::string raw;
  for (int i = 0; i < 32 * 40; i++)
    raw += static_cast<char>((i * 37) % 256);
  tile_art art;
  std::string error;
  ASSERT_TRUE(tiles_of_bytes(raw, art, error));
  uint8_t colours[64][3];
  // At most 63 * 4 + 2 = 254, so no value wraps and no two entries share a colour.
  for (int e = 0; e < 64; e++)
    for (int k = 0; k < 3; k++)
      colours[e][k] = static_cast<uint8_t>(e * 4 + k);
  for (int zoom : {1, 3})
    for (bool transparent : {false, true}) {
      art_view view;
      view.zoom = zoom;
      view.columns = 8;
      view.line = 3;
      view.transparent = transparent;
      std::vector<uint8_t> whole, part;
      int w, h;
      render_art(art, view, colours, whole, w, h);
      // At zoom 3 the corner (13, 7) falls inside a tile and inside an enlarged pixel, and the
      // region ends 7 short of the right edge and 2 short of the bottom. With transparent on, the
      // checkerboard must also follow the whole drawing's corner and not the region's, or the rows
      // differ.
      const int left = 13, top = 7, pw = w - 20, ph = h - 9;
      render_art_region(art, view, colours, left, top, pw, ph, part);
      for (int y = 0; y < ph; y++)
        ASSERT_EQ(0, std::memcmp(
                         &part[3 * static_cast<size_t>(y) * pw],
                         &whole[3 * (static_cast<size_t>(y + top) * w + left)],
                         3 * static_cast<size_t>(pw)))
            << "zoom " << zoom << " row " << y;
    }
}
