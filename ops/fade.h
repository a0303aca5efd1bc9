// View/Fade...: the palette shown at a step of one of the games' fades.
#ifndef OPS_FADE_H
#define OPS_FADE_H

#include "ops/result.h"
#include "palette/fade.h"

#include <bitset>
#include <cstdint>

// The fade shown: its kind, its entries (first to end - 1) and step.
struct fade_view {
  bool shown = false;
  fade_kind kind = fade_kind::from_black;
  int first = 0, end = 64;
  int step = 0;
};
extern fade_view shown_fade;

// The entries a level's fade-in covers (Sonic 1's level fades in lines 1
// to 3), and the others (all 64).
constexpr int level_fade_first = 16;

// Shows the palette at a step (0 to 22) of a fade of entries first to end
// - 1; logs "fade: KIND, entries A to B" when the kind or the entries are
// new (the steps are shown, not logged).
change show_fade(fade_kind kind, int first, int end, int step);
// Shows the palette without the fade again.
change hide_fade();
// Puts the fade's step over `words` (what the palette and the cycles
// show), marking its entries in `over`; nothing when no fade is shown.
void put_fade_words(uint16_t words[64], std::bitset<64> &over);
// (The games fade the water palette with the dry one: the same for it.)

#endif
