// level-palette patch: a palette written into a ROM (its checksum fixed)
// or into a save state's colour memory.
#include "command.h"
#include "game_place.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"

#include <cstdio>

namespace {

std::string help() {
  return "Writes PALETTE's words (any format convert reads) into a ROM at an\n"
         "offset, fixing its checksum (\"checksum $OLD -> $NEW\" on standard\n"
         "error), or into a save state's colour memory from entry 0 (GST,\n"
         "BlastEm's or Mednafen's, compressed again). Every other byte "
         "stays;\n"
         "TARGET is replaced by the safe save.\n" +
         options_help(patch_command);
}

int run(const options &o) {
  const command &c = patch_command;
  if (o.operands.size() != 2)
    return usage_error("patch takes TARGET and PALETTE", c);
  const std::string &target = o.operands[0], &palette_path = o.operands[1];
  if (palette_path != "-" && same_file(target, palette_path))
    return failure(target, "is the palette; patch never writes over it");
  int status = exit_ok;
  file_lock lock;
  if (!lock_for_rewrite("patch", target, lock, status))
    return status;
  palette_contents r;
  if (!load(palette_path, o, r))
    return exit_failed;
  std::string bytes;
  if (!read_game_file(target, bytes))
    return exit_failed;
  if (is_any_state_file(target, bytes)) {
    std::string why = any_state_problem(bytes);
    if (!why.empty())
      return failure(target, why);
    if (o.offset_set)
      return usage_error("a save state takes no --offset: its colour memory "
                         "is written from entry 0",
                         c);
    if (r.words.size() > max_entries)
      return failure(shown(palette_path), std::to_string(r.words.size()) +
                                              " colours; a save state's colour "
                                              "memory holds 64");
    why = patch_any_state_colours(bytes, r.words);
    if (!why.empty())
      return failure(target, why);
    return save_bytes(target, bytes);
  }
  if (!rom_place(target, bytes, o, 2 * r.words.size(), c, status))
    return status;
  uint16_t old_sum, new_sum;
  patch_rom(bytes, o.offset, r.words, old_sum, new_sum);
  status = save_bytes(target, bytes);
  if (status != exit_ok)
    return status;
  if (rom_has_checksum(bytes))
    std::fprintf(stderr, "checksum %s -> %s\n", checksum_text(old_sum).c_str(),
                 checksum_text(new_sum).c_str());
  else
    std::fprintf(stderr,
                 "%s: %s: warning: no console header: checksum left as it "
                 "is\n",
                 program, printable_name(target).c_str());
  return exit_ok;
}

} // namespace

const command patch_command = {"patch", "[OPTIONS] TARGET PALETTE", help, run};
