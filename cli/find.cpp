// level-palette find: where in a ROM a palette's lines occur.
#include "command.h"
#include "inputs.h"
#include "options.h"

#include "game/rom.h"
#include "palette/palette.h"

#include <algorithm>

namespace {

std::string help() {
  return "Prints \"entries A to B at $OFFSET\" for every even offset of ROM "
         "where\n"
         "one of PALETTE's lines of 16 entries occurs (numbered as show "
         "numbers\n"
         "them: a 96-byte raw file is entries 16 to 63; lines of zeros "
         "skipped),\n"
         "after \"whole palette (entries A to B) at $OFFSET\" where all of "
         "a file\n"
         "of two or more whole lines occurs, one line after another. Exits "
         "0 when\n"
         "any was found, 1 when none.\n" +
         options_help(find_command);
}

// Entries first to first + count - 1 as find names them.
std::string entries_text(size_t first, size_t count) {
  return "entries " + std::to_string(first) + " to " +
         std::to_string(first + count - 1);
}

// The words' bytes, big-endian, as a ROM holds them.
std::string bytes_of(const word_list &words, size_t from, size_t count) {
  // High byte first, so 0x0EEE becomes 0E EE. from + count must not go past the end of words;
  // nothing here checks it.
  std::string bytes;
  bytes.reserve(2 * count);
  for (size_t i = from; i < from + count; i++) {
    bytes += static_cast<char>(words[i] >> 8);
    bytes += static_cast<char>(words[i] & 0xFF);
  }
  return bytes;
}

int run(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("find takes ROM and PALETTE", find_command);
  // Refused before anything is read. With a format given, the file is read as that format whatever
  // its name.
  if (!o.from_set && is_palette_set_input(o.operands[1]))
    return failure(shown(o.operands[1]),
                   "a palette set: find looks for a palette file's lines");
  palette_contents r;
  size_t first = 0;
  if (!load(o.operands[1], o, o.from_set, o.from, r, first))
    return exit_failed;
  std::string rom;
  if (!read_game_file(o.operands[0], rom))
    return exit_failed;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return failure(shown(o.operands[0]), why);
  const word_list &words = r.words;
  // A last part line is left out: 40 colours make 2 lines, and the final 8 are not searched for.
  const size_t lines = words.size() / entries_per_line;
  // A line of zeros would match everywhere; so would a palette of them.
  auto zeros = [&](size_t from, size_t count) {
    return std::all_of(words.begin() + static_cast<long>(from),
                       words.begin() + static_cast<long>(from + count),
                       [](uint16_t w) { return w == 0; });
  };
  bool any = false;
  // One line alone is left to the loop below, which would report the same place again. A palette
  // with a part line, such as 40 colours, is not tried as a whole.
  if (lines >= 2 && words.size() % entries_per_line == 0 &&
      !zeros(0, words.size()))
    for (size_t at : find_line(rom, bytes_of(words, 0, words.size()))) {
      out.put("whole palette (" + entries_text(first, words.size()) + ") at " +
              offset_text(at) + "\n");
      any = true;
    }
  for (size_t line = 0; line < lines; line++) {
    const size_t from = line * entries_per_line;
    if (zeros(from, entries_per_line))
      continue;
    // Two equal lines are each searched for, so one offset can be printed under both ranges.
    for (size_t at : find_line(rom, bytes_of(words, from, entries_per_line))) {
      out.put(entries_text(first + from, entries_per_line) + " at " +
              offset_text(at) + "\n");
      any = true;
    }
  }
  // Finding nothing ends with the same status as input that could not be read; only the lack of an
  // error message tells them apart.
  return any ? exit_ok : exit_failed;
}

} // namespace

const command find_command = {"find", "[OPTIONS] ROM PALETTE", help, run};
