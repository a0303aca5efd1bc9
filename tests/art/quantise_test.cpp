// The reducer of true-colour pictures: pictures built here whose best
// answer is known come back as that answer; PNGs in and out; the tiles
// and map draw the picture back; the measure is CIEDE2000's.
#include "art/perceptual.h"
#include "art/quantise.h"
#include "art/render.h"
#include "formats/png_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <set>

namespace {

// The display value of level index k (0 to 7) at a table.
uint8_t shown(int k, level_table table = linear_levels) {
  // The level handed to level_value is twice k, so the eight steps 0 to 7 become the even values
  // 0, 2, up to 14. A test that builds its colours here gets values a colour word can show
  // exactly, which the tests expecting an error of 0 depend on.
  return level_value(static_cast<uint8_t>(2 * k), shade_normal, table);
}

// A picture of opaque black, width by height.
rgba_picture blank(int width, int height) {
  // The width is widened to size_t before it is multiplied, and the picture is filled with zeros,
  // which is transparent black. The loop then visits only bytes 3, 7, 11 and so on, the alpha of
  // each pixel, leaving the colour at 0.
  rgba_picture p;
  p.width = width;
  p.height = height;
  p.rgba.assign(4 * static_cast<size_t>(width) * height, 0);
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    p.rgba[i] = 255;
  return p;
}

// The position is not checked against the picture, so a caller must keep x below the width and y
// below the height. An alpha of 0 still stores the colour given.
void put(rgba_picture &p, int x, int y, const uint8_t c[3],
         uint8_t alpha = 255) {
  uint8_t *at = &p.rgba[4 * (static_cast<size_t>(y) * p.width + x)];
  at[0] = c[0];
  at[1] = c[1];
  at[2] = c[2];
  at[3] = alpha;
}

// The 15 lattice colours of set n (0 to 3), different for each n: red
// level n + (i % 4), green (i / 4) % 4 + 4 * (n % 2), blue i % 3 + ... so
// that no two sets share a colour.
std::vector<std::array<uint8_t, 3>> colour_set(int n,
                                               level_table t = linear_levels) {
  // The pair of red and green keeps everything apart. Red takes i % 4, plus 4 for odd n; green
  // takes i / 4, plus 4 for n of 2 or 3. So each set owns its own quarter of the red and green
  // levels, and within a set the 15 pairs differ. Blue only adds variety. For n = 3 and i = 14 the
  // levels are red 6, green 7, blue 17 % 8 = 1.
  std::vector<std::array<uint8_t, 3>> set;
  for (int i = 0; i < 15; i++)
    set.push_back({shown(i % 4 + 4 * (n % 2), t), shown(i / 4 + 4 * (n / 2), t),
                   shown((i + n) % 8, t)});
  return set;
}

// Paints tile (tx, ty) with a set's colours, pixel i colour (i * step) %
// 15, so that every colour is used.
void paint_tile(rgba_picture &p, int tx, int ty,
                const std::vector<std::array<uint8_t, 3>> &set, int step = 1) {
  // All 15 colours are reached only if the step shares no factor with 15. Step 7 does: pixels 0,
  // 1, 2, 3 take colours 0, 7, 14, 6. A step of 3 or 5 would leave colours out and weaken the
  // tests that count on a full line.
  for (int i = 0; i < 64; i++)
    put(p, tx * 8 + i % 8, ty * 8 + i / 8,
        set[static_cast<size_t>((i * step) % 15)].data());
}

// EXPECT is used because a gtest ASSERT cannot return from a function that has a value to return.
// After a refusal the test is marked failed with the reason, and the caller still goes on with
// whatever is in q.
quantised_picture reduce(const rgba_picture &p, const quantise_settings &s) {
  quantised_picture q;
  std::string why;
  EXPECT_TRUE(quantise_picture(p, s, q, why)) << why;
  return q;
}

// True when every opaque source pixel shows its own colour.
bool shows_exactly(const rgba_picture &p, const quantised_picture &q,
                   level_table table = linear_levels) {
  std::vector<uint8_t> rgb = quantised_rgb(q, table);
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width; x++) {
      // The two pictures have different row lengths when the source was padded to whole tiles, so
      // each offset uses its own width. For a source 10 wide, row 1 starts at pixel 10 in the
      // source and at pixel 16 in the result.
      const uint8_t *s = &p.rgba[4 * (static_cast<size_t>(y) * p.width + x)];
      const uint8_t *r = &rgb[3 * (static_cast<size_t>(y) * q.width + x)];
      if (s[3] >= 128 && (s[0] != r[0] || s[1] != r[1] || s[2] != r[2]))
        return false;
    }
  return true;
}

int line_of_tile(const quantised_picture &q, int tx, int ty) {
  // Tiles are numbered row by row, and the padded width gives the tiles in a row. With a width of
  // 48, tile (2, 1) is number 1 * 6 + 2 = 8.
  return q.tile_lines[static_cast<size_t>(ty) * (q.width / 8) + tx];
}

// Each tile fills the 15 usable places of a line and shares no colour with the others, so an exact
// result is possible only if every tile gets a line to itself.
TEST(Quantise, FourTilesOfFifteenLegalColoursComeBackExactOnFourLines) {
  for (level_table table : {linear_levels, measured_levels}) {
    rgba_picture p = blank(32, 8);
    // The colours must be made with the same table as the reduction uses; with the other table
    // they need not be levels it can show, and the error could not be expected to be 0.
    for (int t = 0; t < 4; t++)
      paint_tile(p, t, 0, colour_set(t, table));
    quantise_settings s;
    s.table = table;
    quantised_picture q = reduce(p, s);
    EXPECT_EQ(q.error, 0) << table;
    EXPECT_TRUE(shows_exactly(p, q, table));
    // Only the number of distinct lines is fixed, not which tile gets which line, so the reducer
    // may order its lines freely.
    std::set<int> used;
    for (int t = 0; t < 4; t++)
      used.insert(line_of_tile(q, t, 0));
    EXPECT_EQ(used.size(), 4u);
    for (uint8_t e : q.entries)
      EXPECT_NE(e % 16, 0) << "index 0 is left for transparency";
    // A word that was chosen, rather than kept, may set no bit outside word_bits.
    for (uint16_t w : q.words)
      EXPECT_EQ(w & ~word_bits, 0);
  }
}

TEST(Quantise, TilesSharingOneLinesColoursShareALine) {
  rgba_picture p = blank(24, 8);
  paint_tile(p, 0, 0, colour_set(1));
  paint_tile(p, 1, 0, colour_set(2));
  paint_tile(p, 2, 0, colour_set(1), 7); // the same colours, elsewhere
  quantise_settings s;
  s.roles[2] = s.roles[3] = line_role::unused;
  quantised_picture q = reduce(p, s);
  EXPECT_EQ(q.error, 0);
  EXPECT_EQ(line_of_tile(q, 0, 0), line_of_tile(q, 2, 0));
  EXPECT_NE(line_of_tile(q, 0, 0), line_of_tile(q, 1, 0));
  for (int t = 0; t < 3; t++)
    EXPECT_LT(line_of_tile(q, t, 0), 2) << "an unused line is not drawn with";
  for (int e = 32; e < 64; e++)
    EXPECT_EQ(q.words[e], 0);
}

TEST(Quantise, AKeptLineStaysAsItIsAndTilesUseIt) {
  rgba_picture p = blank(24, 8);
  paint_tile(p, 0, 0, colour_set(0));
  paint_tile(p, 1, 0, colour_set(3));
  paint_tile(p, 2, 0, colour_set(1));
  quantise_settings s;
  s.roles[0] = line_role::kept;
  s.roles[3] = line_role::unused;
  // Line 0 holds set 3's colours, in a shuffled order, and a stray word.
  std::vector<std::array<uint8_t, 3>> set = colour_set(3);
  // Entry 0 is part of the kept line too, and the comparison below starts from it, so this word
  // must come back bit for bit.
  s.words[0] = 0x0F0F;
  for (int i = 0; i < 15; i++) {
    // Multiplying by 4 shuffles without losing a colour, since 4 and 15 share no factor: entries
    // 1, 2, 3, 4, 5 get colours 0, 4, 8, 12, 1. Tiles must therefore find their colours by value,
    // not by position.
    const std::array<uint8_t, 3> &c = set[static_cast<size_t>((i * 4) % 15)];
    s.words[1 + i] = nearest_word({c[0], c[1], c[2]}, linear_levels);
  }
  s.words[63] = 0x0AAA; // an unused line's word is carried over
  quantised_picture q = reduce(p, s);
  for (int e = 0; e < 16; e++)
    EXPECT_EQ(q.words[e], s.words[e]) << e;
  EXPECT_EQ(q.words[63], 0x0AAA);
  EXPECT_EQ(line_of_tile(q, 1, 0), 0);
  EXPECT_NE(line_of_tile(q, 0, 0), 0);
  EXPECT_NE(line_of_tile(q, 2, 0), 0);
  EXPECT_EQ(q.error, 0);
}

// The same pattern, every third pixel transparent, is made in two ways that each give the reducer
// just one clue.
TEST(Quantise, TransparentPixelsGoToIndexZero) {
  struct {
    transparency mode;
    bool by_alpha;
  } cases[] = {{transparency::alpha, true}, {transparency::key, false}};
  // By alpha, the transparent pixels have the same red as the others, so the colour cannot tell
  // them apart. By key, every pixel has alpha 255, so only the match with the key colour can. The
  // key is set in both modes, but in the first no pixel has that colour.
  const uint8_t key[3] = {255, 0, 255}, red[3] = {252, 0, 0};
  for (const auto &c : cases) {
    rgba_picture p = blank(8, 8);
    for (int i = 0; i < 64; i++)
      if (i % 3 == 0)
        put(p, i % 8, i / 8, c.by_alpha ? red : key, c.by_alpha ? 0 : 255);
      else
        put(p, i % 8, i / 8, red);
    quantise_settings s;
    s.transparent = c.mode;
    std::copy(key, key + 3, s.key);
    quantised_picture q = reduce(p, s);
    // The check works both ways: a transparent pixel must get index 0, and an opaque one must not.
    // The remainder by 16 accepts index 0 of any line.
    for (int i = 0; i < 64; i++)
      EXPECT_EQ(q.entries[static_cast<size_t>(i)] % 16 == 0, i % 3 == 0) << i;
    EXPECT_EQ(q.error, 0);
  }
}

TEST(Quantise, WithNothingTransparentALineHoldsSixteenColours) {
  rgba_picture p = blank(8, 8);
  std::vector<std::array<uint8_t, 3>> set = colour_set(2);
  // Set 2 has red levels 0 to 3, so white, at red level 7, is certain to be a sixteenth colour and
  // not a repeat.
  set.push_back({shown(7), shown(7), shown(7)});
  for (int i = 0; i < 64; i++)
    put(p, i % 8, i / 8, set[static_cast<size_t>(i % 16)].data(), 0);
  quantise_settings s;
  s.transparent = transparency::none;
  s.colours = 16;
  quantised_picture q = reduce(p, s);
  EXPECT_EQ(q.error, 0);
  // The pixels were painted with alpha 0, which this mode has to ignore. shows_exactly skips
  // pixels below alpha 128 and would compare nothing here, so the colours are compared directly.
  std::vector<uint8_t> rgb = quantised_rgb(q, linear_levels);
  for (int i = 0; i < 64; i++)
    for (int c = 0; c < 3; c++)
      EXPECT_EQ(rgb[3 * static_cast<size_t>(i) + c],
                set[static_cast<size_t>(i % 16)][static_cast<size_t>(c)]);
}

// Sides of 10 and 9 round up to 16 and 16, giving 256 pixels in 2 by 2 tiles. The source size is
// kept beside the padded size.
TEST(Quantise, APictureIsPaddedToWholeTilesWithTransparency) {
  rgba_picture p = blank(10, 9);
  quantise_settings s;
  quantised_picture q = reduce(p, s);
  EXPECT_EQ(q.source_width, 10);
  EXPECT_EQ(q.source_height, 9);
  EXPECT_EQ(q.width, 16);
  EXPECT_EQ(q.height, 16);
  EXPECT_EQ(q.entries.size(), 256u);
  EXPECT_EQ(q.tile_lines.size(), 4u);
  // Entry 15 is the end of the first row, beyond the source's last column, 9. Entry 0 is a source
  // pixel; it is black like an empty one, but opaque, so it needs an index other than 0.
  EXPECT_EQ(q.entries[15] % 16, 0); // padding
  EXPECT_NE(q.entries[0] % 16, 0);  // black, opaque
  EXPECT_EQ(q.error, 0);
}

TEST(Quantise, FewerColoursALineWhenAsked) {
  rgba_picture p = blank(8, 8);
  paint_tile(p, 0, 0, colour_set(0));
  quantise_settings s;
  s.colours = 4;
  quantised_picture q = reduce(p, s);
  // The picture is one tile and a tile is drawn from one line, so the distinct entries are the
  // colours used. Four cannot show all 15, hence an error above 0.
  std::set<int> used(q.entries.begin(), q.entries.end());
  EXPECT_LE(used.size(), 4u);
  EXPECT_GT(q.error, 0);
}

TEST(Quantise, RefusesSettingsThatLeaveNothingToChoose) {
  quantise_settings s;
  // The roles are taken by reference; a copy would leave the settings unchanged and nothing would
  // be refused.
  for (line_role &r : s.roles)
    r = line_role::kept;
  quantised_picture q;
  std::string why;
  EXPECT_FALSE(quantise_picture(blank(8, 8), s, q, why));
  EXPECT_EQ(why, "no line is left to choose: the kept palette fills every "
                 "chosen line");
  // Sixteen colours are too many while index 0 is reserved for transparency, and become acceptable
  // once nothing is transparent.
  quantise_settings colours;
  colours.colours = 16;
  EXPECT_EQ(quantise_problem(colours), "a line holds 1 to 15 colours");
  colours.transparent = transparency::none;
  EXPECT_EQ(quantise_problem(colours), "");
}

// A picture of smooth colour: gradients across, a hue down.
rgba_picture gradient(int width, int height) {
  // Both sides must be at least 2, because the ramps divide by width - 1 and height - 1. The blue
  // stays within a byte for the sizes used here: at 80 by 64, x - y runs from -63 to 79, so blue
  // runs from 113 to 147.
  rgba_picture p = blank(width, height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const uint8_t c[3] = {static_cast<uint8_t>(x * 255 / (width - 1)),
                            static_cast<uint8_t>(y * 255 / (height - 1)),
                            static_cast<uint8_t>(128 + (x - y) / 4)};
      put(p, x, y, c);
    }
  return p;
}

// Guards against results that vary from run to run: entries, lines and all 64 words must agree,
// not just the error.
TEST(Quantise, TheSamePictureReducesTheSameWay) {
  rgba_picture p = gradient(64, 48);
  quantise_settings s;
  quantised_picture a = reduce(p, s), b = reduce(p, s);
  EXPECT_EQ(a.entries, b.entries);
  EXPECT_EQ(a.tile_lines, b.tile_lines);
  EXPECT_TRUE(std::equal(a.words, a.words + 64, b.words));
}

TEST(Quantise, MoreLinesShowAPictureBetter) {
  rgba_picture p = gradient(64, 48);
  quantise_settings one;
  // One line is left to choose in the first settings, against the four of the untouched settings.
  one.roles[1] = one.roles[2] = one.roles[3] = line_role::unused;
  quantise_settings four;
  EXPECT_LT(reduce(p, four).error, reduce(p, one).error);
}

// The error is worked out again from the outside. The sides, 40 and 24, are whole tiles, so no
// padding is added and the source and the drawn result match pixel for pixel.
TEST(Quantise, TheErrorIsTheMeasureOfTheResult) {
  rgba_picture p = gradient(40, 24);
  for (dither_kind d :
       {dither_kind::none, dither_kind::ordered, dither_kind::checker}) {
    quantise_settings s;
    s.dither = d;
    quantised_picture q = reduce(p, s);
    std::vector<uint8_t> source, opaque(40 * 24, 1);
    // Each step copies three bytes and drops the alpha, as picture_error compares red, green and
    // blue only. The end pointer is that pixel's alpha byte, so it is still inside the vector for
    // the last pixel.
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      source.insert(source.end(), &p.rgba[i], &p.rgba[i + 3]);
    // A dithered result is measured blurred and an undithered one is not; the last argument has to
    // follow the dither setting or the two numbers would differ.
    EXPECT_DOUBLE_EQ(q.error,
                     picture_error(source, quantised_rgb(q, linear_levels),
                                   opaque, 40, 24, d != dither_kind::none));
    EXPECT_GT(q.error, 0);
  }
}

TEST(Quantise, DitheringMixesTwoColoursForOneBetweenThem) {
  // A flat colour halfway between two levels of red, with one line of two
  // colours.
  rgba_picture p = blank(16, 16);
  const uint8_t between[3] = {static_cast<uint8_t>((shown(3) + shown(4)) / 2),
                              0, 0};
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++)
      put(p, x, y, between);
  // and a corner of each of the two levels, so that the line has them.
  const uint8_t low[3] = {shown(3), 0, 0}, high[3] = {shown(4), 0, 0};
  // Two opposite corners hold the exact levels, which gives the reducer a reason to choose both
  // for its two places.
  put(p, 0, 0, low);
  put(p, 15, 15, high);
  quantise_settings s;
  s.colours = 2;
  s.roles[1] = s.roles[2] = s.roles[3] = line_role::unused;
  quantised_picture plain = reduce(p, s);
  // The same settings are used again with only the dither changed, so any difference in the result
  // comes from the dither.
  s.dither = dither_kind::checker;
  quantised_picture checker = reduce(p, s);
  s.dither = dither_kind::ordered;
  quantised_picture ordered = reduce(p, s);
  // Inside, the checkerboard alternates the two levels.
  std::vector<uint8_t> rgb = quantised_rgb(checker, linear_levels);
  // Row 8 is read from x = 4 to 12, away from both corners, and each pixel's red is compared with
  // its right neighbour's. Equal neighbours would mean the flat colour was not mixed.
  for (int x = 4; x < 12; x++)
    EXPECT_NE(rgb[3 * (8 * 16 + static_cast<size_t>(x))],
              rgb[3 * (8 * 16 + static_cast<size_t>(x) + 1)]);
  std::vector<uint8_t> opaque(256, 1), source;
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    source.insert(source.end(), &p.rgba[i], &p.rgba[i + 3]);
  // The plain result's own error is unblurred, while those of the two dithered results are
  // blurred. It is measured again with the blur so that all three are compared on the same terms.
  double plain_blurred = picture_error(
      source, quantised_rgb(plain, linear_levels), opaque, 16, 16, true);
  EXPECT_LT(checker.error, plain_blurred / 4);
  EXPECT_LT(ordered.error, plain_blurred / 2);
}

TEST(Quantise, MeasuredLevelsShowTheirOwnReductionBetter) {
  rgba_picture p = gradient(80, 64);
  quantise_settings linear, measured;
  measured.table = measured_levels;
  quantised_picture at_linear = reduce(p, linear);
  quantised_picture at_measured = reduce(p, measured);
  std::vector<uint8_t> source, opaque(80 * 64, 1);
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    source.insert(source.end(), &p.rgba[i], &p.rgba[i + 3]);
  // The reduction made for linear levels is drawn with the measured ones, against the same source.
  // at_measured was both chosen and measured with the measured table, so the two errors are
  // comparable and it should win.
  double linear_seen_measured = picture_error(
      source, quantised_rgb(at_linear, measured_levels), opaque, 80, 64, false);
  EXPECT_LT(at_measured.error, linear_seen_measured);
}

// The picture as the console draws it from the tiles and map.
std::vector<uint8_t> drawn_back(const quantised_picture &q,
                                const tiles_and_map &tm) {
  // This goes through the art reader and the map renderer rather than the reducer's own drawing,
  // so packing, flips, line bits and tile numbers all have to be right for the two to agree.
  tile_art art;
  std::string why;
  EXPECT_TRUE(tiles_of_bytes(tm.tiles, art, why)) << why;
  map_view view;
  // The map is a plain run of words, so the view needs the tiles in a row; another number would
  // wrap the rows in the wrong places.
  view.columns = q.width / 8;
  uint8_t colours[64][3];
  for (int e = 0; e < 64; e++) {
    // The words are turned into colours with the linear levels, so callers must compare with
    // quantised_rgb at that same table.
    rgb c = word_rgb(q.words[e], linear_levels);
    colours[e][0] = c.red;
    colours[e][1] = c.green;
    colours[e][2] = c.blue;
  }
  std::vector<uint8_t> rgb;
  render_map_region(art, tm.map, view, colours, 0, 0, q.width, q.height, rgb);
  return rgb;
}

TEST(Quantise, TheTilesAndMapDrawThePictureBack) {
  rgba_picture p = gradient(48, 40);
  quantise_settings s;
  s.dither = dither_kind::ordered;
  quantised_picture q = reduce(p, s);
  tiles_and_map tm = console_tiles(q);
  // 48 by 40 pixels is 6 by 5 tiles, one map word each. A stored tile takes 32 bytes, 64 pixels of
  // 4 bits, and only distinct tiles are stored.
  EXPECT_EQ(tm.map.size(), 30u);
  EXPECT_EQ(tm.tiles.size(), 32 * tm.unique);
  EXPECT_EQ(drawn_back(q, tm), quantised_rgb(q, linear_levels));
  for (size_t t = 0; t < tm.map.size(); t++)
    EXPECT_EQ(tm.map[t] >> 13 & 3, q.tile_lines[t]);
}

TEST(Quantise, AFlippedTileIsStoredOnce) {
  // A tile, the same flipped left to right, top to bottom and both.
  rgba_picture p = blank(40, 8);
  // Sets 0 and 1 share no colour, so a tile painted from b cannot be drawn exactly on the line
  // that holds a.
  std::vector<std::array<uint8_t, 3>> a = colour_set(0), b = colour_set(1);
  for (int i = 0; i < 64; i++) {
    // The colour index x + 3 * y runs from 0 to 28, so all 15 colours appear.
    const int x = i % 8, y = i / 8;
    const uint8_t *c = a[static_cast<size_t>((x + 3 * y) % 15)].data();
    put(p, x, y, c);
    put(p, 8 + 7 - x, y, c);
    put(p, 16 + x, 7 - y, c);
    put(p, 24 + 7 - x, 7 - y, c);
  }
  rgba_picture four = blank(32, 8);
  for (int y = 0; y < 8; y++)
    std::copy(&p.rgba[4 * 40 * static_cast<size_t>(y)],
              &p.rgba[4 * (40 * static_cast<size_t>(y) + 32)],
              &four.rgba[4 * 32 * static_cast<size_t>(y)]);
  quantise_settings s;
  s.roles[1] = s.roles[2] = s.roles[3] = line_role::unused;
  quantised_picture first = reduce(four, s);
  // A fifth tile with the first one's indexes in other colours, which a
  // kept line 1 holds at those indexes.
  s.roles[1] = line_role::kept;
  for (int i = 0; i < 64; i++) {
    // The cut-out picture is 32 wide, hence the row step of 32. Opaque pixels have indexes 1 to
    // 15, so e - 1 is a valid place in b.
    const int e = first.entries[static_cast<size_t>(i / 8 * 32 + i % 8)] % 16;
    const std::array<uint8_t, 3> &c = b[static_cast<size_t>(e - 1)];
    put(p, 32 + i % 8, i / 8, c.data());
    s.words[16 + e] = nearest_word({c[0], c[1], c[2]}, linear_levels);
  }
  quantised_picture q = reduce(p, s);
  ASSERT_EQ(q.error, 0);
  tiles_and_map tm = console_tiles(q);
  EXPECT_EQ(tm.unique, 1u);
  ASSERT_EQ(tm.map.size(), 5u);
  EXPECT_EQ(tm.map[0], 0);
  EXPECT_EQ(tm.map[1], 0x0800);
  EXPECT_EQ(tm.map[2], 0x1000);
  EXPECT_EQ(tm.map[3], 0x1800);
  EXPECT_EQ(tm.map[4], 0x2000);
  EXPECT_EQ(drawn_back(q, tm), quantised_rgb(q, linear_levels));
}

TEST(Quantise, TheIndexedPngHoldsTheEntriesAndTheColoursAsShown) {
  rgba_picture p = gradient(24, 16);
  for (level_table table : {linear_levels, measured_levels}) {
    quantise_settings s;
    s.table = table;
    quantised_picture q = reduce(p, s);
    for (bool opaque_zero : {false, true}) {
      std::string png, why;
      ASSERT_TRUE(write_indexed_png(q, table, opaque_zero, png, why)) << why;
      indexed_png r = read_indexed_png(png);
      EXPECT_EQ(r.width, 24);
      EXPECT_EQ(r.height, 16);
      EXPECT_EQ(r.type, PNG_COLOR_TYPE_PALETTE);
      // The indexes are whole entries, 0 to 63, so a pixel's line survives in the file. Reading a
      // line's index alone would lose it.
      EXPECT_EQ(r.indexes, q.entries);
      ASSERT_EQ(r.colours, 64);
      for (int e = 0; e < 64; e++) {
        rgb c = word_rgb(q.words[e], table);
        EXPECT_EQ(r.table[static_cast<size_t>(e)].red, c.red);
        EXPECT_EQ(r.table[static_cast<size_t>(e)].green, c.green);
        EXPECT_EQ(r.table[static_cast<size_t>(e)].blue, c.blue);
      }
      if (opaque_zero) {
        // With index 0 opaque no transparency is written at all.
        EXPECT_TRUE(r.alpha.empty());
      } else {
        ASSERT_EQ(r.alpha.size(), 49u);
        for (size_t e = 0; e < 49; e++)
          EXPECT_EQ(r.alpha[e], e % 16 ? 255 : 0);
      }
    }
  }
}

TEST(Quantise, ThePngArtReaderOpensTheResultAsEntries) {
  rgba_picture p = gradient(16, 16);
  quantised_picture q = reduce(p, quantise_settings());
  std::string png, why;
  ASSERT_TRUE(write_indexed_png(q, linear_levels, false, png, why));
  tile_art art;
  ASSERT_TRUE(read_png_art(png, art, why)) << why;
  // The art is flagged as entries, so a pixel's value already includes its line, and the first one
  // must equal the reducer's.
  EXPECT_TRUE(art.entries);
  EXPECT_EQ(art.tiles, 4u);
  EXPECT_EQ(art.pixels[0], q.entries[0]);
}

// Each picture is two equal pixels in a row, stored as a different PNG type, and want is the RGBA
// expected of them. The second case has alpha 0 and must keep its colour; the last takes its alpha
// from the table's list.
TEST(Quantise, ReadsEveryKindOfPngAsRgba) {
  const uint8_t grey_value = 90;
  struct kind {
    int type;
    std::vector<uint8_t> samples;
    std::vector<png_color> table;
    std::vector<uint8_t> alpha;
    uint8_t want[4];
  } kinds[] = {
      {PNG_COLOR_TYPE_RGB, {10, 20, 30, 10, 20, 30}, {}, {}, {10, 20, 30, 255}},
      {PNG_COLOR_TYPE_RGB_ALPHA,
       {10, 20, 30, 0, 10, 20, 30, 0},
       {},
       {},
       {10, 20, 30, 0}},
      {PNG_COLOR_TYPE_GRAY,
       {grey_value, grey_value},
       {},
       {},
       {grey_value, grey_value, grey_value, 255}},
      {PNG_COLOR_TYPE_PALETTE,
       {1, 1},
       {{0, 0, 0}, {7, 8, 9}},
       {255, 100},
       {7, 8, 9, 100}},
  };
  for (const kind &k : kinds) {
    test_png image;
    image.width = 2;
    image.height = 1;
    image.type = k.type;
    image.table = k.table;
    image.alpha = k.alpha;
    rgba_picture p;
    std::string why;
    ASSERT_TRUE(read_rgba_png(write_test_png(image, k.samples), p, why)) << why;
    ASSERT_EQ(p.width, 2);
    ASSERT_EQ(p.height, 1);
    // The second pixel is checked, bytes 4 to 7, because a wrong step between pixels would not
    // show in the first.
    for (int c = 0; c < 4; c++)
      EXPECT_EQ(p.rgba[static_cast<size_t>(4 + c)], k.want[c]) << k.type;
  }
}

TEST(Quantise, RefusesWhatIsNotAPictureItCanTake) {
  test_png wide;
  wide.width = max_picture_side + 1;
  wide.height = 1;
  wide.type = PNG_COLOR_TYPE_GRAY;
  std::string good = write_test_png(
      wide, std::vector<uint8_t>(static_cast<size_t>(wide.width), 0));
  // The reasons are matched in full. The third case is cut after 40 bytes, past the 33 of the
  // signature and header, so its width of 4097 is still readable, yet the truncation is what must
  // be reported.
  struct {
    std::string bytes, reason;
  } cases[] = {
      {"GIF89a, not a PNG at all", "not a PNG"},
      {good, "the PNG is 4097 by 1 pixels: more than 4096 a side"},
      {good.substr(0, 40), "the PNG is truncated"},
  };
  for (const auto &c : cases) {
    rgba_picture p;
    std::string why;
    EXPECT_FALSE(read_rgba_png(c.bytes, p, why));
    EXPECT_EQ(why, c.reason);
    EXPECT_TRUE(p.rgba.empty());
  }
  std::string damaged = good;
  // Byte 20 is the first byte of the height, after 8 of signature, 8 of chunk length and name, and
  // 4 of width.
  damaged[20] ^= 0x55; // the header's checksum no longer matches
  rgba_picture p;
  std::string why;
  EXPECT_FALSE(read_rgba_png(damaged, p, why));
  // rfind from position 0 tests only how the reason begins; what follows is not fixed.
  EXPECT_EQ(why.rfind("the PNG is damaged", 0), 0u) << why;
}

TEST(Perceptual, CiedeTwoThousandMatchesItsPublishedPairs) {
  // Sharma, Wu and Dalal's test data: L, a, b of each colour, and the
  // difference.
  const double pairs[][7] = {
      {50, 2.6772, -79.7751, 50, 0, -82.7485, 2.0425},
      {50, 3.1571, -77.2803, 50, 0, -82.7485, 2.8615},
      {50, -1.3802, -84.2814, 50, 0, -82.7485, 1.0000},
      {50, 0, 0, 50, -1, 2, 2.3669},
      {50, 2.49, -0.001, 50, -2.49, 0.0009, 7.1792},
      {50, 2.49, -0.001, 50, -2.49, 0.001, 7.1792},
      {50, 2.49, -0.001, 50, -2.49, 0.0011, 7.2195},
      {50, -0.001, 2.49, 50, 0.0011, -2.49, 4.7461},
      {50, 2.5, 0, 50, 0, -2.5, 4.3065},
      {50, 2.5, 0, 73, 25, -18, 27.1492},
      {50, 2.5, 0, 56, -27, -3, 31.9030},
      {50, 2.5, 0, 50, 3.1736, 0.5854, 1.0000},
      {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
      {22.7233, 20.0904, -46.694, 23.0331, 14.973, -42.5619, 2.0373},
      {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
      {2.0776, 0.0795, -1.135, 0.9033, -0.0636, -0.5514, 0.9082},
  };
  // The values are narrowed to float, which is what colour3 is built from here, and the tolerance
  // of 1e-4 matches the four decimals of the expected differences.
  for (const auto &r : pairs) {
    colour3 a{static_cast<float>(r[0]), static_cast<float>(r[1]),
              static_cast<float>(r[2])};
    colour3 b{static_cast<float>(r[3]), static_cast<float>(r[4]),
              static_cast<float>(r[5])};
    EXPECT_NEAR(ciede2000(a, b), r[6], 1e-4) << r[0] << " " << r[1];
    // The measure must not depend on which colour comes first.
    EXPECT_NEAR(ciede2000(b, a), r[6], 1e-4);
  }
  colour3 white = lab_of_rgb(255, 255, 255), black = lab_of_rgb(0, 0, 0);
  EXPECT_NEAR(white.x, 100, 0.01);
  EXPECT_NEAR(white.y, 0, 0.01);
  EXPECT_NEAR(black.x, 0, 0.01);
}

TEST(Perceptual, TheBlurredMeasureForgivesAMixSeenFromAfar) {
  // Two columns alternating black and white against a flat grey of their
  // mean: unblurred far apart, blurred along the rows nearly the same.
  const int w = 8, h = 2;
  // The width is even, so i % 2 starts each row with black and the mix forms columns, not a
  // checkerboard. The grey, 127, is the mean of 0 and 255 rounded down.
  std::vector<uint8_t> grey(w * h * 3, 127), mix(w * h * 3), opaque(w * h, 1);
  for (int i = 0; i < w * h; i++)
    for (int c = 0; c < 3; c++)
      mix[3 * static_cast<size_t>(i) + c] = i % 2 ? 255 : 0;
  double plain = picture_error(grey, mix, opaque, w, h, false);
  double blurred = picture_error(grey, mix, opaque, w, h, true);
  EXPECT_GT(plain, 30);
  EXPECT_LT(blurred, plain / 2);
  EXPECT_EQ(picture_error(grey, grey, opaque, w, h, true), 0);
  // With no pixel marked to count, the error must be 0 although the pictures differ.
  std::vector<uint8_t> none(w * h, 0);
  EXPECT_EQ(picture_error(grey, mix, none, w, h, false), 0);
}

} // namespace
