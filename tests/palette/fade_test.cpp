// The games' fades, against tables worked out by hand from the routines
// (Sonic 1's FadeIn_AddColour, FadeOut_DecColour, WhiteIn_DecColour and
// WhiteOut_AddColour; Sonic 2's are the same): every step of each kind for
// a few colours, and the range of entries a fade covers.
#include "palette/fade.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A colour through all 22 steps: the palette's word, then steps 0 to 22.
struct fade_case {
  const char *name;
  fade_kind kind;
  uint16_t word;
  uint16_t steps[fade_steps + 1];
};

// Worked out by hand. From black: blue rises while the word with one more
// blue level is not above the target, then green the same way, then red.
// To black: red falls first, then green, then blue. From white: blue falls
// while the word with one blue level less is not below the target, then
// green, then red. To white: red rises first, then green, then blue.
const fade_case cases[] = {
    {"from black to white",
     fade_kind::from_black,
     0x0EEE,
     {0x000, 0x200, 0x400, 0x600, 0x800, 0xA00, 0xC00, 0xE00,
      0xE20, 0xE40, 0xE60, 0xE80, 0xEA0, 0xEC0, 0xEE0, 0xEE2,
      0xEE4, 0xEE6, 0xEE8, 0xEEA, 0xEEC, 0xEEE, 0xEEE}},
    {"from black to $0246",
     fade_kind::from_black,
     0x0246,
     {0x000, 0x200, 0x220, 0x240, 0x242, 0x244, 0x246, 0x246,
      0x246, 0x246, 0x246, 0x246, 0x246, 0x246, 0x246, 0x246,
      0x246, 0x246, 0x246, 0x246, 0x246, 0x246, 0x246}},
    // One blue level, then red: green one level up would pass $0208.
    {"from black to $0208",
     fade_kind::from_black,
     0x0208,
     {0x000, 0x200, 0x202, 0x204, 0x206, 0x208, 0x208, 0x208,
      0x208, 0x208, 0x208, 0x208, 0x208, 0x208, 0x208, 0x208,
      0x208, 0x208, 0x208, 0x208, 0x208, 0x208, 0x208}},
    {"to black from white",
     fade_kind::to_black,
     0x0EEE,
     {0xEEE, 0xEEC, 0xEEA, 0xEE8, 0xEE6, 0xEE4, 0xEE2, 0xEE0,
      0xEC0, 0xEA0, 0xE80, 0xE60, 0xE40, 0xE20, 0xE00, 0xC00,
      0xA00, 0x800, 0x600, 0x400, 0x200, 0x000, 0x000}},
    {"to black from $0246",
     fade_kind::to_black,
     0x0246,
     {0x246, 0x244, 0x242, 0x240, 0x220, 0x200, 0x000, 0x000,
      0x000, 0x000, 0x000, 0x000, 0x000, 0x000, 0x000, 0x000,
      0x000, 0x000, 0x000, 0x000, 0x000, 0x000, 0x000}},
    {"from white to black",
     fade_kind::from_white,
     0x0000,
     {0xEEE, 0xCEE, 0xAEE, 0x8EE, 0x6EE, 0x4EE, 0x2EE, 0x0EE,
      0x0CE, 0x0AE, 0x08E, 0x06E, 0x04E, 0x02E, 0x00E, 0x00C,
      0x00A, 0x008, 0x006, 0x004, 0x002, 0x000, 0x000}},
    // Blue falls to $2EE, the last word not below the target; green to
    // $24E; then red.
    {"from white to $0246",
     fade_kind::from_white,
     0x0246,
     {0xEEE, 0xCEE, 0xAEE, 0x8EE, 0x6EE, 0x4EE, 0x2EE, 0x2CE,
      0x2AE, 0x28E, 0x26E, 0x24E, 0x24C, 0x24A, 0x248, 0x246,
      0x246, 0x246, 0x246, 0x246, 0x246, 0x246, 0x246}},
    {"to white from black",
     fade_kind::to_white,
     0x0000,
     {0x000, 0x002, 0x004, 0x006, 0x008, 0x00A, 0x00C, 0x00E,
      0x02E, 0x04E, 0x06E, 0x08E, 0x0AE, 0x0CE, 0x0EE, 0x2EE,
      0x4EE, 0x6EE, 0x8EE, 0xAEE, 0xCEE, 0xEEE, 0xEEE}},
    {"to white from $0246",
     fade_kind::to_white,
     0x0246,
     {0x246, 0x248, 0x24A, 0x24C, 0x24E, 0x26E, 0x28E, 0x2AE,
      0x2CE, 0x2EE, 0x4EE, 0x6EE, 0x8EE, 0xAEE, 0xCEE, 0xEEE,
      0xEEE, 0xEEE, 0xEEE, 0xEEE, 0xEEE, 0xEEE, 0xEEE}},
};

class fade_steps_test : public testing::TestWithParam<fade_case> {};

TEST_P(fade_steps_test, every_step_is_the_routines) {
  const fade_case &c = GetParam();
  uint16_t palette[64] = {};
  palette[37] = c.word;
  for (int step = 0; step <= fade_steps; step++) {
    uint16_t out[64];
    fade_at_step(c.kind, palette, 0, 64, step, out);
    EXPECT_EQ(out[37], c.steps[step]) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(fades, fade_steps_test, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<fade_case> &i) {
                           std::string n = i.param.name;
                           for (char &ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return n;
                         });

} // namespace

TEST(fade, covers_only_its_entries) {
  uint16_t palette[64];
  for (int e = 0; e < 64; e++)
    palette[e] = static_cast<uint16_t>(0x0222 + 2 * (e % 7));
  uint16_t out[64];
  // A level's fade-in: entries 16 to 63 start black, 0 to 15 stay.
  fade_at_step(fade_kind::from_black, palette, 16, 64, 0, out);
  for (int e = 0; e < 64; e++)
    EXPECT_EQ(out[e], e < 16 ? palette[e] : 0) << "entry " << e;
  fade_at_step(fade_kind::to_white, palette, 16, 64, fade_steps, out);
  for (int e = 0; e < 64; e++)
    EXPECT_EQ(out[e], e < 16 ? palette[e] : 0x0EEE) << "entry " << e;
  // Past the last step is the last step.
  uint16_t past[64];
  fade_at_step(fade_kind::to_white, palette, 16, 64, fade_steps + 5, past);
  EXPECT_EQ(std::vector<uint16_t>(past, past + 64),
            std::vector<uint16_t>(out, out + 64));
}

TEST(fade, kinds_by_name) {
  for (int k = 0; k < fade_kinds; k++) {
    fade_kind kind;
    ASSERT_TRUE(
        fade_kind_of_name(fade_kind_name(static_cast<fade_kind>(k)), kind));
    EXPECT_EQ(static_cast<int>(kind), k);
  }
  fade_kind kind;
  EXPECT_FALSE(fade_kind_of_name("to-grey", kind));
  EXPECT_STREQ(fade_kind_name(fade_kind::from_white), "from-white");
}
