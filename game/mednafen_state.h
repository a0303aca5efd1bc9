// Mednafen's save state of its Mega Drive module, as Debian's 1.29 writes
// it: a gzip stream (or, as Mednafen also loads it, the same bytes plain)
// of a 32-byte header ("MDFNSVST", the time, the release, the state's
// length, the width and height of a preview picture), the preview (3
// bytes a pixel), then sections, each a name of 32 bytes and a
// little-endian 32-bit length before its variables, each a name (its
// length in a byte first), a little-endian 32-bit length and its bytes.
// Section "VDP" holds "vram" (each word's two bytes swapped), "cram" (64
// little-endian words, each colour packed in 9 bits: red, green, blue
// from the top), "vsram" (64 little-endian words) and "reg" (32
// registers); section "MAIN" holds "work_ram", the 68000 RAM in the
// 68000's order.
#ifndef GAME_MEDNAFEN_STATE_H
#define GAME_MEDNAFEN_STATE_H

#include "game/video_state.h"
#include "palette/colour_words.h"

#include <cstddef>
#include <string>

// Whether bytes begin as a Mednafen state does: a gzip stream whose first
// bytes inflate to "MDFNSVST", or "MDFNSVST" itself.
bool looks_like_mednafen_state(const std::string &bytes);
// Whether a gzip stream is named as Mednafen names its states (.mc0 to
// .mc9), so that one too cut or damaged to show its header is still
// refused as a state.
bool is_mednafen_state_name(const std::string &path, const std::string &bytes);

// What a Mednafen state holds, read whole.
struct mednafen_contents {
  bool compressed = true; // a gzip stream, as Mednafen writes it
  std::string plain;      // the state's bytes, uncompressed
  size_t colours_at = 0;  // where "cram" starts in `plain`
  word_list colours;      // 64 words, in the console's form
  video_state video;
  std::string ram; // 64 KiB in the 68000's order
};
// Reads a Mednafen state: "" and its contents, or why it cannot be read
// (bad compression, a cut stream, sections or variables that do not
// parse, the chip's memories missing or of another size).
std::string read_mednafen_state(const std::string &bytes,
                                mednafen_contents &out);
// The state's bytes with words in its colour memory from entry `first`,
// compressed again when it was (its preview picture stays as it was);
// "" and the bytes, or why it could not be compressed.
std::string patch_mednafen_colours(const mednafen_contents &read,
                                   const word_list &words, std::string &bytes,
                                   size_t first = 0);

// A colour word in Mednafen's 9 bits, and back.
uint16_t mednafen_packed(uint16_t word);
uint16_t mednafen_word(uint16_t packed);

#endif
