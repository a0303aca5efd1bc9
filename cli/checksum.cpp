// level-palette checksum: a ROM's stored and computed checksums, and the
// computed one written in.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "game/rom.h"

namespace {

std::string help() {
  return "Prints \"stored $XXXX, computed $YYYY\" for a ROM with a console\n"
         "header; exits 0 when they agree, 1 when not (and for a ROM without "
         "a\n"
         "header).\n" +
         options_help(checksum_command);
}

// Without --fix this only reads and compares; with it, the ROM is read, changed in memory and
// saved.
int run(const options &o) {
  if (o.operands.size() != 1)
    return usage_error("checksum takes one ROM", checksum_command);
  const std::string &path = o.operands[0];
  int status = exit_ok;
  file_lock lock;
  // The lock comes before the read and lives until run returns, so the checksum is computed from
  // and saved over the same locked file.
  if (o.fix && !lock_for_rewrite("checksum --fix", path, lock, status))
    return status;
  std::string rom;
  if (!read_game_file(path, rom))
    return exit_failed;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return failure(shown(path), why);
  if (!rom_has_header(rom))
    return failure(shown(path),
                   rom.size() < min_header_bytes
                       ? "not a ROM with a console header: it has " +
                             std::to_string(rom.size()) + " bytes"
                       : "no console header");
  if (!rom_has_checksum(rom))
    return failure(shown(path), "no console header");
  uint16_t stored = stored_checksum(rom), computed = computed_checksum(rom);
  // A --fix on a ROM that already agrees ends here too: it prints the pair, exits 0 and writes
  // nothing.
  if (!o.fix || stored == computed) {
    out.put("stored " + checksum_text(stored) + ", computed " +
            checksum_text(computed) + "\n");
    return stored == computed ? exit_ok : exit_failed;
  }
  fix_checksum(rom, stored, computed);
  // The change reaches the file only here, and the line below is held back until the save
  // succeeds.
  status = save_bytes(path, rom);
  if (status == exit_ok)
    out.put("checksum " + checksum_text(stored) + " -> " +
            checksum_text(computed) + "\n");
  return status;
}

} // namespace

// The extern declaration in command.h gives this const external linkage, so other files can link
// to it.
const command checksum_command = {"checksum", "[--fix] ROM", help, run};
