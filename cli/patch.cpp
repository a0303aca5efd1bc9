// level-palette patch: a palette written into a ROM (its checksum fixed),
// into a save state's colour memory, or into the files of a palette set,
// its entries numbered as the editor numbers them.
// The operations' failure, before the commands' function of that name.
#include "ops/save_places.h"

#include "command.h"
#include "game_place.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
         "by the safe save. A palette set (.palset) as TARGET takes each "
         "entry into\n"
         "the file its line names, at its place, as the editor's File/Save "
         "does\n"
         "(one write of each file under its lock, ROMs with their "
         "checksums), and\n"
         "logs it as File/Save does.\n" +
         options_help(patch_command);
}

// "entries A to B".
std::string entries_text(size_t first, size_t count) {
  return "entries " + std::to_string(first) + " to " +
         std::to_string(first + count - 1);
}

// A run of the palette's entries that are there (a palette set's input
// may leave some out): the index of its first word and how many.
struct run_of_words {
  size_t from, count;
};
std::vector<run_of_words> runs_of(const numbered_palette &p) {
  std::vector<run_of_words> runs;
  for (size_t i = 0; i < p.words.size(); i++) {
    if (!p.has(i))
      continue;
    if (runs.empty() || runs.back().from + runs.back().count != i)
      runs.push_back({i, 0});
    runs.back().count++;
  }
  return runs;
}
word_list words_of(const numbered_palette &p, const run_of_words &run) {
  return word_list(p.words.begin() + static_cast<long>(run.from),
                   p.words.begin() + static_cast<long>(run.from + run.count));
}

// Writes the words numbered from `first` into a save state's colour
// memory at those entries.
int patch_state(const std::string &target, std::string &bytes,
                const std::string &palette_path, const numbered_palette &p,
                bool numbered) {
  const size_t first = p.first, count = p.words.size();
  if (first + count > max_entries)
    return failure(shown(palette_path),
                   numbered ? entries_text(first, count) +
                                  " pass entry 63, the last of a save "
                                  "state's colour memory"
                            : std::to_string(count) +
                                  " colours; a save state's colour memory "
                                  "holds 64");
  for (const run_of_words &run : runs_of(p)) {
    std::string why =
        patch_any_state_colours(bytes, words_of(p, run), first + run.from);
    if (!why.empty())
      return failure(target, why);
  }
  return save_bytes(target, bytes);
}

// Writes the words into a ROM at the offset of the first (or, with
// --offset-of, where their numbers put them), fixing its checksum.
int patch_rom_file(const std::string &target, std::string &bytes,
                   const options &o, const numbered_palette &p) {
  const command &c = patch_command;
  const size_t first = p.first;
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
  const std::vector<run_of_words> runs = runs_of(p);
  for (const run_of_words &run : runs)
    if (!rom_place(target, bytes, o, offset + 2 * run.from, 2 * run.count, c,
                   status))
      return status;
  uint16_t old_sum = 0, new_sum = 0, sum_before = 0;
  for (size_t i = 0; i < runs.size(); i++) {
    patch_rom(bytes, offset + 2 * runs[i].from, words_of(p, runs[i]), old_sum,
              new_sum);
    if (i == 0)
      sum_before = old_sum;
  }
  old_sum = sum_before;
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

// Writes the palette's entries into the files of a palette set, each at
// the place its line gives it, as File/Save writes changed entries.
int patch_set(const options &o, const std::string &set_path,
              const std::string &palette_path) {
  const command &c = patch_command;
  if (o.offset_set || o.offset_of_set)
    return usage_error("a palette set takes no --offset: its lines give each "
                       "entry's place",
                       c);
  numbered_palette p;
  if (!load(palette_path, o, o.from_set, o.from, p))
    return exit_failed;
  number(p, o, o.at_set, o.at, palette_path);
  int status = exit_ok;
  if (!keep_entries(o, p, c, status))
    return status;
  set_entries set;
  if (!read_set_entries(set_path, set))
    return exit_failed;
  // Every entry written has a place, or nothing is written.
  std::vector<bool> unplaced(p.first + p.words.size(), false);
  std::vector<word_to_place> words;
  for (size_t i = 0; i < p.words.size(); i++) {
    const size_t e = p.first + i;
    if (!p.has(i))
      continue;
    if (e >= max_entries || !set.filled[e])
      unplaced[e] = true;
    else
      words.push_back({static_cast<int>(e), p.words[i], set.places[e]});
  }
  const std::string runs = entry_runs_text(unplaced);
  if (!runs.empty())
    return failure(shown(set_path),
                   runs + " have no place in it: no line of the set names "
                          "them");
  // The log of the save follows what was said already.
  if (int error = out.flush())
    return failure("standard output", std::strerror(error));
  const std::vector<bool> saved = save_words_to_places(words);
  for (const word_to_place &w : words)
    if (!saved[static_cast<size_t>(w.entry)])
      return exit_failed; // the log said why
  return exit_ok;
}

int run(const options &o) {
  const command &c = patch_command;
  if (o.operands.size() != 2)
    return usage_error("patch takes TARGET and PALETTE", c);
  const std::string &target = o.operands[0], &palette_path = o.operands[1];
  if (palette_path != "-" && same_file(target, palette_path))
    return failure(target, "is the palette; patch never writes over it");
  if (is_palette_set_input(target))
    return patch_set(o, target, palette_path);
  if (o.offset_of_set && !o.offset_set)
    return usage_error("--offset-of goes with --offset: the entry that lies "
                       "there",
                       c);
  int status = exit_ok;
  file_lock lock;
  if (!lock_for_rewrite("patch", target, lock, status))
    return status;
  numbered_palette p;
  if (!load(palette_path, o, o.from_set, o.from, p))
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
  const bool numbered = state || o.offset_of_set || o.entries_set || o.at_set ||
                        !p.filled.empty();
  if (numbered) {
    number(p, o, o.at_set, o.at, palette_path);
    if (!keep_entries(o, p, c, status))
      return status;
  }
  if (state)
    return patch_state(target, bytes, palette_path, p,
                       o.at_set || o.entries_set || p.first != 0);
  return patch_rom_file(target, bytes, o, p);
}

} // namespace

const command patch_command = {"patch", "[OPTIONS] TARGET PALETTE", help, run};
