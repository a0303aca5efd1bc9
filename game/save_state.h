// An emulator's save state: the GST format of the Gens family and Kega
// Fusion, with the console's colour memory (little-endian), video memory
// and the video chip's state in it. Every offset of its layout is here.
#ifndef GAME_SAVE_STATE_H
#define GAME_SAVE_STATE_H

#include "video_state.h"

#include "palette/colour_words.h"

#include <cstddef>
#include <string>

// A GST save state: "GST" and at least 0x22478 bytes, with the video
// chip's 24 registers, its colour memory (64 words) and vertical-scroll
// memory (40 words), both little-endian, the 68000's RAM (each word's high
// byte first, as BlastEm writes it) and the video memory.
constexpr size_t state_registers_at = 0xFA;
constexpr size_t state_colours_at = 0x112;
constexpr size_t state_vsram_at = 0x192;
constexpr size_t state_ram_at = 0x2478;
constexpr size_t state_ram_bytes = 0x10000;
constexpr size_t state_video_at = 0x12478;
constexpr size_t state_video_bytes = 0x10000;
constexpr size_t state_min_bytes = state_video_at + state_video_bytes;
// Whether a file is a save state, by the one rule of both programs: a file
// with a console header is a ROM; otherwise a file named .gs0 to .gs9, or
// one that begins with GST, is a save state, which state_problem may still
// refuse (too short, no signature).
bool is_state_file(const std::string &path, const std::string &bytes);
// Why bytes are not a save state ("" when they are).
std::string state_problem(const std::string &state);
// The same for a file by the rule above: a ROM with a console header is no
// save state whatever it begins with.
std::string state_file_problem(const std::string &bytes);
// Its colour memory, 64 words, little-endian in the file.
word_list state_colours(const std::string &state);
// Writes words into its colour memory from entry `first`.
void patch_state_colours(std::string &state, const word_list &words,
                         size_t first = 0);
// Its video memory: 65,536 bytes, 2,048 raw tiles (zeros for a state too
// short to hold it).
std::string state_video(const std::string &state);
// The video chip's state it holds (for a state that state_problem
// accepts; zeros past the end of a shorter one).
video_state video_state_of(const std::string &state);

#endif
