/*
 * Decides whether a run of bytes at a given offset in a ROM can serve as a palette's place,
 * setting status only when it refuses, so callers return it then.
 */
#include "game_place.h"

#include "game/rom.h"

bool rom_place(const std::string &path, const std::string &rom,
               const options &o, size_t offset, size_t bytes, const command &c,
               int &status) {
  if (!o.offset_set) {
    std::string why = rom_problem(rom);
    status = why.empty() ? usage_error("a ROM needs --offset", c)
                         : failure(shown(path), why);
    return false;
  }
  std::string why = rom_palette_problem(rom, offset, bytes);
  if (!why.empty()) {
    status = failure(shown(path), why);
    return false;
  }
  return true;
}
