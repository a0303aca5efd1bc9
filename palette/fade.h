// The games' own fades: each frame of a fade moves every colour of a range
// of entries one level in one channel, for 22 frames, as Sonic 1's
// PaletteFadeIn, PaletteFadeOut, PaletteWhiteIn and PaletteWhiteOut and
// Sonic 2's Pal_FadeFromBlack, Pal_FadeToBlack, Pal_FadeFromWhite and
// Pal_FadeToWhite do (the two games' rules are the same).
#ifndef PALETTE_FADE_H
#define PALETTE_FADE_H

#include <cstdint>
#include <string>

enum class fade_kind { from_black, to_black, from_white, to_white };
constexpr int fade_kinds = 4;
// The frames of a fade: the routines step the palette 22 times ($15 + 1).
constexpr int fade_steps = 22;

// "from-black", "to-black", "from-white", "to-white".
const char *fade_kind_name(fade_kind kind);
// The kind of a name as fade_kind_name gives it; false for another.
bool fade_kind_of_name(const std::string &name, fade_kind &kind);

// One frame of the fade for one word, as the routines' word arithmetic
// does it (whatever bits the word has):
// - from black toward target: blue up first, then green, then red (a
//   channel moves when the word with that channel one level up is not
//   above the target);
// - to black: red down first, then green, then blue;
// - from white toward target: blue down first, then green, then red (a
//   channel moves when the word with that channel one level down is not
//   below the target);
// - to white: red up first, then green, then blue.
// A word at its end (the target, black $0000, white $0EEE) stays.
uint16_t fade_word(fade_kind kind, uint16_t word, uint16_t target);

// The palette at `step` (0 to 22) of a fade of `palette` over entries
// first to end - 1, into `out`: step 0 is where the fade starts (the range
// black or white for the from kinds, the palette itself for the to kinds)
// and each step after it is one frame of the routine. The entries outside
// the range are the palette's. Steps past 22 are step 22.
void fade_at_step(fade_kind kind, const uint16_t palette[64], int first,
                  int end, int step, uint16_t out[64]);

#endif
