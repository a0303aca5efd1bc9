// The water palette: a second palette of 64 entries beside the dry one (a
// zone's palette2, a game's water palette in a save state), each entry
// with its own place and the palette with its own record of the disk. One
// of the two is the working palette (palette_data, entry_places and the
// history's record of the disk: what the grid, the sliders, Copy, Paste
// and File/Save work on); the other waits. Undo covers both, and which of
// them works.
#ifndef PALETTE_WATER_H
#define PALETTE_WATER_H

#include "palette.h"
#include "places.h"

#include <cstdint>

// The palette that waits, as the history keeps it.
struct waiting_palette {
  uint8_t bytes[palette_bytes] = {};
  entry_place places[palette_entries] = {};
};

// Whether a water palette is open, and whether it is the working one.
bool water_palette_open();
bool water_palette_working();
// Opens a water palette, all zero with no places; one that is open stays.
// A load puts words into it through switch_working_palette.
void open_water_palette();
// Makes the other palette the working one: its entries whose word differs
// from the working one's are written with write_entry (and its lines), and
// the places and the records of the disk go with their palettes.
void switch_working_palette();
// The same, with nothing rendered: for an operation on the other palette
// that switches back before anything is drawn (File/Save of both).
void swap_palettes_quietly();

// The dry and the water palette's words, whichever of them works (the dry
// one's for both while no water palette is open).
void dry_palette_words(uint16_t words[palette_entries]);
void water_palette_words(uint16_t words[palette_entries]);

// The waiting palette and its disk record, for the history.
const waiting_palette &palette_waiting();
// Puts the water palette's state back as a step of the history holds it:
// open or not, the working one, the waiting one's words and places.
void put_water_state(bool open, bool working, const waiting_palette &w);
// Whether the waiting palette differs from what its files hold.
bool waiting_unsaved();
// Closes the water palette, the dry one working again.
void close_water_palette();
// Forgets it at once, whatever works (the store is being reset).
void reset_water_palette();

#endif
