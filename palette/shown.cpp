/*
 * Lays temporary words over the working palette and, separately, over the waiting one, without
 * writing to either. A mask says which entries are covered; the others are read from the palette
 * itself at each call, so an edit to the store shows through at once. Words outside the mask are
 * kept but have no effect. The dry and water readers pick one of the two overlays by which palette
 * works at that moment.
 */
#include "shown.h"

#include "colour_words.h"
#include "water.h"

#include <cstring>

namespace {

std::bitset<palette_entries> over_mask;
uint16_t over_words[palette_entries];
uint8_t composed_rgb[palette_entries][3];
std::bitset<palette_entries> waiting_mask;
uint16_t waiting_words[palette_entries];

uint16_t store_word(int e) {
  return word_of(palette_data + 2 * e);
}

} // namespace

std::bitset<palette_entries>
show_over_store(const uint16_t words[palette_entries],
                const std::bitset<palette_entries> &over) {
  std::bitset<palette_entries> changed;
  for (int e = 0; e < palette_entries; e++) {
    // Compared while the old overlay still stands: an entry counts only if its visible word
    // differs, so showing the same frame twice over an unchanged store gives an empty set.
    uint16_t before = shown_word(e);
    uint16_t after =
        over.test(static_cast<size_t>(e)) ? words[e] : store_word(e);
    if (before != after)
      changed.set(static_cast<size_t>(e));
  }
  std::memcpy(over_words, words, sizeof over_words);
  over_mask = over;
  return changed;
}

bool show_over_waiting(const uint16_t words[palette_entries],
                       const std::bitset<palette_entries> &over) {
  uint16_t before[palette_entries], after[palette_entries];
  shown_waiting_words(before);
  std::memcpy(waiting_words, words, sizeof waiting_words);
  waiting_mask = over;
  shown_waiting_words(after);
  return std::memcmp(before, after, sizeof before) != 0;
}

void shown_waiting_words(uint16_t words[palette_entries]) {
  const uint8_t *bytes = palette_waiting().bytes;
  for (int e = 0; e < palette_entries; e++)
    words[e] = waiting_mask.test(static_cast<size_t>(e))
                   ? waiting_words[e]
                   : word_of(bytes + 2 * e);
}

void shown_dry_words(uint16_t words[palette_entries]) {
  if (water_palette_working())
    shown_waiting_words(words);
  else
    shown_words(words);
}

void shown_water_words(uint16_t words[palette_entries]) {
  if (water_palette_open() && !water_palette_working())
    shown_waiting_words(words);
  else
    shown_words(words);
}

std::bitset<palette_entries> show_store() {
  std::bitset<palette_entries> changed;
  // A covered entry whose word equals the store's looks the same afterwards and is not reported.
  for (int e = 0; e < palette_entries; e++)
    if (over_mask.test(static_cast<size_t>(e)) &&
        over_words[e] != store_word(e))
      changed.set(static_cast<size_t>(e));
  over_mask.reset();
  return changed;
}

bool shown_over_store() {
  return over_mask.any();
}

const std::bitset<palette_entries> &entries_shown_over() {
  return over_mask;
}

uint16_t shown_word(int e) {
  if (e < 0 || e >= palette_entries)
    return 0;
  return over_mask.test(static_cast<size_t>(e)) ? over_words[e] : store_word(e);
}

void shown_words(uint16_t words[palette_entries]) {
  for (int e = 0; e < palette_entries; e++)
    words[e] = shown_word(e);
}

const uint8_t (*shown_rgb())[3] {
  if (over_mask.none())
    return palette_rgb;
  for (int e = 0; e < palette_entries; e++)
    std::memcpy(composed_rgb[e], shown_rgb_of(e), 3);
  return composed_rgb;
}

const uint8_t *shown_rgb_of(int e) {
  // Shared by the calls for covered entries, so the colour returned lasts only until the next such
  // call; shown_rgb copies it out at once.
  static uint8_t one[3];
  if (e < 0 || e >= palette_entries)
    e = 0;
  if (!over_mask.test(static_cast<size_t>(e)))
    return palette_rgb[e];
  // The word holds blue, green and red from the high byte down: $0A4E gives red 14, green 4, blue
  // 10.
  uint16_t word = over_words[e];
  // As convert_entry renders the store's word, without its log.
  one[channel_red] = shade_level(static_cast<uint8_t>(word & 0x0F));
  one[channel_green] = shade_level(static_cast<uint8_t>((word >> 4) & 0x0F));
  one[channel_blue] = shade_level(static_cast<uint8_t>(word >> 8));
  return one;
}
