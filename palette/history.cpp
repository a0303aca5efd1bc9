#include "history.h"

#include "colour_words.h"
#include "log.h"
#include "palette.h"
#include "places.h"
#include "water.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace {

// The words, and where each came from; and the water palette's.
struct snapshot {
  uint8_t bytes[palette_bytes];
  entry_place places[palette_entries];
  bool water_open = false, water_working = false;
  waiting_palette waiting;
};

struct step {
  std::string what;
  snapshot before, after;
};

std::deque<step> undo_steps;
std::vector<step> redo_steps;
bool open = false;
step pending;
uint8_t on_disk[palette_bytes];

void take(snapshot &s) {
  std::memcpy(s.bytes, palette_data, palette_bytes);
  std::copy(entry_places, entry_places + palette_entries, s.places);
  s.water_open = water_palette_open();
  s.water_working = water_palette_working();
  if (s.water_open)
    s.waiting = palette_waiting();
}

// Whether two snapshots hold other words, in either palette.
bool words_differ(const snapshot &a, const snapshot &b) {
  return std::memcmp(a.bytes, b.bytes, palette_bytes) != 0 ||
         a.water_open != b.water_open ||
         (a.water_open &&
          (a.water_working != b.water_working ||
           std::memcmp(a.waiting.bytes, b.waiting.bytes, palette_bytes) != 0));
}

// Puts the water palette as a snapshot has it: which works first, so that
// the working palette's words are restored into their own palette.
void put_water(const snapshot &s) {
  if (s.water_open || water_palette_open())
    put_water_state(s.water_open, s.water_working, s.waiting);
}

void put_places(const snapshot &s) {
  std::copy(s.places, s.places + palette_entries, entry_places);
}

// Makes palette_data the given bytes, logging and re-rendering the entries
// whose words change, and selects the first of them.
void restore(const char *verb, const std::string &what, const snapshot &to) {
  log_line("%s: %s", verb, what.c_str());
  put_water(to);
  int first = -1;
  for (int e = 0; e < palette_entries; e++) {
    bool changed = palette_data[2 * e] != to.bytes[2 * e] ||
                   palette_data[2 * e + 1] != to.bytes[2 * e + 1];
    if (!changed)
      continue;
    write_entry(e, word_of(to.bytes + 2 * e));
    if (first < 0)
      first = e;
  }
  put_places(to);
  if (first >= 0)
    select_entry(first);
}

} // namespace

void begin_step(const std::string &what) {
  if (open)
    end_step();
  pending.what = what;
  take(pending.before);
  open = true;
}

void end_step() {
  if (!open)
    return;
  open = false;
  take(pending.after);
  // A step that moved only places (the same words read from another
  // file) is not one the user can see to undo: the places stay.
  if (!words_differ(pending.before, pending.after))
    return;
  redo_steps.clear();
  undo_steps.push_back(std::move(pending));
  while (undo_steps.size() > history_limit)
    undo_steps.pop_front();
}

void abandon_step() {
  if (!open)
    return;
  open = false;
  put_water(pending.before);
  for (int e = 0; e < palette_entries; e++)
    if (palette_data[2 * e] != pending.before.bytes[2 * e] ||
        palette_data[2 * e + 1] != pending.before.bytes[2 * e + 1])
      write_entry(e, word_of(pending.before.bytes + 2 * e));
  put_places(pending.before);
}

bool step_open() {
  return open;
}

bool can_undo() {
  return !undo_steps.empty() || open;
}

bool can_redo() {
  return !redo_steps.empty();
}

namespace {

// Takes the newest step of `from`, puts palette_data in its state before
// (undo) or after (redo), and keeps it in `to`.
template <typename From, typename To>
bool move_step(From &from, To &to, const char *verb, bool undo) {
  end_step();
  if (from.empty())
    return false;
  step s = std::move(from.back());
  from.pop_back();
  restore(verb, s.what, undo ? s.before : s.after);
  to.push_back(std::move(s));
  return true;
}

} // namespace

bool undo_step() {
  return move_step(undo_steps, redo_steps, "undo", true);
}

bool redo_step() {
  return move_step(redo_steps, undo_steps, "redo", false);
}

size_t undo_depth() {
  return undo_steps.size();
}

void clear_history() {
  undo_steps.clear();
  redo_steps.clear();
  open = false;
}

void mark_on_disk(int start, int end) {
  if (start < 0)
    start = 0;
  if (end > palette_bytes)
    end = palette_bytes;
  if (end > start)
    std::memcpy(on_disk + start, palette_data + start,
                static_cast<size_t>(end - start));
}

bool unsaved_changes() {
  return std::memcmp(on_disk, palette_data, palette_bytes) != 0 ||
         waiting_unsaved();
}

bool entry_unsaved(int e) {
  return e >= 0 && e < palette_entries &&
         std::memcmp(on_disk + 2 * e, palette_data + 2 * e, 2) != 0;
}

void clear_disk_record() {
  std::memset(on_disk, 0, sizeof on_disk);
}

void swap_disk_record(uint8_t (&other)[128]) {
  for (int i = 0; i < palette_bytes; i++)
    std::swap(on_disk[i], other[i]);
}
