// BlastEm's own save state, as its 0.6 releases write it (`state_format
// native`): "BLSTSZ" and two bytes, then sections, each a big-endian
// 16-bit number and 32-bit length before its bytes. The video chip's
// section (3) holds, after its version (3) and its video memory's size in
// KiB (64), the video memory, colour memory (64 words), vertical-scroll
// memory (64 words), the sprite cache (320 bytes) and the 24 registers;
// the 68000 RAM's section (10) holds its size in KiB (64) and the RAM.
// Every word is big-endian, as the 68000 reads it.
#ifndef GAME_BLASTEM_STATE_H
#define GAME_BLASTEM_STATE_H

#include "game/video_state.h"
#include "palette/colour_words.h"

#include <cstddef>
#include <string>

// The signature its states begin with.
constexpr char blastem_signature[] = "BLSTSZ\x01\x07";
constexpr size_t blastem_signature_bytes = 8;
// The video chip's section's version this program reads.
constexpr int blastem_video_version = 3;

// Whether bytes begin as a BlastEm state does ("BLSTSZ").
bool looks_like_blastem_state(const std::string &bytes);

// What a BlastEm state holds, read whole.
struct blastem_contents {
  size_t colours_at = 0; // where its colour memory's first word is
  word_list colours;     // 64 words
  video_state video;
  std::string ram; // 64 KiB in the 68000's order, or "" when it has none
};
// Reads a BlastEm state: "" and its contents, or why it cannot be read
// (a cut or damaged file, a video section of another version).
std::string read_blastem_state(const std::string &bytes, blastem_contents &out);
// Writes words into its colour memory from entry `first` (a state that
// read_blastem_state accepts; nothing else changes, there is no checksum).
void patch_blastem_colours(std::string &bytes, const blastem_contents &read,
                           const word_list &words, size_t first = 0);

#endif
