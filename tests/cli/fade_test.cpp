// level-palette fade: the palette after each of the 22 steps of each kind,
// as raw palettes one after the other or a PNG strip, over the entries
// asked for; what it refuses, with nothing written.
#include "cli_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

namespace {

// Entry e's word in step s (1 to 22) of raw output.
uint16_t word_at(const std::vector<uint8_t> &out, int step, int e) {
  return word_of(out.data() + 128 * (step - 1) + 2 * e);
}

// A palette of 128 bytes with entry 37 $0246, entry 5 $0EEE, the rest 0.
std::vector<uint8_t> palette_with_colours() {
  std::vector<uint8_t> bytes(128, 0);
  bytes[2 * 37] = 0x02;
  bytes[2 * 37 + 1] = 0x46;
  bytes[2 * 5] = 0x0E;
  bytes[2 * 5 + 1] = 0xEE;
  return bytes;
}

} // namespace

TEST(fade, writes_the_palette_after_each_step) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), palette_with_colours());
  // Worked out by hand from the routines, steps 1 to 22 of entry 37.
  struct {
    const char *kind;
    std::vector<uint16_t> steps;
  } kinds[] = {
      {"from-black", {0x200, 0x220, 0x240, 0x242, 0x244, 0x246}},
      {"to-black", {0x244, 0x242, 0x240, 0x220, 0x200, 0x000}},
      {"from-white",
       {0xCEE, 0xAEE, 0x8EE, 0x6EE, 0x4EE, 0x2EE, 0x2CE, 0x2AE, 0x28E, 0x26E,
        0x24E, 0x24C, 0x24A, 0x248, 0x246}},
      {"to-white",
       {0x248, 0x24A, 0x24C, 0x24E, 0x26E, 0x28E, 0x2AE, 0x2CE, 0x2EE, 0x4EE,
        0x6EE, 0x8EE, 0xAEE, 0xCEE, 0xEEE}},
  };
  for (const auto &k : kinds) {
    run_result r = run(
        {"fade", dir.file("pal.bin"), dir.file("out.bin"), "--kind", k.kind});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::vector<uint8_t> out = read_bytes(dir.file("out.bin"));
    ASSERT_EQ(out.size(), 22u * 128) << k.kind;
    for (int step = 1; step <= 22; step++) {
      size_t i = static_cast<size_t>(step - 1);
      uint16_t want = i < k.steps.size() ? k.steps[i] : k.steps.back();
      EXPECT_EQ(word_at(out, step, 37), want) << k.kind << " step " << step;
    }
  }
  // A level's fade-in: entries 0 to 15 stay as the palette has them.
  run_result r = run({"fade", dir.file("pal.bin"), dir.file("level.bin"),
                      "--kind", "from-black", "--entries", "16:64"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<uint8_t> out = read_bytes(dir.file("level.bin"));
  EXPECT_EQ(word_at(out, 1, 5), 0x0EEE);
  EXPECT_EQ(word_at(out, 1, 37), 0x0200);
  // A level palette of 96 bytes goes to entries 16 to 63, as the editor
  // opens it.
  std::vector<uint8_t> whole = palette_with_colours();
  std::vector<uint8_t> level(whole.begin() + 32, whole.end());
  write_bytes(dir.file("level96.bin"), level);
  r = run({"fade", dir.file("level96.bin"), dir.file("out.bin"), "--kind",
           "to-black"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(word_at(read_bytes(dir.file("out.bin")), 2, 37), 0x0242);
}

TEST(fade, a_png_strip_has_a_row_a_step) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), palette_with_colours());
  run_result r = run({"fade", dir.file("pal.bin"), dir.file("strip.png"),
                      "--kind", "to-black", "--to", "png"});
  ASSERT_EQ(r.status, 0) << r.err;
  unsigned w = 0, h = 0;
  std::vector<uint8_t> png = png_pixels(dir.file("strip.png"), w, h);
  ASSERT_EQ(w, 64u * 8);
  ASSERT_EQ(h, 22u * 8);
  // Step 2 of entry 37, $0242: red 36, green 72, blue 36 under the
  // linear levels.
  size_t i = 3 * ((size_t(1) * 8 + 3) * w + 37 * 8 + 3);
  EXPECT_EQ(png[i], 36);
  EXPECT_EQ(png[i + 1], 72);
  EXPECT_EQ(png[i + 2], 36);
  // Entry 5 at step 22: black.
  i = 3 * ((size_t(21) * 8 + 7) * w + 5 * 8);
  EXPECT_EQ(png[i] + png[i + 1] + png[i + 2], 0);
}

TEST(fade, refuses_what_it_cannot_do_and_writes_nothing) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), palette_with_colours());
  struct {
    std::vector<std::string> args;
    int status;
    const char *err;
  } cases[] = {
      {{"fade", dir.file("pal.bin"), dir.file("o.bin")},
       2,
       "level-palette: fade needs --kind from-black, to-black, from-white or "
       "to-white\n"},
      {{"fade", dir.file("pal.bin"), dir.file("o.bin"), "--kind", "grey"},
       2,
       "level-palette: --kind is from-black, to-black, from-white or "
       "to-white\n"},
      {{"fade", dir.file("pal.bin"), dir.file("o.bin"), "--kind", "to-black",
        "--to", "gpl"},
       2,
       "level-palette: fade writes raw or png\n"},
      {{"fade", dir.file("pal.bin"), dir.file("o.bin"), "--kind", "to-black",
        "--entries", "0:65"},
       2,
       "level-palette: --entries of a fade are within 0:64\n"},
      {{"fade", dir.file("pal.bin"), "--kind", "to-black"},
       2,
       "level-palette: fade takes PALETTE and OUT\n"},
      {{"render", dir.file("pal.bin"), dir.file("p"), dir.file("o.png"),
        "--kind", "to-black"},
       2,
       "level-palette: render does not take --kind\n"},
  };
  for (const auto &c : cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
  run_result r = run(
      {"fade", dir.file("pal.bin"), dir.file("pal.bin"), "--kind", "to-black"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("pal.bin") +
                       ": is an input; level-palette never writes over it\n");
  EXPECT_EQ(read_bytes(dir.file("pal.bin")), palette_with_colours());
}
