// The palette store: the 64 entries as colour words and as display colours,
// the shade mode that maps one to the other, and the entry being edited.
#ifndef PALETTE_PALETTE_H
#define PALETTE_PALETTE_H

#include "levels.h"

#include <cstdint>

constexpr int palette_entries = 64;
constexpr int palette_bytes = 2 * palette_entries;
constexpr int entries_per_line = 16;
constexpr int palette_lines = palette_entries / entries_per_line;
// Byte offsets of line 0 (the character palette) and line 1, where the level
// palette (lines 1 to 3) starts.
constexpr int character_offset = 0;
constexpr int level_offset = 2 * entries_per_line;

// Where a raw palette file of `length` bytes is read when nothing else says:
// the level palette's 96 bytes at its place, anything else from byte 0.
constexpr int raw_palette_offset(long long length) {
  return length == palette_bytes - level_offset ? level_offset
                                                : character_offset;
}

enum channel { channel_red = 0, channel_green = 1, channel_blue = 2 };

// Colour words as the console stores them: byte 2e is blue, byte 2e+1 holds
// green in the high nibble and red in the low nibble.
extern uint8_t palette_data[palette_bytes];
// Display colour of each entry: red, green, blue.
extern uint8_t palette_rgb[palette_entries][3];
extern uint8_t color_scale;
extern uint8_t color_offset;
extern uint8_t selected_entry;
// Levels of the selected entry: red, green, blue.
extern uint8_t current_color[3];
// The level table on screen and the shade mode in force, which the
// measured table needs.
extern level_table level_table_in_use;
extern shade_mode shade_in_force;

// Recomputes the display colour of entry e under the shade mode, and logs it.
void convert_entry(int e);
// The one writer of an entry's word for a load, a paste or an undo: stores
// it, blue byte first, and re-renders the entry with convert_entry's lines.
void write_entry(int e, uint16_t word);
// Puts n bytes into a palette's 128 bytes from byte start on, as a raw
// palette file is read: where the range starts or ends inside a word,
// that word's other byte stays. False, and nothing changed, for a range
// outside the palette.
bool place_bytes(uint8_t (&palette)[palette_bytes], int start,
                 const uint8_t *bytes, int n);
// Writes n bytes into palette_data as place_bytes does, through
// write_entry for each entry they touch.
void write_range(int start, const uint8_t *bytes, int n);
// Recomputes and logs every entry.
void convert_all();
// Takes the scale and offset of shade mode 0, 1 or 2; other numbers keep the
// mode. Nothing is re-rendered.
void set_shade(int mode);
// Switches the shade mode as set_shade does and re-renders the palette.
void set_shade_mode(int mode);
// Writes one level of the selected entry from a slider's value: the word as
// the channel's rule makes it, and only that channel's display value, with
// no log line.
void set_component(int channel, double value);
// Makes e the edited entry and takes its levels into current_color.
void select_entry(int e);
// The display value of a level under the current shade mode and table.
uint8_t shade_level(uint8_t level);
// Puts another level table on screen: logs "levels: measured" or "levels:
// linear" and re-renders every entry. False, and nothing done, when that
// table is on screen already.
bool set_level_table(level_table table);

#endif
