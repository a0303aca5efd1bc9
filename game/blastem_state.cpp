/*
 * Walks the sections of a BlastEm state, takes out the video chip's memories and the 68000 RAM,
 * and steps over other sections by their length. read_blastem_state makes sure a section lies
 * within the file before read_video or read_ram sees it; those two then check its size against
 * their own layout before they copy. The place of the colours is kept with the contents, and
 * patch_blastem_colours writes there, so it needs contents read from the same bytes.
 */
#include "blastem_state.h"

#include <cstdint>

namespace {

enum : unsigned { video_section = 3, ram_section = 10 };
constexpr size_t video_bytes = 0x10000, colour_count = 64, vsram_words = 64,
                 sprite_cache_bytes = 320, register_count = 24;
// In the video section, after its version and size bytes.
constexpr size_t video_at = 2, colours_at = video_at + video_bytes,
                 vsram_at = colours_at + 2 * colour_count,
                 registers_at = vsram_at + 2 * vsram_words + sprite_cache_bytes,
                 video_section_bytes = registers_at + register_count;

// The cast stops sign extension: without it, where char is signed, word_at would join $0E $EE as
// $FFEE. The index is not checked here; callers do that.
uint8_t byte(const std::string &s, size_t at) {
  return static_cast<uint8_t>(s[at]);
}
uint16_t word_at(const std::string &s, size_t at) {
  return static_cast<uint16_t>(byte(s, at) << 8 | byte(s, at + 1));
}
// Widened before the shift, since a high word of $8000 or more would overflow a 32-bit int.
uint32_t long_at(const std::string &s, size_t at) {
  return static_cast<uint32_t>(word_at(s, at)) << 16 | word_at(s, at + 2);
}
std::string hex_of(size_t n) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  // The body runs once even for 0, which gives "$0"; 26 gives A, then 1 before it: "$1A".
  do {
    text.insert(text.begin(), digits[n & 15]);
    n >>= 4;
  } while (n);
  return "$" + text;
}

// Reads the video section that starts at `at` with `size` bytes.
std::string read_video(const std::string &bytes, size_t at, size_t size,
                       blastem_contents &out) {
  if (size < 1)
    return "its video chip's section is empty";
  int version = byte(bytes, at);
  if (version != blastem_video_version)
    return "BlastEm state version " + std::to_string(version) + " is not read";
  // Only a minimum: bytes after the registers are accepted and ignored.
  if (size < video_section_bytes)
    return "its video chip's section is cut: " + std::to_string(size) +
           " bytes, fewer than " + std::to_string(video_section_bytes);
  if (byte(bytes, at + 1) != video_bytes / 1024)
    return "its video memory is " + std::to_string(byte(bytes, at + 1)) +
           " KiB, not 64";
  out.colours_at = at + colours_at;
  out.colours.clear();
  for (size_t e = 0; e < colour_count; e++)
    out.colours.push_back(word_at(bytes, at + colours_at + 2 * e));
  for (size_t i = 0; i < video_bytes; i++)
    out.video.vram[i] = byte(bytes, at + video_at + i);
  // Takes the first 40 of the 64 words; registers_at still counts all 64.
  for (size_t i = 0; i < 40; i++)
    out.video.vsram[i] = word_at(bytes, at + vsram_at + 2 * i);
  for (size_t i = 0; i < register_count; i++)
    out.video.registers[i] = byte(bytes, at + registers_at + i);
  return "";
}

std::string read_ram(const std::string &bytes, size_t at, size_t size,
                     blastem_contents &out) {
  if (size < 1 || byte(bytes, at) != 64)
    return "its 68000 RAM's section does not hold 64 KiB";
  if (size != 1 + 0x10000)
    return "its 68000 RAM's section has " + std::to_string(size) +
           " bytes, not 65,537";
  out.ram = bytes.substr(at + 1, 0x10000);
  return "";
}

} // namespace

bool looks_like_blastem_state(const std::string &bytes) {
  return bytes.compare(0, 6, "BLSTSZ") == 0;
}

std::string read_blastem_state(const std::string &bytes,
                               blastem_contents &out) {
  if (!looks_like_blastem_state(bytes))
    return "not a BlastEm state: it does not begin with BLSTSZ";
  if (bytes.size() < blastem_signature_bytes ||
      bytes.compare(0, blastem_signature_bytes, blastem_signature,
                    blastem_signature_bytes) != 0)
    return "not a BlastEm state this program reads: its signature is not "
           "BLSTSZ $01 $07";
  blastem_contents read;
  bool video = false, ram = false;
  size_t at = blastem_signature_bytes;
  while (at < bytes.size()) {
    if (bytes.size() - at < 6)
      return "cut: a section's head at " + hex_of(at) + " is not whole";
    unsigned id = word_at(bytes, at);
    size_t size = long_at(bytes, at + 2);
    size_t body = at + 6;
    // Compared with what is left, as body + size could wrap where size_t has 32 bits. The head
    // check above keeps the subtraction from going below zero.
    if (size > bytes.size() - body)
      return "cut: section " + std::to_string(id) + " at " + hex_of(at) +
             " runs past the end of the file";
    std::string why;
    if (id == video_section || id == ram_section) {
      bool &seen = id == video_section ? video : ram;
      if (seen)
        return "it has two sections " + std::to_string(id);
      seen = true;
      why = id == video_section ? read_video(bytes, body, size, read)
                                : read_ram(bytes, body, size, read);
    }
    if (!why.empty())
      return why;
    // Moves on by at least the 6 bytes of the head, so empty sections cannot stall the loop.
    at = body + size;
  }
  if (!video)
    return "it has no video chip's section";
  out = std::move(read);
  return "";
}

void patch_blastem_colours(std::string &bytes, const blastem_contents &read,
                           const word_list &words, size_t first) {
  // Four words from entry 62 change only entries 62 and 63, at colours_at + 124 and + 126.
  for (size_t i = 0; i < words.size() && first + i < colour_count; i++) {
    const size_t at = read.colours_at + 2 * (first + i);
    bytes[at] = static_cast<char>(words[i] >> 8);
    bytes[at + 1] = static_cast<char>(words[i] & 0xFF);
  }
}
