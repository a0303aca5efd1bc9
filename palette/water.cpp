/*
 * Keeps a second palette beside the working one by exchanging contents: the working words and
 * places sit in palette_data and entry_places, the other set in waiting, and a switch swaps them
 * together with their disk records. While open is false, working is false too, and the readers of
 * words fall back to the store.
 */
#include "water.h"

#include "colour_words.h"
#include "history.h"

#include <algorithm>
#include <cstring>

namespace {

bool open = false;
bool working = false; // the water palette is the working one
waiting_palette waiting;
uint8_t waiting_on_disk[palette_bytes];

void words_of(const uint8_t *bytes, uint16_t words[palette_entries]) {
  for (int e = 0; e < palette_entries; e++)
    words[e] = word_of(bytes + 2 * e);
}

} // namespace

bool water_palette_open() {
  return open;
}

bool water_palette_working() {
  return open && working;
}

void open_water_palette() {
  if (open)
    return;
  waiting = waiting_palette();
  std::memset(waiting_on_disk, 0, sizeof waiting_on_disk);
  working = false;
  open = true;
}

void swap_palettes_quietly() {
  if (!open)
    return;
  for (int i = 0; i < palette_bytes; i++)
    std::swap(palette_data[i], waiting.bytes[i]);
  for (int e = 0; e < palette_entries; e++)
    std::swap(entry_places[e], waiting.places[e]);
  swap_disk_record(waiting_on_disk);
  working = !working;
}

void switch_working_palette() {
  if (!open)
    return;
  uint8_t before[palette_bytes];
  std::memcpy(before, palette_data, sizeof before);
  swap_palettes_quietly();
  // The swap has already put the new words in the store; the copy taken before it shows which
  // entries need write_entry to render them.
  for (int e = 0; e < palette_entries; e++)
    if (std::memcmp(before + 2 * e, palette_data + 2 * e, 2) != 0)
      write_entry(e, word_of(palette_data + 2 * e));
  select_entry(selected_entry);
}

void dry_palette_words(uint16_t words[palette_entries]) {
  words_of(water_palette_working() ? waiting.bytes : palette_data, words);
}

void water_palette_words(uint16_t words[palette_entries]) {
  if (!open)
    words_of(palette_data, words);
  else
    words_of(working ? palette_data : waiting.bytes, words);
}

const waiting_palette &palette_waiting() {
  return waiting;
}

void put_water_state(bool is_open, bool is_working, const waiting_palette &w) {
  if (is_open && !open)
    open_water_palette();
  // The switch comes before the assignment below, since its swap would otherwise carry the words
  // of w into the store.
  if (open && is_working != working)
    switch_working_palette();
  if (!is_open) {
    close_water_palette();
    return;
  }
  waiting = w;
}

bool waiting_unsaved() {
  return open && std::memcmp(waiting.bytes, waiting_on_disk,
                             sizeof waiting_on_disk) != 0;
}

void close_water_palette() {
  // Switching first brings the dry words back into the store; the reset then drops the water ones
  // left waiting.
  if (open && working)
    switch_working_palette();
  reset_water_palette();
}

void reset_water_palette() {
  open = false;
  working = false;
  waiting = waiting_palette();
  std::memset(waiting_on_disk, 0, sizeof waiting_on_disk);
}
