// level-palette diff: the entries whose words differ between two files.
#include "command.h"
#include "inputs.h"
#include "options.h"

namespace {

std::string help() {
  return "Prints the entries whose words differ, with both words and "
         "colours.\n"
         "Exits 0 when the palettes are equal, 1 when they differ. Each "
         "input's\n"
         "format is found on its own unless given.\n" +
         options_help(diff_command);
}

int run(const options &o) {
  const command &c = diff_command;
  if (o.operands.size() != 2)
    return usage_error("diff takes two files, A and B", c);
  numbered_palette a, b;
  if (!load(o.operands[0], o, o.from_set, o.from, a) ||
      !load(o.operands[1], o, o.from2_set, o.from2, b))
    return exit_failed;
  number(a, o, o.at_set, o.at, o.operands[0]);
  // B is numbered as A is unless --at2 says otherwise.
  number(b, o, o.at2_set || o.at_set, o.at2_set ? o.at2 : o.at, o.operands[1]);
  // Entries are compared by their numbers; --entries keeps those of both.
  int status = exit_ok;
  if (!keep_entries(o, a, c, status) || !keep_entries(o, b, c, status))
    return status;
  // Whether an input has entry e: inside its numbers and, for a palette
  // set, filled by one of its lines.
  auto holds = [](const numbered_palette &p, size_t e) {
    return e >= p.first && e < p.first + p.words.size() && p.has(e - p.first);
  };
  auto side = [&](const numbered_palette &p, size_t e) {
    if (!holds(p, e))
      return std::string("(none)");
    uint16_t word = p.words[e - p.first];
    return word_text(word) + " " + rgb_text(word_rgb(word, o.table));
  };
  bool differ = false;
  const size_t end_a = a.first + a.words.size(),
               end_b = b.first + b.words.size();
  const size_t lo = a.first < b.first ? a.first : b.first;
  const size_t hi = end_a > end_b ? end_a : end_b;
  for (size_t e = lo; e < hi; e++) {
    bool in_a = holds(a, e), in_b = holds(b, e);
    if (in_a == in_b && (!in_a || a.words[e - a.first] == b.words[e - b.first]))
      continue;
    differ = true;
    out.put("entry " + std::to_string(e) + ": " + side(a, e) + " -> " +
            side(b, e) + "\n");
  }
  return differ ? exit_failed : exit_ok;
}

} // namespace

const command diff_command = {"diff", "[OPTIONS] A B", help, run};
