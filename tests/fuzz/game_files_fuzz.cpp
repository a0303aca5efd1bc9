// A libFuzzer target of the ROM and save-state rules: any bytes as a ROM
// (its header, checksum, places, patching and search) and as a save state
// (the rule that tells one, its colour and video memory).
#include "game/rom.h"
#include "game/save_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  // An offset and a line drawn from the input itself.
  size_t offset = size >= 2 ? (data[0] << 8 | data[1]) * 2 % (size + 64) : 0;
  std::string line = bytes.substr(size / 2, line_bytes);

  rom_has_header(bytes);
  rom_is_interleaved(bytes);
  rom_has_checksum(bytes);
  stored_checksum(bytes);
  computed_checksum(bytes);
  rom_problem(bytes);
  if (rom_palette_problem(bytes, offset, line_bytes).empty()) {
    rom_words(bytes, offset, 1);
    std::string patched = bytes;
    uint16_t old_sum, new_sum;
    patch_rom(patched, offset, word_list(16, 0x0EEE), old_sum, new_sum);
  }
  std::string fixed = bytes;
  uint16_t old_sum, new_sum;
  fix_checksum(fixed, old_sum, new_sum);
  find_line(bytes, line);

  for (const char *name : {"game.gs0", "game.bin", "-"})
    if (is_state_file(name, bytes) && state_file_problem(bytes).empty()) {
      state_colours(bytes);
      std::string state = bytes;
      patch_state_colours(state, word_list(64, 0x0222));
    }
  state_video(bytes);
  return 0;
}
