// level-palette quantise, run for real: pictures whose best answer is
// known come back as it, the indexed PNG read back with libpng, the tiles
// and map drawn back by render, --keep, and what it refuses.
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "formats/png_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Step k of a channel, 0 to 7, as the 8-bit value it is drawn at. A colour word holds each channel
// as an even digit, 0 to E, so step 3 goes to level_value as 6. Pictures built from these values
// have an exact answer under the same table.
uint8_t shown(int k, level_table table = linear_levels) {
  return level_value(static_cast<uint8_t>(2 * k), shade_normal, table);
}

// Four tiles side by side, tile t in 15 legal colours of its own (pixel i
// colour i % 15), as an RGB PNG; and the words of each tile's colours.
std::vector<uint8_t> four_tiles(std::vector<std::array<uint16_t, 15>> &words,
                                level_table table = linear_levels) {
  // 32 by 8 pixels of three bytes, 768 in all, row by row.
  std::vector<uint8_t> rgb(32 * 8 * 3);
  words.assign(4, {});
  for (int t = 0; t < 4; t++)
    for (int i = 0; i < 64; i++) {
      // 64 pixels over 15 colours: each colour is met at least four times, and each time its word
      // is stored again with the same value.
      const int c = i % 15;
      // Red and green steps each split into halves, 0 to 3 and 4 to 7, and each tile gets its own
      // pair of halves, so no two tiles share a colour. Within a tile c % 4 and c / 4 together
      // differ for each c, which keeps its 15 colours distinct. Tile 3, colour 14: red 2 + 4 = 6,
      // green 3 + 4 = 7, blue 17 % 8 = 1.
      const uint8_t r = shown(c % 4 + 4 * (t % 2), table),
                    g = shown(c / 4 + 4 * (t / 2), table),
                    b = shown((c + t) % 8, table);
      // The tiles sit side by side, so a tile's rows are 32 pixels apart: pixel 9 of tile 2 is at
      // 1 * 32 + 16 + 1 = 49, byte 147.
      uint8_t *p = &rgb[3 * static_cast<size_t>((i / 8) * 32 + t * 8 + i % 8)];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      words[static_cast<size_t>(t)][static_cast<size_t>(c)] =
          nearest_word({r, g, b}, table);
    }
  return rgb;
}

// The pixels must be width * height * 3 bytes, rows from the top with no padding between them.
std::vector<uint8_t> rgb_png(int width, int height,
                             const std::vector<uint8_t> &rgb) {
  test_png image;
  image.width = width;
  image.height = height;
  image.type = PNG_COLOR_TYPE_RGB;
  return as_bytes(write_test_png(image, rgb));
}

// A line has 15 entries besides its transparent entry 0, and each tile needs 15 colours no other
// tile has. The only exact answer is therefore one tile to a line with all four lines full, and
// the error must be 0.00.
TEST(quantise, legal_tiles_come_back_exact_and_draw_back_through_render) {
  temp_folder dir;
  std::vector<std::array<uint16_t, 15>> words;
  std::vector<uint8_t> picture = four_tiles(words);
  write_bytes(dir.file("in.png"), rgb_png(32, 8, picture));
  run_result r = run({"quantise", dir.file("in.png"), dir.file("out.png"),
                      "--palette", dir.file("pal.bin"), "--tiles",
                      dir.file("tiles.bin"), "--map", dir.file("map.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, dir.file("in.png") +
                       ": 32 x 8, 4 tiles (4 unique), lines 0 to 3, error "
                       "0.00\n");
  // The PNG: index line x 16 + entry, the table the palette's colours.
  indexed_png png = read_indexed_png(file_text(dir.file("out.png")));
  ASSERT_EQ(png.type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.width, 32);
  // Index line x 16 + entry goes up to 63; the loop below looks up both the table and the palette
  // file with it, so their sizes are asserted first.
  ASSERT_EQ(png.colours, 64);
  std::vector<uint8_t> palette = read_bytes(dir.file("pal.bin"));
  ASSERT_EQ(palette.size(), 128u);
  for (size_t i = 0; i < png.indexes.size(); i++) {
    const int e = png.indexes[i];
    EXPECT_NE(e % 16, 0);
    // Palette words are stored high byte first: index 17 is bytes 34 and 35.
    const uint16_t w =
        static_cast<uint16_t>(palette[2 * static_cast<size_t>(e)] << 8 |
                              palette[2 * static_cast<size_t>(e) + 1]);
    {
      // Ties three things together for each pixel: the PNG's table shows the colour of the word in
      // the palette file, and that colour is the one in the source picture.
      rgb c = word_rgb(w, linear_levels);
      const png_color &t = png.table[static_cast<size_t>(e)];
      EXPECT_EQ(t.red, c.red);
      EXPECT_EQ(t.green, c.green);
      EXPECT_EQ(t.blue, c.blue);
      EXPECT_EQ(c.red, picture[3 * i]) << i;
      EXPECT_EQ(c.green, picture[3 * i + 1]) << i;
      EXPECT_EQ(c.blue, picture[3 * i + 2]) << i;
    }
  }
  // Each tile on a line of its own.
  std::vector<uint8_t> map = read_bytes(dir.file("map.bin"));
  // Four map words of two bytes.
  ASSERT_EQ(map.size(), 8u);
  std::set<int> lines;
  for (size_t t = 0; t < 4; t++)
    lines.insert(map[2 * t] >> 5 & 3);
  EXPECT_EQ(lines.size(), 4u);
  // A tile is 64 pixels of 4 bits, 32 bytes.
  EXPECT_EQ(read_bytes(dir.file("tiles.bin")).size(), 4u * 32);
  // render draws the tiles with the map and palette back into the picture.
  r = run({"render", dir.file("tiles.bin"), dir.file("pal.bin"),
           dir.file("back.png"), "--map", dir.file("map.bin"), "--map-width",
           "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  unsigned w = 0, h = 0;
  EXPECT_EQ(png_pixels(dir.file("back.png"), w, h), picture);
}

// The picture is made of measured values, so both halves of the work must use that table: error
// 0.00 tells that the words were chosen by it, and the pixels read back tell that the PNG's colour
// table was filled from it.
TEST(quantise, measured_levels_choose_and_show_at_the_measured_table) {
  temp_folder dir;
  std::vector<std::array<uint16_t, 15>> words;
  std::vector<uint8_t> picture = four_tiles(words, measured_levels);
  write_bytes(dir.file("in.png"), rgb_png(32, 8, picture));
  run_result r = run({"quantise", dir.file("in.png"), dir.file("out.png"),
                      "--levels", "measured"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("error 0.00\n"), std::string::npos) << r.out;
  unsigned w = 0, h = 0;
  // (index 0 is transparent in the table; no pixel uses it)
  EXPECT_EQ(png_pixels(dir.file("out.png"), w, h), picture);
}

TEST(quantise, a_kept_line_stays_and_draws_the_tiles_it_shows) {
  temp_folder dir;
  std::vector<std::array<uint16_t, 15>> words;
  write_bytes(dir.file("in.png"), rgb_png(32, 8, four_tiles(words)));
  // A character palette (32 bytes, line 0) of tile 2's colours.
  std::vector<uint8_t> keep = {0x0A, 0xAA};
  for (uint16_t w : words[2]) {
    keep.push_back(static_cast<uint8_t>(w >> 8));
    keep.push_back(static_cast<uint8_t>(w & 0xFF));
  }
  write_bytes(dir.file("sonic.bin"), keep);
  run_result r = run({"quantise", dir.file("in.png"), dir.file("out.png"),
                      "--keep", dir.file("sonic.bin"), "--palette",
                      dir.file("pal.bin"), "--map", dir.file("map.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Still exact: tile 2 finds its colours on the kept line, and the other three tiles have three
  // free lines to fill.
  EXPECT_NE(r.out.find("error 0.00"), std::string::npos) << r.out;
  std::vector<uint8_t> palette = read_bytes(dir.file("pal.bin"));
  EXPECT_EQ(std::vector<uint8_t>(palette.begin(), palette.begin() + 32), keep);
  std::vector<uint8_t> map = read_bytes(dir.file("map.bin"));
  // Byte 4 is the high byte of the third map word, tile 2's.
  EXPECT_EQ(map[4] >> 5 & 3, 0) << "tile 2 on the kept line";
  for (size_t t : {0u, 1u, 3u})
    EXPECT_NE(map[2 * t] >> 5 & 3, 0);
  // A level palette (96 bytes) kept over lines 1 to 3 leaves nothing to
  // choose there: refused, nothing written.
  write_bytes(dir.file("level.bin"), std::vector<uint8_t>(96, 0));
  r = run({"quantise", dir.file("in.png"), dir.file("none.png"), "--lines",
           "1-3", "--keep", dir.file("level.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("level.bin") +
                       ": no line is left to choose: the kept palette fills "
                       "every chosen line\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.png")));
}

TEST(quantise, lines_transparency_padding_and_standard_input) {
  temp_folder dir;
  // 10 by 9 pixels of RGBA: the left column transparent, the rest red.
  std::vector<uint8_t> rgba;
  // 252 is $FC, so this red is the #FC0000 named as transparent further down. The transparent
  // column has the same red under its zero alpha.
  for (int i = 0; i < 90; i++)
    rgba.insert(rgba.end(),
                {252, 0, 0, static_cast<uint8_t>(i % 10 ? 255 : 0)});
  test_png image;
  image.width = 10;
  image.height = 9;
  image.type = PNG_COLOR_TYPE_RGB_ALPHA;
  std::string png = write_test_png(image, rgba);
  run_result r =
      run({"quantise", "-", dir.file("out.png"), "--lines", "2", "--tiles",
           dir.file("tiles.bin"), "--map", dir.file("map.bin")},
          png);
  ASSERT_EQ(r.status, 0) << r.err;
  // Each side is rounded up to a multiple of 8, 10 and 9 both to 16, which makes 2 by 2 tiles; the
  // report on standard output still gives the picture's own size.
  EXPECT_EQ(r.err, "level-palette: standard input: warning: padded to 16 x "
                   "16 pixels with transparent pixels, to whole 8 by 8 "
                   "tiles\n");
  EXPECT_EQ(r.out, "standard input: 10 x 9, 4 tiles (4 unique), lines 2 to "
                   "2, error 0.00\n");
  indexed_png out = read_indexed_png(file_text(dir.file("out.png")));
  ASSERT_EQ(out.width, 16);
  ASSERT_EQ(out.alpha.size(), 49u);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      const int e = out.indexes[static_cast<size_t>(y * 16 + x)];
      EXPECT_EQ(e / 16, 2);
      // Entry 0 is for column 0 and the padding alone; each red pixel must have another entry.
      EXPECT_EQ(e % 16 == 0, x == 0 || x >= 10 || y >= 9) << x << "," << y;
    }
  // A colour as transparency; with none, index 0 is a colour.
  r = run({"quantise", "-", dir.file("key.png"), "--transparent", "#FC0000"},
          png);
  ASSERT_EQ(r.status, 0) << r.err;
  out = read_indexed_png(file_text(dir.file("key.png")));
  // The red matches the key, the left column has the same red, and the padding is transparent as
  // well, so no pixel is left to need a colour.
  for (uint8_t e : out.indexes)
    EXPECT_EQ(e % 16, 0);
  r = run({"quantise", "-", dir.file("none.png"), "--transparent", "none",
           "--colours", "16"},
          png);
  ASSERT_EQ(r.status, 0) << r.err;
  out = read_indexed_png(file_text(dir.file("none.png")));
  EXPECT_TRUE(out.alpha.empty());
}

TEST(quantise, bad_input_is_refused_with_its_reason_and_nothing_written) {
  temp_folder dir;
  std::vector<std::array<uint16_t, 15>> words;
  std::vector<uint8_t> good = rgb_png(32, 8, four_tiles(words));
  write_bytes(dir.file("in.png"), good);
  write_bytes(dir.file("text.png"), as_bytes("not a picture at all\n"));
  // 60 bytes go past the signature, so the file is recognised as a PNG and refused for being cut
  // short, not for being something else.
  write_bytes(dir.file("cut.png"),
              std::vector<uint8_t>(good.begin(), good.begin() + 60));
  test_png wide;
  // One pixel over the limit of 4096, in width alone.
  wide.width = 4097;
  wide.height = 2;
  wide.type = PNG_COLOR_TYPE_GRAY;
  write_bytes(dir.file("wide.png"),
              as_bytes(write_test_png(wide, std::vector<uint8_t>(8194, 0))));
  const std::string in = dir.file("in.png");
  // Follows the reason where the arguments themselves are wrong, status 2; input that cannot be
  // used gives status 1 and the reason alone.
  const std::string usage = "usage: level-palette quantise [OPTIONS] IN.png "
                            "OUT.png\nRun 'level-palette quantise --help' for "
                            "its options.\n";
  // The first argument is the input and the rest are options, which the loop puts after OUT.png.
  struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{dir.file("text.png")},
       1,
       "level-palette: " + dir.file("text.png") + ": not a PNG\n"},
      {{dir.file("cut.png")},
       1,
       "level-palette: " + dir.file("cut.png") + ": the PNG is truncated\n"},
      {{dir.file("wide.png")},
       1,
       "level-palette: " + dir.file("wide.png") +
           ": the PNG is 4097 by 2 pixels: more than 4096 a side\n"},
      {{dir.file("missing.png")},
       1,
       "level-palette: " + dir.file("missing.png") +
           ": No such file or directory\n"},
      {{in, "--lines", "0-4"},
       2,
       "level-palette: --lines is A-B, palette lines 0 to 3 with A <= B, as "
       "in 1-3\n" +
           usage},
      {{in, "--lines", "3-1"},
       2,
       "level-palette: --lines is A-B, palette lines 0 to 3 with A <= B, as "
       "in 1-3\n" +
           usage},
      {{in, "--colours", "16"},
       2,
       "level-palette: --colours 16 needs --transparent none: index 0 is "
       "left for transparent pixels\n" +
           usage},
      {{in, "--colours", "0"},
       2,
       "level-palette: --colours is 1 to 15, or 16 with --transparent "
       "none\n" +
           usage},
      {{in, "--dither", "floyd"},
       2,
       "level-palette: --dither is none, ordered or checker\n" + usage},
      {{in, "--transparent", "#FFF"},
       2,
       "level-palette: --transparent is auto, none or #RRGGBB\n" + usage},
      {{in, "--palette", dir.file("out.png")},
       2,
       "level-palette: '" + dir.file("out.png") +
           "' is named for two outputs\n" + usage},
      {{in, "--map", in},
       1,
       "level-palette: " + in +
           ": is an input; level-palette never writes over it\n"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = {"quantise", c.args[0],
                                     dir.file("out.png")};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    run_result r = run(args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    // The cases share one folder and one output name, so a file left by any case would fail the
    // later ones too.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
  }
}

TEST(quantise, a_map_names_at_most_2048_tiles) {
  temp_folder dir;
  // 48 by 46 tiles of noise: every tile its own.
  const int w = 384, h = 368;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run. The top byte is
  // used because the low bits of such a generator repeat after a short period.
  uint32_t state = 12345;
  for (uint8_t &v : rgb) {
    state = state * 1103515245u + 12345u;
    v = static_cast<uint8_t>(state >> 24);
  }
  write_bytes(dir.file("noise.png"), rgb_png(w, h, rgb));
  run_result r = run({"quantise", dir.file("noise.png"), dir.file("out.png"),
                      "--map", dir.file("map.bin")});
  EXPECT_EQ(r.status, 1);
  // Only the text around the number is compared, since the count of unique tiles depends on how
  // the noise is quantised.
  EXPECT_EQ(r.err.rfind("level-palette: " + dir.file("map.bin") +
                            ": the picture needs ",
                        0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find(" tiles; a map's words name at most 2,048\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
  // Without the map, the rest is written.
  r = run({"quantise", dir.file("noise.png"), dir.file("out.png"), "--tiles",
           dir.file("tiles.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_bytes(dir.file("tiles.bin")).size() % 32, 0u);
  // More than 2,048 tiles are written here, so the limit belongs to the map and not to the tiles
  // file.
  EXPECT_GT(read_bytes(dir.file("tiles.bin")).size(), 2048u * 32);
}

} // namespace
