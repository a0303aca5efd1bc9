// Where games keep their palettes: a ROM (big-endian, as the console reads
// it, with a checksum in its header) and an emulator's save state (the GST
// format of the Gens family and Kega Fusion, colour memory little-endian).
// Reading, checking and changing their bytes in memory; no toolkit, no
// files: the callers read and write through the safe save.
#ifndef PALETTE_GAME_FILES_H
#define PALETTE_GAME_FILES_H

#include "formats.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ROMs and save states larger than this are not read.
constexpr size_t max_game_file_bytes = 16u << 20;
constexpr size_t line_bytes = 32;

// A ROM's console header: "SEGA" at 0x100 (or at 0x101 after a space).
bool rom_has_header(const std::string &rom);
// An interleaved ROM (.smd): a 512-byte header whose bytes 8 and 9 are
// 0xAA 0xBB, then 16 KiB blocks.
bool rom_is_interleaved(const std::string &rom);
// A ROM with a header long enough for its checksum and the range it sums.
bool rom_has_checksum(const std::string &rom);
// Writes the computed checksum into a ROM that has one; the old and new
// checksums (the same, and nothing written, for a ROM without).
void fix_checksum(std::string &rom, uint16_t &old_checksum,
                  uint16_t &new_checksum);
// The checksum stored at 0x18E, and the one the game's own check computes:
// the sum of the words from 0x200 to the ROM-end address at 0x1A4 (or to
// the file's end, when that address points past it).
uint16_t stored_checksum(const std::string &rom);
uint16_t computed_checksum(const std::string &rom);

// "$1A2C0", "0x1A2C0" or decimal; false for anything else.
bool parse_offset(const std::string &text, size_t &offset);
// "$1A2C0": upper-case hex without padding; "$0A3F": a checksum.
std::string offset_text(size_t offset);
std::string checksum_text(uint16_t checksum);

// Why `bytes` bytes at offset do not fit a ROM ("" when they do): an odd
// offset, past the end, or below 0x200 in a ROM with a header.
std::string rom_place_problem(const std::string &rom, size_t offset,
                              size_t bytes);
// Why bytes are not a ROM that can be written ("" when they are): empty,
// interleaved, too large.
std::string rom_problem(const std::string &rom);

// The words of n lines at offset, big-endian.
word_list rom_words(const std::string &rom, size_t offset, size_t lines);
// Writes words at offset (big-endian) and, for a ROM with a header, the
// checksum; the old and new checksums. Every other byte stays.
void patch_rom(std::string &rom, size_t offset, const word_list &words,
               uint16_t &old_checksum, uint16_t &new_checksum);
// The even offsets where these 32 bytes occur, in order.
std::vector<size_t> find_line(const std::string &rom, const std::string &line);

// A GST save state: "GST" and at least 0x22478 bytes. Why not ("" when it
// is).
constexpr size_t state_colours_at = 0x112;
constexpr size_t state_video_at = 0x12478;
constexpr size_t state_video_bytes = 0x10000;
constexpr size_t state_min_bytes = state_video_at + state_video_bytes;
std::string state_problem(const std::string &state);
bool is_save_state(const std::string &bytes);
// Its colour memory, 64 words, little-endian in the file.
word_list state_colours(const std::string &state);
// Writes words into its colour memory from entry 0.
void patch_state_colours(std::string &state, const word_list &words);
// Its video memory: 65,536 bytes, 2,048 raw tiles.
std::string state_video(const std::string &state);

#endif
