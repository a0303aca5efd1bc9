// level-palette check: whether a file is a well-formed palette.
#include "command.h"
#include "files.h"

#include "game/save_state.h"

namespace {

std::string help() {
  return "Exits 0 when FILE is a well-formed palette in any format: 16, 48 or "
         "64\n"
         "colour words (a raw file of 32, 96 or 128 bytes), every word inside\n"
         "$0EEE. Otherwise prints one line per problem, and a hint when the "
         "words\n"
         "look byte-swapped, and exits 1.\n"
         "  --from FORMAT, --levels linear|measured   as for convert\n"
         "  --entries A:B        judge entries A to B-1 only (no length "
         "rule)\n";
}

int run(const options &o) {
  const command &c = check_command;
  if (o.operands.size() != 1)
    return usage_error("check takes one FILE", c);
  const std::string &path = o.operands[0];
  const std::string name = shown(path);
  palette_format f = palette_format::raw;
  bool named = o.from_set || (path != "-" && format_of_path(path, f));
  if (o.from_set)
    f = o.from;
  std::string bytes, why;
  if (!read_input(path, bytes, why))
    return failure(name, why);
  word_list words;
  bool state = !o.from_set && is_state_file(path, bytes);
  if (state) { // a save state is its 64 entries of colour memory
    why = state_file_problem(bytes);
    if (!why.empty())
      return failure(name, why);
    words = state_colours(bytes);
  } else if (!named) {
    f = detect_format(bytes);
  }
  size_t problems = 0;
  // Each problem is written as it is found.
  auto problem = [&](const std::string &text) {
    out.put(name + ": " + text + "\n");
    problems++;
  };
  // The rule is one for every format: 32, 96 or 128 bytes' worth of
  // words (16, 48 or 64), all inside $0EEE. With --entries only those
  // entries are judged.
  if (!state && f == palette_format::raw) {
    if (!o.entries_set && bytes.size() != 32 && bytes.size() != 96 &&
        bytes.size() != 128)
      problem("length: " + std::to_string(bytes.size()) +
              " bytes; a palette file is 32, 96 or 128 bytes");
    words.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      words.push_back(word_of(reinterpret_cast<const uint8_t *>(&bytes[i])));
  } else if (!state) {
    palette_contents r = read_palette(f, bytes, o.table);
    if (!r.ok)
      return failure(name, r.error);
    warn_of(path, r);
    words = std::move(r.words);
    size_t n = words.size();
    if (!o.entries_set && n != 16 && n != 48 && n != 64)
      problem(std::to_string(n) + (n == 1 ? " colour" : " colours") +
              "; a palette file holds 16, 48 or 64 colour words (32, 96 "
              "or 128 bytes)");
  }
  std::string().swap(bytes);
  int status = exit_ok;
  if (!keep_entries(o, words, c, status))
    return status;
  size_t first = o.entries_set ? o.first : 0;
  bool swapped_fine = true;
  size_t stray = 0;
  for (size_t i = 0; i < words.size(); i++) {
    size_t e = first + i;
    uint16_t w = words[i];
    auto swapped = static_cast<uint16_t>(w << 8 | w >> 8);
    if (swapped & ~word_bits)
      swapped_fine = false;
    if (w & ~word_bits) {
      stray++;
      problem("entry " + std::to_string(e) + ": " + word_text(w) +
              " has bits outside $0EEE: " +
              word_text(static_cast<uint16_t>(w & ~word_bits)));
    }
  }
  if (stray && swapped_fine)
    problem("hint: with their bytes swapped every word is "
            "well-formed; the file may be little-endian");
  if (problems == 0)
    out.put(name + ": a well-formed palette of " +
            std::to_string(words.size()) + " entries\n");
  return problems == 0 ? exit_ok : exit_failed;
}

} // namespace

const command check_command = {"check", "[OPTIONS] FILE",
                               "--from --entries --levels", help, run};
