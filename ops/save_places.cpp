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
// words with a place in it, of whatever kind.
struct file_part {
  std::string path;
  std::vector<word_to_place> words;
};

// The words grouped by file (a file named by two paths is one file) in
// the order of their first entry.
std::vector<file_part> parts_of(const std::vector<word_to_place> &words) {
  std::vector<file_part> parts;
  for (const word_to_place &w : words) {
    const std::string &path = w.place.path;
    auto found = std::find_if(parts.begin(), parts.end(), [&](const auto &f) {
      return f.path == path || same_file(f.path, path);
    });
    if (found == parts.end())
      found = parts.insert(parts.end(), {path, {}});
    found->words.push_back(w);
  }
  return parts;
}

// The bytes of the file a word goes to, and their values: a raw palette's
// or a ROM's two at its offset, big-endian; a save state's two in its
// colour memory, little-endian as a GST state holds it (none where it has
// no place there): two entries of one state clash where their places are
// one, whatever its format.
std::vector<std::pair<size_t, uint8_t>> bytes_of_word(const word_to_place &w) {
  const place_source &p = w.place;
  const uint8_t high = static_cast<uint8_t>(w.word >> 8),
                low = static_cast<uint8_t>(w.word & 0xFF);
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

// Takes out of the part the words that claim a byte of the file that
// another of them claims with another value, and says which clash.
void leave_out_clashes(file_part &part) {
  std::map<size_t, std::vector<std::pair<int, uint8_t>>> claims;
  for (const word_to_place &w : part.words)
    for (const auto &b : bytes_of_word(w))
      claims[b.first].push_back({w.entry, b.second});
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
  part.words.erase(std::remove_if(part.words.begin(), part.words.end(),
                                  [&](const word_to_place &w) {
                                    return left_out.count(w.entry);
                                  }),
                   part.words.end());
}

outcome refused(const std::string &why) {
  return fail_with(failure_kind::save_failed, 0, why);
}

// Puts the part's words into the file's bytes, or says why they cannot
// go there; `checksum` gets the ROM's checksum line.
std::string patch_part(const file_part &part, std::string &bytes,
                       std::string &checksum) {
  bool state = false, rom = false;
  for (const word_to_place &w : part.words) {
    state = state || w.place.kind == place_kind::state;
    rom = rom || w.place.kind == place_kind::rom;
  }
  // A save state's colour memory first, as a whole: the words put into its
  // bytes by another kind of place then stay.
  if (state) {
    std::string why = any_state_refusal(printable_name(part.path), bytes);
    if (!why.empty())
      return why;
    word_list colours = any_state_colours(bytes);
    for (const word_to_place &w : part.words) {
      const place_source &p = w.place;
      if (p.kind != place_kind::state)
        continue;
      if (p.offset % 2 || p.offset / 2 >= colours.size())
        return "entry " + std::to_string(w.entry) +
               "'s place is not in the colour memory";
      colours[p.offset / 2] = w.word;
    }
    why = patch_any_state_colours(bytes, colours);
    if (!why.empty())
      return why;
  }
  for (const word_to_place &w : part.words) {
    const place_source &p = w.place;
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
        return "entry " + std::to_string(w.entry) +
               "'s place is not in the RAM";
      bytes[state_ram_at + p.offset] = static_cast<char>(w.word >> 8);
      bytes[state_ram_at + p.offset + 1] = static_cast<char>(w.word & 0xFF);
      continue;
    }
    size_t at = p.offset;
    std::string why =
        p.kind == place_kind::rom
            ? rom_palette_problem(bytes, at, 2)
            : (at + 2 > bytes.size()
                   ? "it has " + std::to_string(bytes.size()) +
                         " bytes now: entry " + std::to_string(w.entry) +
                         "'s word at " + offset_text(at) + " is past its end"
                   : std::string());
    if (!why.empty())
      return why;
    bytes[at] = static_cast<char>(w.word >> 8);
    bytes[at + 1] = static_cast<char>(w.word & 0xFF);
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

// Saves one file's part, as described in the header, under its lock; the
// entries written are marked in `saved`.
outcome save_part(const file_part &part, std::vector<bool> &saved) {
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
  std::vector<bool> in_part(palette_entries, false);
  for (const word_to_place &w : part.words) {
    in_part[static_cast<size_t>(w.entry)] = true;
    saved[static_cast<size_t>(w.entry)] = true;
  }
  log_line("saved %s (%s)", name.c_str(), entry_runs_text(in_part).c_str());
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

std::vector<bool>
save_words_to_places(const std::vector<word_to_place> &words) {
  std::vector<bool> saved(palette_entries, false);
  // A file that fails is told at once, and the others are still saved.
  for (file_part &part : parts_of(words)) {
    leave_out_clashes(part);
    if (!part.words.empty())
      log_failure(save_part(part, saved).failed);
  }
  return saved;
}

outcome save_to_places() {
  outcome r;
  // The changed entries with a place, each with its word now.
  std::vector<word_to_place> changed;
  for (int e = 0; e < palette_entries; e++) {
    const entry_place &p = entry_places[e];
    if (p.kind == place_kind::none || !entry_unsaved(e))
      continue;
    changed.push_back(
        {e, word_of(palette_data + 2 * e), {p.kind, place_path(p), p.offset}});
  }
  std::vector<bool> saved = save_words_to_places(changed);
  for (int e = 0; e < palette_entries; e++)
    if (saved[static_cast<size_t>(e)])
      mark_on_disk(2 * e, 2 * e + 2);
  std::string left = unplaced_changes();
  if (!left.empty())
    log_line("not saved: %s have no file to go back to", left.c_str());
  r.changed.history = true; // Save and the quit question follow
  r.changed.selection = true;
  return r;
}
