// level-palette patch: a palette written into a ROM (its checksum fixed)
// or into a save state's colour memory, its entries numbered as the
// editor numbers them.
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
         "error), or into a save state's colour memory (GST, BlastEm's or\n"
         "Mednafen's, compressed again). PALETTE's entries are numbered as "
         "the\n"
         "editor numbers them (a 96-byte raw file is entries 16 to 63) and "
         "go to\n"
         "those entries of a state. Every other byte stays; TARGET is "
         "replaced\n"
         "by the safe save.\n" +
         options_help(patch_command);
}

// "entries A to B".
std::string entries_text(size_t first, size_t count) {
  return "entries " + std::to_string(first) + " to " +
         std::to_string(first + count - 1);
}

// Writes the words numbered from `first` into a save state's colour
// memory at those entries.
int patch_state(const std::string &target, std::string &bytes,
                const std::string &palette_path, const word_list &words,
                size_t first, bool numbered) {
  if (first + words.size() > max_entries)
    return failure(shown(palette_path),
                   numbered ? entries_text(first, words.size()) +
                                  " pass entry 63, the last of a save "
                                  "state's colour memory"
                            : std::to_string(words.size()) +
                                  " colours; a save state's colour memory "
                                  "holds 64");
  std::string why = patch_any_state_colours(bytes, words, first);
  if (!why.empty())
    return failure(target, why);
  return save_bytes(target, bytes);
}

// Writes the words into a ROM at the offset of the first (or, with
// --offset-of, where their numbers put them), fixing its checksum.
int patch_rom_file(const std::string &target, std::string &bytes,
                   const options &o, const word_list &words, size_t first) {
  const command &c = patch_command;
  size_t offset = o.offset;
  if (o.offset_of_set) {
    if (first < o.offset_of)
      return usage_error("--offset-of " + std::to_string(o.offset_of) +
                             ": the palette's entries start at " +
                             std::to_string(first) +
                             ", before the entry at "
                             "--offset",
                         c);
    offset += 2 * (first - o.offset_of);
  }
  int status = exit_ok;
  if (!rom_place(target, bytes, o, offset, 2 * words.size(), c, status))
    return status;
  uint16_t old_sum, new_sum;
  patch_rom(bytes, offset, words, old_sum, new_sum);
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

int run(const options &o) {
  const command &c = patch_command;
  if (o.operands.size() != 2)
    return usage_error("patch takes TARGET and PALETTE", c);
  const std::string &target = o.operands[0], &palette_path = o.operands[1];
  if (palette_path != "-" && same_file(target, palette_path))
    return failure(target, "is the palette; patch never writes over it");
  if (o.offset_of_set && !o.offset_set)
    return usage_error("--offset-of goes with --offset: the entry that lies "
                       "there",
                       c);
  int status = exit_ok;
  file_lock lock;
  if (!lock_for_rewrite("patch", target, lock, status))
    return status;
  palette_contents r;
  size_t first = 0;
  if (!load(palette_path, o, o.from_set, o.from, r, first))
    return exit_failed;
  std::string bytes;
  if (!read_game_file(target, bytes))
    return exit_failed;
  const bool state = is_any_state_file(target, bytes);
  if (state) {
    std::string why = any_state_problem(bytes);
    if (!why.empty())
      return failure(target, why);
    if (o.offset_set)
      return usage_error("a save state takes no --offset: the palette's "
                         "entries go to their numbers in its colour memory "
                         "(--at moves them)",
                         c);
  }
  // The numbers place the words in a state, and in a ROM when an entry
  // is given a place there or some entries are kept; else the first word
  // goes at --offset, whatever its number.
  const bool numbered = state || o.offset_of_set || o.entries_set || o.at_set;
  word_list words = std::move(r.words);
  if (numbered) {
    first = numbered_from(first, o.at_set, o.at, palette_path, words.size());
    if (!keep_entries(o, words, first, c, status))
      return status;
  }
  if (state)
    return patch_state(target, bytes, palette_path, words, first,
                       o.at_set || o.entries_set || first != 0);
  return patch_rom_file(target, bytes, o, words, first);
}

} // namespace

const command patch_command = {"patch", "[OPTIONS] TARGET PALETTE", help, run};
