// level-palette frame --game: a Sonic 1 or Sonic 2 state drawn with the
// game's own palettes from its RAM, dry to the line interrupt's line and
// water after it, pixel by pixel; a state without them is told so once and
// drawn from its colour memory.
#include "cli_fixture.h"
#include "game/scenes.h"
#include "game/water_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

namespace {

// Each pixel as the scene's entries and shades show it in two palettes.
std::vector<uint8_t> expected(const scene &s, const game_ram_palettes &p,
                              int first_water) {
  screen_image image;
  draw_screen(s.video, image);
  std::vector<uint8_t> out;
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++) {
      uint8_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
      int e = screen_entry(pixel);
      rgb c = word_rgb(y < first_water ? p.dry[e] : p.water[e], linear_levels,
                       screen_shade(pixel));
      out.insert(out.end(), {c.red, c.green, c.blue});
    }
  return out;
}

} // namespace

TEST(frame, a_named_game_draws_its_palettes_from_its_ram_at_its_line) {
  temp_folder dir;
  scene s = scenes::planes();
  for (auto [name, game] : {std::pair{"s1", sonic_game::sonic_1},
                            std::pair{"s2", sonic_game::sonic_2}}) {
    for (int line : {0, 95, 222, 223}) {
      std::string state = scene_state(s, 0x200);
      game_ram_palettes p = distinct_palettes(line);
      put_game_palettes(state, game, p);
      write_bytes(dir.file("game.gs0"), as_bytes(state));
      run_result r = run(
          {"frame", dir.file("game.gs0"), dir.file("f.png"), "--game", name});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      unsigned w = 0, h = 0;
      std::vector<uint8_t> png = png_pixels(dir.file("f.png"), w, h);
      EXPECT_TRUE(png == expected(s, p, line + 1)) << name << " line " << line;
    }
  }
  // Out of the water's zone the dry palette alone; all under water, the
  // water one alone.
  std::string state = scene_state(s, 0x200);
  game_ram_palettes p = distinct_palettes(100);
  p.water_on = false;
  put_game_palettes(state, sonic_game::sonic_1, p);
  write_bytes(dir.file("dry.gs0"), as_bytes(state));
  ASSERT_EQ(
      run({"frame", dir.file("dry.gs0"), dir.file("f.png"), "--game", "s1"})
          .status,
      0);
  unsigned w = 0, h = 0;
  EXPECT_TRUE(png_pixels(dir.file("f.png"), w, h) == expected(s, p, 224));
  p.water_on = true;
  p.all_water = true;
  put_game_palettes(state, sonic_game::sonic_2, p);
  write_bytes(dir.file("wet.gs0"), as_bytes(state));
  ASSERT_EQ(
      run({"frame", dir.file("wet.gs0"), dir.file("f.png"), "--game", "s2"})
          .status,
      0);
  EXPECT_TRUE(png_pixels(dir.file("f.png"), w, h) == expected(s, p, 0));
}

TEST(frame, a_state_without_the_games_buffers_is_told_and_drawn_as_it_is) {
  temp_folder dir;
  scene s = scenes::planes();
  write_bytes(dir.file("plain.gs0"), as_bytes(scene_state(s, 0x200)));
  run_result r =
      run({"frame", dir.file("plain.gs0"), dir.file("f.png"), "--game", "s2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + dir.file("plain.gs0") +
                       ": the game's palette buffers are not in this state\n");
  run_result plain = run({"frame", dir.file("plain.gs0"), dir.file("g.png")});
  EXPECT_EQ(read_bytes(dir.file("f.png")), read_bytes(dir.file("g.png")));
  r = run({"frame", dir.file("plain.gs0"), dir.file("f.png"), "--game", "s3"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --game is s1 or s2");
}
