// The games' palettes in a state's RAM, where the disassemblies put them,
// and the screen drawn as the line interrupt shows it: the dry palette to
// the interrupt's line, the water palette after it, pixel by pixel.
#include "game/any_state.h"
#include "game/scenes.h"
#include "game/screen_colours.h"
#include "game/sonic_ram.h"
#include "game/water_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

TEST(sonic_ram, the_palettes_and_the_line_are_where_each_game_keeps_them) {
  for (sonic_game game : {sonic_game::sonic_1, sonic_game::sonic_2}) {
    std::string state = scene_state(scenes::base(), 0x200);
    game_ram_palettes want = distinct_palettes(111);
    put_game_palettes(state, game, want);
    ram_palettes p = palettes_in_ram(game, any_state_ram(state));
    EXPECT_TRUE(p.held);
    for (int e = 0; e < 64; e++) {
      EXPECT_EQ(p.dry[e], want.dry[e]);
      EXPECT_EQ(p.water[e], want.water[e]);
    }
    EXPECT_EQ(p.line, 111);
    EXPECT_TRUE(p.water_shown);
    EXPECT_EQ(first_water_row(p, 224), 112);
    EXPECT_EQ(first_water_row(p, 448), 224); // both fields woven
    // Sonic 1 keeps its water palette at $FFFA80, Sonic 2 at $FFF080: the
    // other game's reading finds other words there.
    sonic_game other =
        game == sonic_game::sonic_1 ? sonic_game::sonic_2 : sonic_game::sonic_1;
    EXPECT_NE(palettes_in_ram(other, any_state_ram(state)).water[5],
              want.water[5]);
  }
  // No water shown (Sonic 1 out of Labyrinth), all of it under water, a
  // line past the screen, and a state with nothing in its RAM.
  std::string state = scene_state(scenes::base(), 0x200);
  game_ram_palettes p = distinct_palettes(50);
  p.water_on = false;
  put_game_palettes(state, sonic_game::sonic_1, p);
  EXPECT_EQ(
      first_water_row(
          palettes_in_ram(sonic_game::sonic_1, any_state_ram(state)), 224),
      224);
  p.water_on = true;
  p.all_water = true;
  put_game_palettes(state, sonic_game::sonic_2, p);
  EXPECT_EQ(
      first_water_row(
          palettes_in_ram(sonic_game::sonic_2, any_state_ram(state)), 224),
      0);
  p.all_water = false;
  p.line = 250;
  put_game_palettes(state, sonic_game::sonic_2, p);
  EXPECT_EQ(
      first_water_row(
          palettes_in_ram(sonic_game::sonic_2, any_state_ram(state)), 224),
      224);
  EXPECT_FALSE(palettes_in_ram(sonic_game::sonic_1, any_state_ram(scene_state(
                                                        scenes::base(), 0x200)))
                   .held);
}

TEST(sonic_ram, the_screen_is_dry_to_the_line_and_water_after_it) {
  scene s = scenes::planes();
  s.video.registers[12] |= 0x08; // shadow and highlight too
  screen_image image;
  draw_screen(s.video, image);
  game_ram_palettes p = distinct_palettes(100);
  for (level_table table : {linear_levels, measured_levels}) {
    std::vector<uint8_t> drawn;
    screen_rgb_split(image, colours_of_words(p.dry, table),
                     colours_of_words(p.water, table), 101, 1, drawn);
    ASSERT_EQ(drawn.size(), 320u * 224 * 3);
    for (int y = 0; y < 224; y++)
      for (int x = 0; x < 320; x++) {
        uint8_t pixel = image.pixels[static_cast<size_t>(y) * 320 + x];
        int e = screen_entry(pixel);
        rgb want = word_rgb(y <= 100 ? p.dry[e] : p.water[e], table,
                            screen_shade(pixel));
        const uint8_t *got = &drawn[3 * (static_cast<size_t>(y) * 320 + x)];
        ASSERT_EQ(got[0], want.red) << x << "," << y;
        ASSERT_EQ(got[1], want.green) << x << "," << y;
        ASSERT_EQ(got[2], want.blue) << x << "," << y;
      }
  }
}
