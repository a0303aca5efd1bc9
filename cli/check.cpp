// level-palette check: whether a file is a well-formed palette.
#include "command.h"
#include "inputs.h"
#include "options.h"

#include "game/any_state.h"
#include "palette/palette.h"

#include <algorithm>
#include <functional>

namespace {

std::string help() {
  return "Exits 0 when FILE is a well-formed palette in any format: one or "
         "more\n"
         "colour words (a raw file of whole 2-byte words), every word inside "
         "$0EEE;\n"
         "the report says its shape (\"9 entries: not whole lines\"). "
         "Otherwise\n"
         "prints one line per problem, and a hint when the words look "
         "byte-swapped,\n"
         "and exits 1.\n" +
         options_help(check_command);
}

// What n entries make: whole lines of 16 or not, and more than the
// console's 64.
std::string shape_of(size_t n) {
  // 9 entries give "not whole lines", 16 "one line" and 48 "3 lines"; 80 give "5 lines, more than
  // the console's 64".
  std::string shape = n % entries_per_line ? "not whole lines"
                      : n == entries_per_line
                          ? "one line"
                          : std::to_string(n / entries_per_line) + " lines";
  if (n > max_entries)
    shape += ", more than the console's " + std::to_string(max_entries);
  return shape;
}

bool palette_shape(size_t n) {
  return n == 16 || n == 48 || n == 64;
}

using problem_sink = std::function<void(const std::string &)>;

// Judges the words the options keep, each entry by its number (a palette
// set's entries only where its lines fill them): a problem for each word
// with bits outside $0EEE, the hint of swapped bytes, or the report of a
// well-formed palette and its shape.
int judge(const options &o, const std::string &path, numbered_palette &p,
          const problem_sink &problem, const size_t &problems) {
  int status = exit_ok;
  if (!keep_entries(o, p, check_command, status))
    return status;
  bool swapped_fine = true;
  size_t stray = 0, entries = 0;
  for (size_t i = 0; i < p.words.size(); i++) {
    if (!p.has(i))
      continue;
    entries++;
    size_t e = p.first + i;
    uint16_t w = p.words[i];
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
    out.put(shown(path) + ": a well-formed palette of " +
            std::to_string(entries) + " entries: " + shape_of(entries) + "\n");
  return problems == 0 ? exit_ok : exit_failed;
}

// A palette set: the entries its lines fill, read as the editor opens it;
// each line that cannot be read is a problem, and --lines asks the shape
// of the entries filled.
int check_set(const options &o, const std::string &path,
              const problem_sink &problem, const size_t &problems) {
  set_entries set;
  if (!read_set_entries(path, set, problem))
    return exit_failed;
  numbered_palette p = numbered_of(set);
  const size_t filled = static_cast<size_t>(
      std::count(set.filled.begin(), set.filled.end(), true));
  if (!o.entries_set && o.whole_lines && !palette_shape(filled))
    problem(std::to_string(filled) + (filled == 1 ? " entry" : " entries") +
            " filled; a palette holds 16, 48 or 64 colour words");
  if (o.at_set)
    p.first = o.at;
  return judge(o, path, p, problem, problems);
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
  size_t problems = 0;
  // Each problem is written as it is found.
  auto problem = [&](const std::string &text) {
    out.put(name + ": " + text + "\n");
    problems++;
  };
  if (!o.from_set && is_palette_set_input(path))
    return check_set(o, path, problem, problems);
  std::string bytes, why;
  if (!read_input(path, bytes, why))
    return failure(name, why);
  word_list words;
  size_t first = 0;
  bool state = !o.from_set && is_any_state_file(path, bytes);
  if (state) { // a save state is its 64 entries of colour memory
    why = any_state_problem(bytes);
    if (!why.empty())
      return failure(name, why);
    words = any_state_colours(bytes);
  } else if (!named) {
    f = detect_format(bytes);
  }
  // One rule for every format: one or more whole words, all inside
  // $0EEE; --lines asks for 16, 48 or 64 of them. With --entries only
  // those entries are judged.
  bool length_rules = !o.entries_set;
  if (!state && f == palette_format::raw) {
    if (length_rules && bytes.size() % 2)
      problem("length: " + std::to_string(bytes.size()) +
              " bytes: not whole 2-byte words");
    else if (length_rules && o.whole_lines && !palette_shape(bytes.size() / 2))
      problem("length: " + std::to_string(bytes.size()) +
              " bytes; a palette file is 32, 96 or 128 bytes");
    words.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      words.push_back(word_of(reinterpret_cast<const uint8_t *>(&bytes[i])));
    first = first_entry_of_raw(bytes.size());
  } else if (!state) {
    palette_contents r = read_palette(f, bytes, o.table);
    if (!r.ok)
      return failure(name, r.error);
    warn_of(path, r);
    words = std::move(r.words);
    size_t n = words.size();
    if (length_rules && o.whole_lines && !palette_shape(n))
      problem(std::to_string(n) + (n == 1 ? " colour" : " colours") +
              "; a palette file holds 16, 48 or 64 colour words (32, 96 "
              "or 128 bytes)");
  }
  std::string().swap(bytes);
  if (length_rules && words.empty() && problems == 0)
    problem("no colour words");
  numbered_palette p;
  p.words = std::move(words);
  p.first = numbered_from(first, o.at_set, o.at, path, p.words.size());
  return judge(o, path, p, problem, problems);
}

} // namespace

const command check_command = {"check", "[OPTIONS] FILE", help, run};
