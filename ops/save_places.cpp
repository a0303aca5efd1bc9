#include "save_places.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "game/save_state.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "io/paths.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/places.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// One file's part of a save: its path (the first that named it) and the
// changed entries with a place in it, of whatever kind.
struct file_part {
  std::string path;
  std::vector<int> entries;
};

// The changed entries with a place, grouped by file (a file named by two
// paths is one file) in the order of their first entry.
std::vector<file_part> changed_parts() {
  std::vector<file_part> parts;
  for (int e = 0; e < palette_entries; e++) {
    const entry_place &p = entry_places[e];
    if (p.kind == place_kind::none || !entry_unsaved(e))
      continue;
    const std::string &path = place_path(p);
    auto found = std::find_if(parts.begin(), parts.end(), [&](const auto &f) {
      return f.path == path || same_file(f.path, path);
    });
    if (found == parts.end())
      found = parts.insert(parts.end(), {path, {}});
    found->entries.push_back(e);
  }
  return parts;
}

// The bytes of the file an entry's word goes to, and their values: a raw
// palette's or a ROM's two at its offset, big-endian; a save state's two
// in its colour memory, little-endian as a GST state holds it (none where
// it has no place there): two entries of one state clash where their
// places are one, whatever its format.
std::vector<std::pair<size_t, uint8_t>> bytes_of_entry(int e) {
  const entry_place &p = entry_places[e];
  const uint16_t word = word_of(palette_data + 2 * e);
  const uint8_t high = static_cast<uint8_t>(word >> 8),
                low = static_cast<uint8_t>(word & 0xFF);
  if (p.kind == place_kind::state_ram) {
    if (p.offset % 2 || p.offset + 2 > state_ram_bytes)
      return {};
    size_t at = state_ram_at + p.offset;
    return {{at, high}, {at + 1, low}};
  }
  if (p.kind != place_kind::state)
    return {{p.offset, high}, {p.offset + size_t{1}, low}};
  if (p.offset % 2 || p.offset >= 2 * palette_entries)
    return {};
  size_t at = state_colours_at + p.offset;
  return {{at, low}, {at + 1, high}};
}

// Takes out of the part the entries that claim a byte of the file that
// another of them claims with another value, and says which clash.
void leave_out_clashes(file_part &part) {
  std::map<size_t, std::vector<std::pair<int, uint8_t>>> claims;
  for (int e : part.entries)
    for (const auto &b : bytes_of_entry(e))
      claims[b.first].push_back({e, b.second});
  std::set<std::pair<int, int>> clashes;
  std::set<int> left_out;
  for (const auto &byte : claims) {
    const auto &by = byte.second;
    for (size_t i = 0; i < by.size(); i++)
      for (size_t j = i + 1; j < by.size(); j++)
        if (by[i].second != by[j].second) {
          clashes.insert({by[i].first, by[j].first});
          left_out.insert(by[i].first);
          left_out.insert(by[j].first);
        }
  }
  const std::string name = printable_name(part.path);
  for (const auto &c : clashes)
    log_line("not saved: entries %d and %d claim the same bytes of %s with "
             "different words",
             c.first, c.second, name.c_str());
  part.entries.erase(std::remove_if(part.entries.begin(), part.entries.end(),
                                    [&](int e) { return left_out.count(e); }),
                     part.entries.end());
}

outcome refused(const std::string &why) {
  return fail_with(failure_kind::save_failed, 0, why);
}

// Puts the part's entries into the file's bytes, or says why they cannot
// go there; `checksum` gets the ROM's checksum line.
std::string patch_part(const file_part &part, std::string &bytes,
                       std::string &checksum) {
  bool state = false, rom = false;
  for (int e : part.entries) {
    state = state || entry_places[e].kind == place_kind::state;
    rom = rom || entry_places[e].kind == place_kind::rom;
  }
  // A save state's colour memory first, as a whole: the words put into its
  // bytes by another kind of place then stay.
  if (state) {
    std::string why = any_state_refusal(printable_name(part.path), bytes);
    if (!why.empty())
      return why;
    word_list colours = any_state_colours(bytes);
    for (int e : part.entries) {
      const entry_place &p = entry_places[e];
      if (p.kind != place_kind::state)
        continue;
      if (p.offset % 2 || p.offset / 2 >= colours.size())
        return "entry " + std::to_string(e) +
               "'s place is not in the colour memory";
      colours[p.offset / 2] = word_of(palette_data + 2 * e);
    }
    why = patch_any_state_colours(bytes, colours);
    if (!why.empty())
      return why;
  }
  for (int e : part.entries) {
    const entry_place &p = entry_places[e];
    if (p.kind == place_kind::state)
      continue;
    if (p.kind == place_kind::state_ram) {
      // The game's RAM in a save state: its word, big-endian. Only a GST
      // state's RAM is written back (the emulators' own keep theirs in
      // sections of their own).
      std::string why = any_state_refusal(printable_name(part.path), bytes);
      if (!why.empty())
        return why;
      if (!state_file_problem(bytes).empty())
        return "the game's RAM is written back into a GST state only";
      if (p.offset % 2 || p.offset + 2 > state_ram_bytes)
        return "entry " + std::to_string(e) + "'s place is not in the RAM";
      bytes[state_ram_at + p.offset] = static_cast<char>(palette_data[2 * e]);
      bytes[state_ram_at + p.offset + 1] =
          static_cast<char>(palette_data[2 * e + 1]);
      continue;
    }
    size_t at = p.offset;
    std::string why =
        p.kind == place_kind::rom
            ? rom_palette_problem(bytes, at, 2)
            : (at + 2 > bytes.size()
                   ? "it has " + std::to_string(bytes.size()) +
                         " bytes now: entry " + std::to_string(e) +
                         "'s word at " + offset_text(at) + " is past its end"
                   : std::string());
    if (!why.empty())
      return why;
    bytes[at] = static_cast<char>(palette_data[2 * e]);
    bytes[at + 1] = static_cast<char>(palette_data[2 * e + 1]);
  }
  if (rom) {
    if (rom_has_checksum(bytes)) {
      uint16_t old_sum, new_sum;
      fix_checksum(bytes, old_sum, new_sum);
      checksum = "checksum " + checksum_text(old_sum) + " -> " +
                 checksum_text(new_sum);
    } else {
      checksum = "warning: no console header: checksum left as it is";
    }
  }
  return "";
}

// Saves one file's part, as described in the header, under its lock.
outcome save_part(const file_part &part) {
  const std::string name = printable_name(part.path);
  log_line("saving the palette to %s", name.c_str());
  if (is_palette_set_name(part.path))
    return refused(name + " is a palette set: File/Save writes no colour "
                          "words into it");
  file_lock lock;
  lock_status locked = lock.lock(part.path);
  if (locked == lock_status::busy)
    return refused(busy_reason(part.path));
  if (locked == lock_status::failed)
    return refused(
        lock_failure_reason(part.path, lock.error(), wording::editor));
  std::string bytes;
  file_outcome read = read_whole_file(part.path, max_game_file_bytes, bytes);
  if (read.status != file_status::done)
    return refused(read_failure_reason(read, wording::editor));
  std::string checksum;
  std::string why = patch_part(part, bytes, checksum);
  if (!why.empty())
    return refused(why);
  file_outcome written = write_file(
      part.path, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  outcome r = finish_save(part.path, written);
  if (r.failed.kind != failure_kind::none)
    return r;
  if (!checksum.empty())
    log_line("%s", checksum.c_str());
  std::vector<bool> saved(palette_entries, false);
  for (int e : part.entries) {
    mark_on_disk(2 * e, 2 * e + 2);
    saved[static_cast<size_t>(e)] = true;
  }
  log_line("saved %s (%s)", name.c_str(), entry_runs_text(saved).c_str());
  return r;
}

} // namespace

bool can_save_to_places() {
  for (int e = 0; e < palette_entries; e++)
    if (entry_places[e].kind != place_kind::none && entry_unsaved(e))
      return true;
  return false;
}

std::string unplaced_changes() {
  std::vector<bool> left(palette_entries, false);
  for (int e = 0; e < palette_entries; e++)
    left[static_cast<size_t>(e)] =
        entry_places[e].kind == place_kind::none && entry_unsaved(e);
  return entry_runs_text(left);
}

outcome save_to_places() {
  outcome r;
  // A file that fails is told at once, and the others are still saved.
  for (file_part &part : changed_parts()) {
    leave_out_clashes(part);
    if (!part.entries.empty())
      log_failure(save_part(part).failed);
  }
  std::string left = unplaced_changes();
  if (!left.empty())
    log_line("not saved: %s have no file to go back to", left.c_str());
  r.changed.history = true; // Save and the quit question follow
  r.changed.selection = true;
  return r;
}
