// level-palette find: where in a ROM a palette's lines occur.
#include "command.h"
#include "inputs.h"
#include "options.h"

#include "game/rom.h"

namespace {

std::string help() {
  return "Prints \"line L at $OFFSET\" for every even offset of ROM where one "
         "of\n"
         "PALETTE's lines of 16 entries (numbered from 0, lines of zeros "
         "skipped)\n"
         "occurs. Exits 0 when any was found, 1 when none.\n" +
         options_help(find_command);
}

int run(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("find takes ROM and PALETTE", find_command);
  palette_contents r;
  if (!load(o.operands[1], o, r))
    return exit_failed;
  std::string rom;
  if (!read_game_file(o.operands[0], rom))
    return exit_failed;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return failure(shown(o.operands[0]), why);
  bool any = false;
  for (size_t line = 0; (line + 1) * 16 <= r.words.size(); line++) {
    std::string bytes;
    bool zero = true;
    for (size_t i = 0; i < 16; i++) {
      uint16_t w = r.words[line * 16 + i];
      zero = zero && w == 0;
      bytes += static_cast<char>(w >> 8);
      bytes += static_cast<char>(w & 0xFF);
    }
    if (zero)
      continue; // a line of zeros would match everywhere
    for (size_t at : find_line(rom, bytes)) {
      out.put("line " + std::to_string(line) + " at " + offset_text(at) + "\n");
      any = true;
    }
  }
  return any ? exit_ok : exit_failed;
}

} // namespace

const command find_command = {"find", "[OPTIONS] ROM PALETTE", help, run};
