/*
 * Checks a ROM image held in a string, finds and replaces palette words in it, and keeps its
 * header checksum in step. Reads go through byte_at, which gives 0 past the end, while put_word
 * writes unchecked, so its callers test the range first. A caller should ask rom_palette_problem
 * before rom_words or patch_rom, since those two report no bad offset. patch_rom writes the words
 * and then calls fix_checksum, which sums the changed bytes.
 */
#include "rom.h"

#include "palette/numbers.h"

#include <cstring>
#include <functional>

namespace {

constexpr size_t header_at = 0x100;
constexpr size_t checksum_at = 0x18E;
constexpr size_t rom_end_at = 0x1A4;
constexpr size_t summed_from = 0x200;
constexpr size_t smd_header_bytes = 512;
constexpr size_t smd_block_bytes = 16384;

uint8_t byte_at(const std::string &s, size_t i) {
  return i < s.size() ? static_cast<uint8_t>(s[i]) : 0;
}

uint16_t word_at(const std::string &s, size_t i) {
  return static_cast<uint16_t>(byte_at(s, i) << 8 | byte_at(s, i + 1));
}

// The caller must make sure that i + 1 lies inside s.
void put_word(std::string &s, size_t i, uint16_t w) {
  s[i] = static_cast<char>(w >> 8);
  s[i + 1] = static_cast<char>(w & 0xFF);
}

// True when text stands at `at` in bytes (false for bytes too short).
bool holds_at(const std::string &bytes, size_t at, const char *text) {
  // The length test comes first because compare throws when `at` is past the end.
  size_t n = std::strlen(text);
  return bytes.size() >= at + n && bytes.compare(at, n, text) == 0;
}

} // namespace

bool rom_has_header(const std::string &rom) {
  return holds_at(rom, header_at, "SEGA") ||
         (byte_at(rom, header_at) == ' ' &&
          holds_at(rom, header_at + 1, "SEGA"));
}

// The size must exceed 512 so that the subtraction cannot wrap and at least one block follows: 512
// + 16384 = 16896 bytes is the smallest that passes.
bool rom_is_interleaved(const std::string &rom) {
  return rom.size() > smd_header_bytes && byte_at(rom, 8) == 0xAA &&
         byte_at(rom, 9) == 0xBB &&
         (rom.size() - smd_header_bytes) % smd_block_bytes == 0;
}

uint16_t stored_checksum(const std::string &rom) {
  return word_at(rom, checksum_at);
}

uint16_t computed_checksum(const std::string &rom) {
  size_t end = static_cast<size_t>(word_at(rom, rom_end_at)) << 16 |
               word_at(rom, rom_end_at + 2);
  uint16_t sum = 0;
  if (end < summed_from)
    return sum;
  // Words while their address is at or below the end, or to the file's
  // end; an odd last byte is a word's high byte.
  if (rom.size() <= summed_from)
    return sum;
  // The size is above 0x200 here, so size - 1 cannot wrap. With last at 0x203 the loop adds the
  // words at 0x200 and 0x202; the sum wraps at 16 bits.
  size_t last = end < rom.size() ? end : rom.size() - 1;
  for (size_t a = summed_from; a <= last; a += 2)
    sum = static_cast<uint16_t>(sum + word_at(rom, a));
  return sum;
}

std::string offset_text(size_t offset) {
  return "$" + hex_text(offset, 1);
}

std::string checksum_text(uint16_t checksum) {
  return "$" + hex_text(checksum, 4);
}

std::string rom_place_problem(const std::string &rom, size_t offset,
                              size_t bytes) {
  std::string where = "offset " + offset_text(offset) + " in a file of " +
                      offset_text(rom.size()) + " bytes";
  if (offset % 2)
    return where + ": the offset must be even";
  // Written as a subtraction after the first test, so that a huge offset or length cannot overflow
  // a sum and seem to fit.
  if (offset > rom.size() || rom.size() - offset < bytes)
    return where + ": the palette's " + std::to_string(bytes) +
           " bytes do not fit";
  if (rom_has_header(rom) && offset < summed_from)
    return where + ": below $200 lie the vectors and the header, not a palette";
  return "";
}

std::string rom_problem(const std::string &rom) {
  if (rom.empty())
    return "the file is empty";
  if (rom_is_interleaved(rom))
    return "interleaved ROM: convert it to a plain binary first";
  if (rom.size() > max_game_file_bytes)
    return "larger than 16 MiB";
  return "";
}

// A line is 32 bytes, so 16 words; words past the end of the ROM come back as 0.
word_list rom_words(const std::string &rom, size_t offset, size_t lines) {
  word_list words;
  for (size_t i = 0; i < lines * line_bytes; i += 2)
    words.push_back(word_at(rom, offset + i));
  return words;
}

void patch_rom(std::string &rom, size_t offset, const word_list &words,
               uint16_t &old_checksum, uint16_t &new_checksum) {
  // The bound is the low byte's index, so a word that would cross the end is dropped whole and the
  // ROM never grows.
  for (size_t i = 0; i < words.size() && offset + 2 * i + 1 < rom.size(); i++)
    put_word(rom, offset + 2 * i, words[i]);
  fix_checksum(rom, old_checksum, new_checksum);
}

bool rom_has_checksum(const std::string &rom) {
  return rom_has_header(rom) && rom.size() >= summed_from;
}

void fix_checksum(std::string &rom, uint16_t &old_checksum,
                  uint16_t &new_checksum) {
  // Both are set before the early return, so a ROM without a checksum reports no change.
  old_checksum = new_checksum = stored_checksum(rom);
  if (!rom_has_checksum(rom))
    return;
  // The checksum's own place, 0x18E, is below the summed range, so storing it does not alter the
  // sum.
  new_checksum = computed_checksum(rom);
  put_word(rom, checksum_at, new_checksum);
}

std::vector<size_t> find_line(const std::string &rom, const std::string &line) {
  std::vector<size_t> found;
  if (line.empty() || line.size() > rom.size())
    return found;
  const std::boyer_moore_horspool_searcher search(line.begin(), line.end());
  auto at = rom.begin();
  for (;;) {
    auto hit = search(at, rom.end()).first;
    if (hit == rom.end())
      break;
    size_t offset = static_cast<size_t>(hit - rom.begin());
    if (offset % 2 == 0)
      found.push_back(offset);
    // One byte on, not past the whole match, so overlapping matches are found: 32 zero bytes in a
    // run of 36 from offset 0 give 0, 2 and 4.
    at = hit + 1;
  }
  return found;
}

// The whole file is judged first, so an interleaved ROM is named as such rather than by its
// offset.
std::string rom_palette_problem(const std::string &rom, size_t offset,
                                size_t bytes) {
  std::string why = rom_problem(rom);
  return why.empty() ? rom_place_problem(rom, offset, bytes) : why;
}
