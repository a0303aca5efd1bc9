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
  palette_contents a, b;
  size_t first_a = 0, first_b = 0;
  if (!load(o.operands[0], o, o.from_set, o.from, a, first_a) ||
      !load(o.operands[1], o, o.from2_set, o.from2, b, first_b))
    return exit_failed;
  first_a =
      numbered_from(first_a, o.at_set, o.at, o.operands[0], a.words.size());
  // B is numbered as A is unless --at2 says otherwise.
  first_b =
      numbered_from(first_b, o.at2_set || o.at_set, o.at2_set ? o.at2 : o.at,
                    o.operands[1], b.words.size());
  // Entries are compared by their numbers; --entries keeps those of both.
  int status = exit_ok;
  if (!keep_entries(o, a.words, first_a, c, status) ||
      !keep_entries(o, b.words, first_b, c, status))
    return status;
  const size_t end_a = first_a + a.words.size(),
               end_b = first_b + b.words.size();
  auto side = [&](const word_list &w, size_t first, size_t e) {
    if (e < first || e >= first + w.size())
      return std::string("(none)");
    uint16_t word = w[e - first];
    return word_text(word) + " " + rgb_text(word_rgb(word, o.table));
  };
  bool differ = false;
  const size_t lo = first_a < first_b ? first_a : first_b;
  const size_t hi = end_a > end_b ? end_a : end_b;
  for (size_t e = lo; e < hi; e++) {
    bool in_a = e >= first_a && e < end_a, in_b = e >= first_b && e < end_b;
    if (in_a && in_b && a.words[e - first_a] == b.words[e - first_b])
      continue;
    differ = true;
    out.put("entry " + std::to_string(e) + ": " + side(a.words, first_a, e) +
            " -> " + side(b.words, first_b, e) + "\n");
  }
  return differ ? exit_failed : exit_ok;
}

} // namespace

const command diff_command = {"diff", "[OPTIONS] A B", help, run};
