/*
 * Edits the palette by first building a list of entries with their new words, then handing it to
 * write_words, which drops the words that change nothing, logs the edit and writes the rest as one
 * undo step. Since the list is complete before the first write, a reverse or a swap can read the
 * very entries it will overwrite. The selection functions keep selected_range, which gradient and
 * reverse need and which brighter and darker replace with the selected entry when there is none.
 */
#include "many_entries.h"

#include "formats/format.h"
#include "io/file_io.h"
#include "ops/editing.h"
#include "palette/colour_text.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"

#include <utility>
#include <vector>

entry_range selected_range;

namespace {

// Levels are even numbers from 0 to 14, eight steps in all, as level_of masks them.
constexpr int top_level = 14;
// How much of typed text a refusal shows.
constexpr size_t shown_text_bytes = 200;

// New words for some entries: (entry, word).
using entry_words = std::vector<std::pair<int, uint16_t>>;

uint16_t word_at(int e) {
  return word_of(palette_data + 2 * e);
}

// The level of a channel (0 red, 1 green, 2 blue) as the console reads it.
int level_of(uint16_t word, int channel) {
  // Each channel has four bits, and the mask drops the lowest: $0A64 gives red 4, green 6 and blue
  // 10.
  return (word >> (4 * channel)) & 0x0E;
}

// The inverse of level_of for even levels from 0 to 14; a larger one would spill into the next
// channel. Bits outside the three channels come out as 0.
uint16_t word_of_levels(const int levels[3]) {
  return static_cast<uint16_t>(levels[2] << 8 | levels[1] << 4 | levels[0]);
}

// "entries A to B", or "entry A" for one.
std::string entries_text(int first, int last) {
  if (first == last)
    return "entry " + std::to_string(first);
  return "entries " + std::to_string(first) + " to " + std::to_string(last);
}

// The range, or the selected entry alone.
entry_range range_or_selected() {
  if (selected_range.active())
    return selected_range;
  return {selected_entry, selected_entry};
}

// Writes the words that differ from what the entries hold as one undo step
// named `what`, after logging it; nothing at all when none differs.
change write_words(const std::string &what, const entry_words &words) {
  // Compared before anything is logged, so brightening an entry already at $0EEE leaves no log
  // line and no empty undo step.
  entry_words changed;
  for (const auto &w : words)
    if (word_at(w.first) != w.second)
      changed.push_back(w);
  if (changed.empty())
    return {};
  log_line("%s", what.c_str());
  change c;
  {
    transaction step(what);
    for (const auto &w : changed) {
      write_entry(w.first, w.second);
      c.rendered.set(static_cast<size_t>(w.first));
    }
  }
  // Without this test an edit elsewhere in the palette would refresh the selected entry for
  // nothing.
  if (c.rendered.test(selected_entry)) {
    select_entry(selected_entry); // its levels changed
    c.selection = true;
  }
  c.history = true;
  c.repaint = true;
  return c;
}

// Every entry of the range (or the selected entry) a level up or down.
change shift_levels(int by, const char *verb) {
  entry_range r = range_or_selected();
  entry_words words;
  for (int e = r.first; e <= r.last; e++) {
    uint16_t w = word_at(e);
    int levels[3];
    for (int channel = 0; channel < 3; channel++) {
      int level = level_of(w, channel) + by;
      // Each channel stops by itself, so darker does not always undo brighter: levels 14, 4, 0
      // become 14, 6, 2 and then 12, 4, 0.
      levels[channel] = level < 0 ? 0 : level > top_level ? top_level : level;
    }
    words.push_back({e, word_of_levels(levels)});
  }
  return write_words(std::string(verb) + ": " + entries_text(r.first, r.last),
                     words);
}

// The floor of a / b for b > 0, whatever a's sign.
long floor_div(long a, long b) {
  // Plain division rounds toward zero, which would round falling gradients differently from rising
  // ones. For -7 / 4 this gives -((7 + 3) / 4) = -2.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

change select_range_to(int e) {
  if (e < 0 || e >= palette_entries)
    return {};
  change c;
  c.repaint = true;
  // Ending a range asks for a repaint only if there was one to end.
  if (e == selected_entry) {
    bool had = selected_range.active();
    selected_range = {};
    return had ? c : change{};
  }
  // The selected entry stays the anchor: from entry 20, going to 5 gives 5 to 20, and then going
  // to 30 gives 20 to 30.
  selected_range = {e < selected_entry ? e : selected_entry,
                    e < selected_entry ? selected_entry : e};
  log_line("selected entries %d to %d", selected_range.first,
           selected_range.last);
  return c;
}

change select_line() {
  // Dividing and multiplying back rounds down to the line's start: entry 37 gives 32.
  int first = selected_entry / entries_per_line * entries_per_line;
  selected_range = {first, first + entries_per_line - 1};
  log_line("selected entries %d to %d", selected_range.first,
           selected_range.last);
  change c;
  c.repaint = true;
  return c;
}

change end_range() {
  if (!selected_range.active())
    return {};
  selected_range = {};
  change c;
  c.repaint = true;
  return c;
}

change gradient() {
  entry_range r = selected_range;
  // A difference below 2 leaves no entry between the ends.
  if (!r.active() || r.last - r.first < 2)
    return {};
  uint16_t a = word_at(r.first), b = word_at(r.last);
  long n = r.last - r.first;
  entry_words words;
  for (long k = 1; k < n; k++) {
    int levels[3];
    for (int channel = 0; channel < 3; channel++) {
      long from = level_of(a, channel) / 2, to = level_of(b, channel) / 2;
      // Works in steps of 0 to 7 and adds a half before the floor. Halfway between 0 and 7 it
      // takes floor(16 / 4) = 4, level 8; from 7 down to 0 it takes 7 + floor(-12 / 4) = 4, the
      // same level.
      long step = from + floor_div(2 * (to - from) * k + n, 2 * n);
      levels[channel] = static_cast<int>(2 * step);
    }
    words.push_back({static_cast<int>(r.first + k), word_of_levels(levels)});
  }
  return write_words("gradient from entry " + std::to_string(r.first) +
                         " to entry " + std::to_string(r.last),
                     words);
}

change brighter() {
  // One level is 2 in the word, as the lowest bit of a channel is not used.
  return shift_levels(2, "brighter");
}

change darker() {
  return shift_levels(-2, "darker");
}

change reverse_range() {
  entry_range r = selected_range;
  if (!r.active() || r.first == r.last)
    return {};
  entry_words words;
  // Takes the word mirrored in the range: in 4 to 7, entry 4 gets the word of 7 and entry 5 that
  // of 6.
  for (int e = r.first; e <= r.last; e++)
    words.push_back({e, word_at(r.last - (e - r.first))});
  return write_words("reversed " + entries_text(r.first, r.last), words);
}

change drag_entry(int from, int to, bool copy) {
  if (from == to || from < 0 || to < 0 || from >= palette_entries ||
      to >= palette_entries)
    return {};
  if (copy)
    return write_words("copied entry " + std::to_string(from) + " to entry " +
                           std::to_string(to),
                       {{to, word_at(from)}});
  return write_words("swapped entries " + std::to_string(from) + " and " +
                         std::to_string(to),
                     {{from, word_at(to)}, {to, word_at(from)}});
}

change move_selection(int columns, int lines) {
  int column = selected_entry % entries_per_line + columns;
  int line = selected_entry / entries_per_line + lines;
  // Column and line are tested apart, so a step right from entry 15 is refused instead of wrapping
  // to entry 16.
  if (column < 0 || column >= entries_per_line || line < 0 ||
      line >= palette_lines)
    return {};
  selected_range = {};
  return pick_entry(line * entries_per_line + column);
}

outcome set_entry_text(const std::string &text) {
  // Words after the first are ignored. If the entry already holds the first one, the outcome is
  // neither a change nor a failure.
  word_list words = parse_colour_text(text, level_table_in_use);
  if (words.empty())
    return fail_with(failure_kind::no_colour_word, 0,
                     printable_name(text.substr(0, shown_text_bytes)));
  outcome r;
  r.changed = write_words("set entry " + std::to_string(selected_entry) +
                              " to " + word_text(words[0]),
                          {{selected_entry, words[0]}});
  return r;
}
