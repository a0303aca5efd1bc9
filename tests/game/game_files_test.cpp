// ROMs and save states in memory: the console header, the checksum as the
// game's check adds it (the ROM end past the file, an odd last byte, an
// end below 0x200), offsets read and written, places that do not fit,
// interleaved ROMs, the search, and a state's colour memory.
#include "game/rom.h"
#include "game/save_state.h"
#include "game_fixture.h"
#include "palette/numbers.h"

#include <gtest/gtest.h>

TEST(rom, header_and_checksum) {
  // make_rom stores the sum of its own loop in the header, so this compares two separate
  // implementations.
  std::string rom = make_rom(0x400, 1);
  EXPECT_TRUE(rom_has_header(rom));
  EXPECT_EQ(computed_checksum(rom), stored_checksum(rom));
  // "SEGA" after a space, at 0x101.
  std::string spaced = rom;
  spaced.replace(0x100, 5, " SEGA");
  EXPECT_TRUE(rom_has_header(spaced));
  EXPECT_FALSE(rom_has_header(make_rom(0x400, 1, false)));

  struct {
    const char *name;
    // `end` is the address of the last byte, inclusive, so a whole 0x400-byte ROM would have
    // 0x3FF.
    size_t size, end;
  } cases[] = {
      {"the end inside the file", 0x400, 0x2FF},
      {"the end past the file", 0x400, 0x7FFFF},
      {"an odd file, the end past it", 0x401, 0xFFFFFF},
      {"an end below 0x200", 0x400, 0x1FE},
      {"an odd end", 0x400, 0x300},
  };
  for (const auto &c : cases) {
    // The header is rewritten after make_rom stored its checksum, so the stored sum may be stale
    // here and only the computed one is compared. With the end at 0x300 the word at 0x300 still
    // counts; with 0x1FE the loop adds nothing; in the 0x401-byte file the last byte is the high
    // half of a word whose low half is 0.
    std::string r = make_rom(c.size, 2);
    put_be(r, 0x1A4, static_cast<uint16_t>(c.end >> 16));
    put_be(r, 0x1A6, static_cast<uint16_t>(c.end & 0xFFFF));
    EXPECT_EQ(computed_checksum(r), sum_words(r, c.end)) << c.name;
  }
  std::string r = make_rom(0x400, 3);
  put_be(r, 0x1A4, 0);
  put_be(r, 0x1A6, 0x100);
  EXPECT_EQ(computed_checksum(r), 0); // sums nothing
}

TEST(rom, patching_changes_the_palette_and_the_checksum_only) {
  std::string rom = make_rom(0x10000, 4), before = rom;
  word_list line = make_line(5);
  uint16_t old_sum, new_sum;
  // The copy in `before` was taken first, since patch_rom changes `rom` in place.
  patch_rom(rom, 0x8000, line, old_sum, new_sum);
  EXPECT_EQ(old_sum, stored_checksum(before));
  EXPECT_EQ(new_sum, stored_checksum(rom));
  EXPECT_EQ(new_sum, computed_checksum(rom));
  EXPECT_EQ(rom_words(rom, 0x8000, 1), line);
  for (size_t i = 0; i < rom.size(); i++) {
    // Sixteen words take 32 bytes, 0x8000 to 0x801F; the checksum word is at 0x18E and 0x18F.
    if ((i < 0x8000 || i >= 0x8020) && i != 0x18E && i != 0x18F) {
      ASSERT_EQ(rom[i], before[i]) << i;
    }
  }
  // Without a header nothing but the words changes.
  std::string plain = make_rom(0x1000, 6, false), plain_before = plain;
  patch_rom(plain, 0x200, line, old_sum, new_sum);
  EXPECT_EQ(old_sum, new_sum);
  EXPECT_EQ(plain.substr(0x220), plain_before.substr(0x220));
  EXPECT_EQ(plain.substr(0, 0x200), plain_before.substr(0, 0x200));
}

TEST(rom, offsets_places_and_refusals) {
  size_t offset = 0;
  EXPECT_TRUE(parse_offset("$1A2C0", offset));
  EXPECT_EQ(offset, 0x1A2C0u);
  EXPECT_TRUE(parse_offset("0x1a2c0", offset));
  EXPECT_EQ(offset, 0x1A2C0u);
  EXPECT_TRUE(parse_offset("512", offset));
  EXPECT_EQ(offset, 512u);
  // In turn: nothing, a prefix without digits (twice), a stray letter, a sign, a digit that is not
  // hexadecimal, and a space inside.
  for (const char *bad : {"", "$", "0x", "12a", "-2", "$G", "1 2"})
    EXPECT_FALSE(parse_offset(bad, offset)) << bad;
  EXPECT_EQ(offset_text(0x1A2C0), "$1A2C0");
  EXPECT_EQ(offset_text(0), "$0");
  // A checksum is padded to four digits, while an offset is not.
  EXPECT_EQ(checksum_text(0xA3F), "$0A3F");

  std::string rom = make_rom(0x1000, 7);
  EXPECT_EQ(rom_place_problem(rom, 0x800, 32), "");
  EXPECT_EQ(rom_place_problem(rom, 0x801, 32),
            "offset $801 in a file of $1000 bytes: the offset must be even");
  // The offset is even, but 0xFF0 + 32 is 0x1010, past the end at 0x1000.
  EXPECT_EQ(rom_place_problem(rom, 0xFF0, 32),
            "offset $FF0 in a file of $1000 bytes: the palette's 32 bytes do "
            "not fit");
  EXPECT_EQ(rom_place_problem(rom, 0x100, 32),
            "offset $100 in a file of $1000 bytes: below $200 lie the "
            "vectors and the header, not a palette");
  // The same low offset is accepted when the ROM has no header.
  EXPECT_EQ(rom_place_problem(make_rom(0x1000, 7, false), 0x100, 32), "");
  // A 512-byte copier header and one 16 KB block, with the marker bytes at 8 and 9.
  std::string smd(512 + 16384, '\0');
  smd[8] = static_cast<char>(0xAA);
  smd[9] = static_cast<char>(0xBB);
  EXPECT_EQ(rom_problem(smd),
            "interleaved ROM: convert it to a plain binary first");
}

TEST(rom, a_line_is_found_at_every_even_offset) {
  std::string rom = make_rom(0x40000, 8);
  word_list line = make_line(9);
  place_words(rom, 0x1000, line);
  place_words(rom, 0x3A2C0, line);
  std::string bytes;
  for (uint16_t w : line) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  }
  // At an odd offset it is not a palette the console would read.
  rom.replace(0x2001, 32, bytes);
  EXPECT_EQ(find_line(rom, bytes), (std::vector<size_t>{0x1000, 0x3A2C0}));
}

TEST(save_state, colour_memory_is_little_endian_and_video_memory_is_tiles) {
  word_list colours = make_line(1);
  std::string video(0x10000, '\x12');
  std::string state = make_state(colours, video);
  EXPECT_EQ(state_file_problem(state), "");
  // Entry 1 is 0x0488, so 0x88 comes first; the cast keeps a signed char from comparing as
  // negative.
  EXPECT_EQ(static_cast<uint8_t>(state[0x112 + 2]), colours[1] & 0xFF);
  word_list read = state_colours(state);
  // All 64 entries come back, though make_state was given only 16 and left the rest zero.
  ASSERT_EQ(read.size(), 64u);
  EXPECT_EQ(word_list(read.begin(), read.begin() + 16), colours);
  EXPECT_EQ(state_video(state), video);
  word_list other = make_line(2);
  std::string before = state;
  patch_state_colours(state, other);
  word_list patched = state_colours(state);
  EXPECT_EQ(word_list(patched.begin(), patched.begin() + 16), other);
  // Entries 16 on, and everything after them, must stay as they were when only 16 words are
  // patched.
  EXPECT_EQ(state.substr(0x112 + 32), before.substr(0x112 + 32));
  EXPECT_EQ(state_problem("GST"),
            "not a save state: 3 bytes, fewer than the 140408 of a GST state");
  // 0x22478 is 140408, the full length, so only the missing signature can be the reason.
  EXPECT_EQ(state_problem(std::string(0x22478, 'x')),
            "not a save state: it does not begin with GST");
}
