/*
 * Recognises a GST save state and copies colours, video memory and the video chip's registers out
 * of its fixed offsets. Reads past the end give 0, but patch_state_colours writes unchecked, so
 * state_problem must have accepted the state before it is called. Colours and scroll words are
 * little-endian here, unlike a ROM's words.
 */
#include "save_state.h"

#include "rom.h"

#include "io/paths.h"

namespace {

constexpr size_t state_colour_count = 64;

uint8_t byte_at(const std::string &s, size_t i) {
  return i < s.size() ? static_cast<uint8_t>(s[i]) : 0;
}

} // namespace

bool is_state_file(const std::string &path, const std::string &bytes) {
  // The header test comes before the name, so a ROM named .gs0 is still a ROM.
  if (rom_has_header(bytes))
    return false;
  std::string extension = extension_of(path);
  bool state_name = extension.size() == 3 &&
                    extension.compare(0, 2, "gs") == 0 && extension[2] >= '0' &&
                    extension[2] <= '9';
  return state_name || bytes.compare(0, 3, "GST") == 0;
}

std::string state_problem(const std::string &state) {
  if (state.compare(0, 3, "GST") != 0)
    return "not a save state: it does not begin with GST";
  if (state.size() < state_min_bytes)
    return "not a save state: " + std::to_string(state.size()) +
           " bytes, fewer than the " + std::to_string(state_min_bytes) +
           " of a GST state";
  if (state.size() > max_game_file_bytes)
    return "not a save state: larger than 16 MiB";
  return "";
}

std::string state_file_problem(const std::string &bytes) {
  if (rom_has_header(bytes))
    return "not a save state: it is a ROM with a console header";
  return state_problem(bytes);
}

// The low byte comes first: bytes 0xEE 0x0E make the word 0x0EEE.
word_list state_colours(const std::string &state) {
  word_list words;
  for (size_t e = 0; e < state_colour_count; e++)
    words.push_back(static_cast<uint16_t>(
        byte_at(state, state_colours_at + 2 * e) |
        byte_at(state, state_colours_at + 2 * e + 1) << 8));
  return words;
}

void patch_state_colours(std::string &state, const word_list &words,
                         size_t first) {
  // Words past entry 63 are dropped, which keeps the scroll memory behind the colours intact: from
  // entry 60, 16 words write four, the last byte at 0x191.
  for (size_t i = 0; i < words.size() && first + i < state_colour_count; i++) {
    const size_t at = state_colours_at + 2 * (first + i);
    state[at] = static_cast<char>(words[i] & 0xFF);
    state[at + 1] = static_cast<char>(words[i] >> 8);
  }
}

std::string state_video(const std::string &state) {
  // A short state gives zeros of the full length, so the size is the same either way; substr would
  // throw or return less.
  if (state.size() < state_min_bytes)
    return std::string(state_video_bytes, '\0');
  return state.substr(state_video_at, state_video_bytes);
}

video_state video_state_of(const std::string &state) {
  video_state v;
  for (size_t i = 0; i < 24; i++)
    v.registers[i] = byte_at(state, state_registers_at + i);
  for (size_t i = 0; i < v.vram.size(); i++)
    v.vram[i] = byte_at(state, state_video_at + i);
  for (size_t i = 0; i < 40; i++)
    v.vsram[i] =
        static_cast<uint16_t>(byte_at(state, state_vsram_at + 2 * i) |
                              byte_at(state, state_vsram_at + 2 * i + 1) << 8);
  return v;
}
