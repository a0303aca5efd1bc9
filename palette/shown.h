// The palette the windows show: the store's, unless something is shown
// over it for a while (a played cycle frame, a step of a fade). What is
// shown over the store never changes the store: the sliders, undo, Copy
// and Save work on the store as it is, and the store shows again when
// nothing is shown over it.
#ifndef PALETTE_SHOWN_H
#define PALETTE_SHOWN_H

#include "palette.h"

#include <bitset>
#include <cstdint>

// Shows words[e] in place of the store's word for each entry e of `over`,
// the store's everywhere else; the entries whose shown word changed.
std::bitset<palette_entries>
show_over_store(const uint16_t words[palette_entries],
                const std::bitset<palette_entries> &over);
// Shows the store everywhere again; the entries whose shown word changed.
std::bitset<palette_entries> show_store();
// True while anything is shown over the store.
bool shown_over_store();
// The entries shown over the store (none when the store shows).
const std::bitset<palette_entries> &entries_shown_over();

// The word shown for entry e, and all 64.
uint16_t shown_word(int e);
void shown_words(uint16_t words[palette_entries]);
// The display colours shown, under the shade mode and level table in
// force: the store's own palette_rgb where nothing is shown over it.
const uint8_t (*shown_rgb())[3];
// The display colour of entry e's shown word, as the preview shows it.
const uint8_t *shown_rgb_of(int e);

// The same for the palette that waits beside the working one (the water
// palette, or the dry one while the water one works): words shown over it
// in the entries of `over`; true when a shown word changed.
bool show_over_waiting(const uint16_t words[palette_entries],
                       const std::bitset<palette_entries> &over);
void shown_waiting_words(uint16_t words[palette_entries]);
// The dry and the water palettes as shown (the dry one's words for both
// while no water palette is open).
void shown_dry_words(uint16_t words[palette_entries]);
void shown_water_words(uint16_t words[palette_entries]);

#endif
