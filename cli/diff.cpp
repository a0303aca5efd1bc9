// level-palette diff: the entries whose words differ between two files.
#include "command.h"
#include "files.h"

namespace {

std::string help() {
  return "Prints the entries whose words differ, with both words and "
         "colours.\n"
         "Exits 0 when the palettes are equal, 1 when they differ. Each "
         "input's\n"
         "format is found on its own unless given.\n"
         "  --from FORMAT        A's format\n"
         "  --from2 FORMAT       B's format\n"
         "  --entries A:B, --levels linear|measured\n"
         "                       as for convert\n";
}

int run(const options &o) {
  const command &c = diff_command;
  if (o.operands.size() != 2)
    return usage_error("diff takes two files, A and B", c);
  palette_contents a, b;
  if (!load(o.operands[0], o, o.from_set, o.from, a) ||
      !load(o.operands[1], o, o.from2_set, o.from2, b))
    return exit_failed;
  // --entries keeps those entries of both; it must fit the shorter.
  int status = exit_ok;
  word_list &shorter = a.words.size() < b.words.size() ? a.words : b.words;
  word_list &longer = &shorter == &a.words ? b.words : a.words;
  if (!keep_entries(o, shorter, c, status))
    return status;
  if (o.entries_set)
    longer = word_list(longer.begin() + static_cast<long>(o.first),
                       longer.begin() + static_cast<long>(o.end));
  size_t first = o.entries_set ? o.first : 0;
  size_t n = a.words.size() > b.words.size() ? a.words.size() : b.words.size();
  auto side = [&](const word_list &w, size_t e) {
    if (e >= w.size())
      return std::string("(none)");
    return word_text(w[e]) + " " + rgb_text(word_rgb(w[e], o.table));
  };
  bool differ = false;
  for (size_t e = 0; e < n; e++) {
    bool in_a = e < a.words.size(), in_b = e < b.words.size();
    if (in_a && in_b && a.words[e] == b.words[e])
      continue;
    differ = true;
    out.put("entry " + std::to_string(first + e) + ": " + side(a.words, e) +
            " -> " + side(b.words, e) + "\n");
  }
  return differ ? exit_failed : exit_ok;
}

} // namespace

const command diff_command = {"diff", "[OPTIONS] A B",
                              "--from --from2 --entries --levels", help, run};
