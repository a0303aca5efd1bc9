// level-palette's plane maps and save-state screens, run for real: unpack
// of an Enigma map, render --map, and frame.
#include "art/map_fixture.h"
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "game/scene_fixture.h"
#include "game/scenes.h"
#include "game/screen_colours.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> be_words(const std::vector<uint16_t> &words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w >> 8));
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
  }
  return bytes;
}

// A map of every kind of Enigma run: incremental, literal, repeated,
// counting up and down, and values each its own, with flags and lines.
const std::vector<uint16_t> every_run = {
    0x0010, 0x0011, 0x0012,                 // incremental from $10
    0x2001, 0x2001,                         // the literal word
    0xC005, 0xC005, 0xC005,                 // one value repeated
    0x0806, 0x0807, 0x0808, 0x0809,         // counting up
    0x7003, 0x7002, 0x7001,                 // counting down
    0x8000, 0x6004, 0x1002, 0x0801, 0x4007, // each its own
    0x0013};                                // incremental again

std::string every_run_map(enigma_kinds &kinds) {
  return enigma_encode(every_run, 4, 0x1F, 0x0010, 0x2001, kinds);
}

// The RGB of a palette entry in a PNG drawn with these words.
std::vector<uint8_t> colour_of(const std::vector<uint8_t> &palette, int e,
                               level_table table) {
  uint16_t w = static_cast<uint16_t>(palette[2 * e] << 8 | palette[2 * e + 1]);
  rgb c = word_rgb(w, table);
  return {c.red, c.green, c.blue};
}

std::vector<uint8_t> pixel(const std::vector<uint8_t> &png, unsigned width,
                           unsigned x, unsigned y) {
  const uint8_t *p = &png[3 * (static_cast<size_t>(y) * width + x)];
  return {p[0], p[1], p[2]};
}

} // namespace

TEST(unpack, an_enigma_map_gives_its_words_under_the_starting_tile) {
  temp_folder dir;
  enigma_kinds kinds;
  write_bytes(dir.file("map.eni"), as_bytes(every_run_map(kinds)));
  for (int t : {0, 1, 4, 5, 6, 7})
    ASSERT_GT(kinds.runs[t], 0) << "the fixture uses no run of type " << t;
  run_result r = run({"unpack", dir.file("map.eni"), dir.file("map.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_bytes(dir.file("map.bin")), be_words(every_run));

  // A starting tile word: added to the incremental and literal words, an
  // inline value's flags ORed in and its line and tile added. Any name,
  // with --art-format eni; $ and 0x forms.
  write_bytes(dir.file("map.dat"), as_bytes(every_run_map(kinds)));
  for (const char *base : {"$2480", "0x2480", "9344"}) {
    r = run({"unpack", "--art-format", "eni", "--tile-base", base,
             dir.file("map.dat"), dir.file("based.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<uint16_t> expected;
    for (size_t i = 0; i < every_run.size(); i++) {
      bool from_inline = i >= 5 && i < 20;
      expected.push_back(with_tile_base(every_run[i], 0x2480, from_inline));
    }
    EXPECT_EQ(read_bytes(dir.file("based.bin")), be_words(expected)) << base;
  }
}

TEST(unpack, bad_enigma_maps_are_refused_with_nothing_written) {
  temp_folder dir;
  enigma_kinds kinds;
  std::string good = every_run_map(kinds);
  std::string zero_bits = good, wide = good;
  zero_bits[0] = 0;
  wide[0] = 17;
  std::string huge = enigma_past_the_limit(good);
  struct {
    const char *name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"zero.eni", zero_bits,
       "the Enigma map's inline tiles are 0 bits: 1 to 16 expected"},
      {"wide.eni", wide,
       "the Enigma map's inline tiles are 17 bits: 1 to 16 expected"},
      {"cut.eni", good.substr(0, good.size() - 2),
       "the Enigma map ends before its end code"},
      {"header.eni", good.substr(0, 4), "the Enigma map has no header"},
      {"huge.eni", huge, "the Enigma map holds more than 65,536 words"},
  };
  for (const auto &c : cases) {
    write_bytes(dir.file(c.name), as_bytes(c.bytes));
    run_result r = run({"unpack", dir.file(c.name), dir.file("out.bin")});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err,
              "level-palette: " + dir.file(c.name) + ": " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin"))) << c.name;
  }
  // --tile-base is for a map only.
  run_result r = run(
      {"unpack", "--tile-base", "1", dir.file("a.nem"), dir.file("out.bin")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --tile-base goes with an Enigma map");
}

namespace {

// Two raw tiles whose pixels tell every flip apart: tile 0's index is x,
// plus 8 on odd rows; tile 1's the same from the other end.
std::vector<uint8_t> two_tiles() {
  std::vector<uint8_t> bytes;
  for (int t = 0; t < 2; t++)
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x += 2) {
        auto index = [&](int px) {
          int i = px + ((y & 1) ? 8 : 0);
          return t == 0 ? i : 15 - i;
        };
        bytes.push_back(static_cast<uint8_t>(index(x) << 4 | index(x + 1)));
      }
  return bytes;
}

// The index tile t shows at (x, y) drawn with these flips.
int tile_index(int t, int x, int y, bool h, bool v) {
  if (h)
    x = 7 - x;
  if (v)
    y = 7 - y;
  int i = x + ((y & 1) ? 8 : 0);
  return t == 0 ? i : 15 - i;
}

// Three cells a row, five cells: lines, flips, priority, a tile outside
// the art, and a short last row. `at` is where the art's first tile is.
std::vector<uint16_t> cells(uint16_t at) {
  return {static_cast<uint16_t>(0x0000 + at),  // tile 0, line 0
          static_cast<uint16_t>(0x4800 + at),  // line 2, flipped across
          static_cast<uint16_t>(0x7001 + at),  // tile 1, line 3, upside down
          static_cast<uint16_t>(0x0009 + at),  // outside the art
          static_cast<uint16_t>(0xB801 + at)}; // line 1, both flips, priority
}

} // namespace

TEST(render, a_map_draws_each_cell_on_its_line_with_its_flips) {
  temp_folder dir;
  write_bytes(dir.file("tiles.bin"), two_tiles());
  std::vector<uint8_t> palette = well_formed_bin();
  write_bytes(dir.file("pal.bin"), palette);
  write_bytes(dir.file("map.raw"), be_words(cells(0)));
  // The same map as Enigma, its tiles at $100 in video memory as a game
  // loads them, decoded from the starting tile $100.
  enigma_kinds kinds;
  write_bytes(
      dir.file("map.eni"),
      as_bytes(enigma_encode(cells(0), 4, 0x1F, 0x0100, 0x0000, kinds)));
  struct {
    std::vector<std::string> extra;
    level_table table;
  } runs[] = {
      {{"--map", dir.file("map.raw")}, linear_levels},
      {{"--map", dir.file("map.raw"), "--levels", "measured"}, measured_levels},
      {{"--map", dir.file("map.eni"), "--tile-base", "$100", "--art-at",
        "0x100"},
       linear_levels},
  };
  for (const auto &c : runs) {
    std::vector<std::string> args = {"render",
                                     dir.file("tiles.bin"),
                                     dir.file("pal.bin"),
                                     dir.file("map.png"),
                                     "--map-width",
                                     "3"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    run_result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "level-palette: " + c.extra[1] +
                         ": warning: 1 cell names a tile outside the art\n");
    unsigned w = 0, h = 0;
    std::vector<uint8_t> png = png_pixels(dir.file("map.png"), w, h);
    ASSERT_EQ(w, 24u);
    ASSERT_EQ(h, 16u);
    struct {
      int tile, line;
      bool h, v;
    } drawn[] = {{0, 0, false, false}, {0, 2, true, false},
                 {1, 3, false, true},  {-1, 0, false, false},
                 {1, 1, true, true},   {-2, 0, false, false}};
    for (int cell = 0; cell < 6; cell++)
      for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
          const auto &d = drawn[cell];
          std::vector<uint8_t> expected =
              d.tile == -1 ? std::vector<uint8_t>{255, 0, 255}
              : d.tile == -2
                  ? colour_of(palette, 0, c.table)
                  : colour_of(palette,
                              16 * d.line + tile_index(d.tile, x, y, d.h, d.v),
                              c.table);
          ASSERT_EQ(pixel(png, w, 8 * (cell % 3) + x, 8 * (cell / 3) + y),
                    expected)
              << "cell " << cell << " at " << x << ", " << y << " ("
              << c.extra.back() << ")";
        }
  }
  // Zoomed: each pixel 2 by 2.
  run_result r = run({"render", dir.file("tiles.bin"), dir.file("pal.bin"),
                      dir.file("map.png"), "--map", dir.file("map.raw"),
                      "--map-width=3", "--zoom", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  unsigned w = 0, h = 0;
  std::vector<uint8_t> png = png_pixels(dir.file("map.png"), w, h);
  EXPECT_EQ(w, 48u);
  EXPECT_EQ(h, 32u);
  EXPECT_EQ(
      pixel(png, w, 17, 1),
      colour_of(palette, 32 + tile_index(0, 0, 0, true, false), linear_levels));
}

TEST(render, map_options_that_do_not_fit_are_usage_errors) {
  temp_folder dir;
  write_bytes(dir.file("tiles.bin"), two_tiles());
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  write_bytes(dir.file("map.raw"), be_words(cells(0)));
  write_bytes(dir.file("odd.raw"), std::vector<uint8_t>(3, 0));
  const std::string art = dir.file("tiles.bin"), pal = dir.file("pal.bin"),
                    out = dir.file("o.png"), map = dir.file("map.raw");
  struct {
    std::vector<std::string> args;
    int status;
    std::string line;
  } cases[] = {
      {{"--map", map}, 2, "--map needs --map-width, its cells a row"},
      {{"--map-width", "3"},
       2,
       "--map-width, --map-format, --tile-base and --art-at go with --map"},
      {{"--map", map, "--map-width", "3", "--line", "1"},
       2,
       "--line does not apply with --map: each cell has its own line"},
      {{"--map", map, "--map-width", "3", "--tile-base", "1"},
       2,
       "--tile-base does not apply to a raw map"},
      {{"--map", map, "--map-width", "0"},
       2,
       "--map-width is a number of cells, 1 to 4096"},
      {{"--map", map, "--map-width", "3", "--art-at", "$800"},
       2,
       "--art-at is a tile, 0 to $7FF"},
      {{"--map", map, "--map-width", "3", "--map-format", "nem"},
       2,
       "--map-format is eni or raw"},
      {{"--map", dir.file("odd.raw"), "--map-width", "3"},
       1,
       dir.file("odd.raw") +
           ": a raw map holds whole 2-byte words, this file has 3 bytes"},
      {{"--map", dir.file("none.eni"), "--map-width", "3"},
       1,
       dir.file("none.eni") + ": No such file or directory"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = {"render", art, pal, out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    run_result r = run(args);
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "level-palette: " + c.line);
    EXPECT_FALSE(std::filesystem::exists(out)) << c.line;
  }
}

namespace {

// A save state of a scene, written to a file.
std::string write_scene(const temp_folder &dir, const std::string &name,
                        const scene &s) {
  std::string path = dir.file(name);
  write_bytes(path, as_bytes(scene_state(s, 0x200)));
  return path;
}

// What the video chip shows of a scene, as RGB at zoom 1.
std::vector<uint8_t> screen_of(const scene &s, const uint16_t cram[64],
                               level_table table, int &width, int &height) {
  screen_image screen;
  draw_screen(s.video, screen);
  std::vector<uint8_t> out;
  screen_rgb(screen, colours_of_words(cram, table), 1, out);
  width = screen.width;
  height = screen.height;
  return out;
}

} // namespace

TEST(frame, draws_the_states_screen_from_its_own_memory) {
  temp_folder dir;
  // A plain backdrop first: every pixel is entry 33 of the state.
  scene plain = scenes::base();
  plain.video.registers[7] = 0x21;
  std::string path = write_scene(dir, "plain.gs0", plain);
  run_result r = run({"frame", path, dir.file("plain.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  unsigned w = 0, h = 0;
  std::vector<uint8_t> png = png_pixels(dir.file("plain.png"), w, h);
  ASSERT_EQ(w, 320u);
  ASSERT_EQ(h, 224u);
  rgb c = word_rgb(plain.cram[33], linear_levels);
  EXPECT_EQ(pixel(png, w, 0, 0),
            (std::vector<uint8_t>{c.red, c.green, c.blue}));
  EXPECT_EQ(pixel(png, w, 319, 223),
            (std::vector<uint8_t>{c.red, c.green, c.blue}));

  // Every scene, drawn from the state's registers, memories and colours,
  // under both level tables.
  for (const char *name : {"planes", "window", "sprites_h32",
                           "shadow_highlight", "interlace_1", "interlace_2"}) {
    scene s;
    ASSERT_TRUE(scenes::scene_named(name, s));
    path = write_scene(dir, std::string(name) + ".gs0", s);
    for (level_table table : {linear_levels, measured_levels}) {
      r = run({"frame", path, dir.file("f.png"), "--levels",
               table == linear_levels ? "linear" : "measured"});
      ASSERT_EQ(r.status, 0) << r.err;
      int sw = 0, sh = 0;
      std::vector<uint8_t> expected = screen_of(s, s.cram, table, sw, sh);
      png = png_pixels(dir.file("f.png"), w, h);
      EXPECT_EQ(w, static_cast<unsigned>(sw)) << name;
      EXPECT_EQ(h, static_cast<unsigned>(sh)) << name;
      // Interlace mode 2 weaves both fields: twice the lines.
      EXPECT_EQ(h, std::string(name) == "interlace_2" ? 448u : 224u) << name;
      EXPECT_TRUE(png == expected) << name;
    }
  }
}

TEST(frame, a_palette_over_the_states_colours_zoom_and_sizes) {
  temp_folder dir;
  // A 32-byte palette fills line 0 over the state's colour memory: the
  // backdrop shows its entry 5, or the state's own entry 37.
  std::vector<uint8_t> line = well_formed_bin(16);
  write_bytes(dir.file("line.bin"), line);
  for (uint8_t backdrop : {0x05, 0x25}) {
    scene s = scenes::base(false); // 256 wide
    s.video.registers[1] |= 0x08;  // 240 high
    s.video.registers[7] = backdrop;
    std::string path = write_scene(dir, "small.gs0", s);
    run_result r = run({"frame", "--zoom", "2", "--palette",
                        dir.file("line.bin"), path, dir.file("f.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    unsigned w = 0, h = 0;
    std::vector<uint8_t> png = png_pixels(dir.file("f.png"), w, h);
    EXPECT_EQ(w, 512u);
    EXPECT_EQ(h, 480u);
    const std::vector<uint8_t> state_colour =
        colour_of({static_cast<uint8_t>(s.cram[backdrop] >> 8),
                   static_cast<uint8_t>(s.cram[backdrop] & 0xFF)},
                  0, linear_levels);
    if (backdrop < 16) {
      ASSERT_NE(colour_of(line, backdrop, linear_levels), state_colour);
      EXPECT_EQ(pixel(png, w, 511, 479),
                colour_of(line, backdrop, linear_levels));
    } else {
      EXPECT_EQ(pixel(png, w, 511, 479), state_colour);
    }
  }
}

TEST(frame, states_it_cannot_draw_are_refused_with_nothing_written) {
  temp_folder dir;
  scene master_system = scenes::base();
  master_system.video.registers[1] &= ~0x04;
  std::string short_state = scene_state(scenes::base(), 0x200);
  short_state.resize(0x400);
  write_bytes(dir.file("short.gs0"), as_bytes(short_state));
  write_bytes(dir.file("long.bin"), std::vector<uint8_t>(200, 0));
  struct {
    std::string path, reason;
  } cases[] = {
      {write_scene(dir, "ms.gs0", master_system),
       "the video chip is in its Master System mode"},
  };
  for (const auto &c : cases) {
    run_result r = run({"frame", c.path, dir.file("out.png")});
    EXPECT_EQ(r.status, 1) << c.reason;
    EXPECT_EQ(r.err, "level-palette: " + c.path + ": " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png"))) << c.reason;
  }
  // Not a state: the reason extract gives.
  run_result extract =
      run({"extract", dir.file("short.gs0"), dir.file("x.bin")});
  run_result r = run({"frame", dir.file("short.gs0"), dir.file("out.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.status, extract.status);
  EXPECT_EQ(r.err, extract.err);
  // A bad palette, a missing operand, writing over the input.
  std::string good = write_scene(dir, "good.gs0", scenes::base());
  r = run(
      {"frame", "--palette", dir.file("long.bin"), good, dir.file("out.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("long.bin") +
                       ": a palette file is at most 128 bytes, this one has "
                       "200\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
  r = run({"frame", good});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: frame takes STATE and OUT.png");
  r = run({"frame", good, good});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + good +
                       ": is an input; level-palette never writes over it\n");
}
