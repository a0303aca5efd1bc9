// A ROM: the game as the console reads it, big-endian, with a console
// header and a checksum in it. Reading, checking and changing its bytes in
// memory; no toolkit, no files: the callers read and write through the
// safe save.
#ifndef GAME_ROM_H
#define GAME_ROM_H

#include "palette/colour_words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ROMs and save states larger than this are not read.
constexpr size_t max_game_file_bytes = 16u << 20;
// The bytes of one palette line.
constexpr size_t line_bytes = 32;

// A file shorter than this has no console header.
constexpr size_t min_header_bytes = 0x100;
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
// Why a palette of `bytes` bytes cannot be read from or written into this
// ROM at offset ("" when it can): the ROM's problem, else the place's.
std::string rom_palette_problem(const std::string &rom, size_t offset,
                                size_t bytes);

// The words of n lines at offset, big-endian.
word_list rom_words(const std::string &rom, size_t offset, size_t lines);
// Writes words at offset (big-endian) and, for a ROM with a header, the
// checksum; the old and new checksums. Every other byte stays.
void patch_rom(std::string &rom, size_t offset, const word_list &words,
               uint16_t &old_checksum, uint16_t &new_checksum);
// The even offsets where these bytes (a line's 32, or a whole palette's)
// occur, in order.
std::vector<size_t> find_line(const std::string &rom, const std::string &line);

#endif
