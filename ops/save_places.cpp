#include "save_places.h"

#include "game/rom.h"
#include "game/save_state.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "ops/palette_file.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/places.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// One file's part of a save: its kind and path, and its changed entries.
struct file_part {
  place_kind kind;
  std::string path;
  std::vector<int> entries;
};

// The changed entries with a place, grouped by file in the order of their
// first entry.
std::vector<file_part> changed_parts() {
  std::vector<file_part> parts;
  std::map<std::pair<int, uint16_t>, size_t> index;
  for (int e = 0; e < palette_entries; e++) {
    const entry_place &p = entry_places[e];
    if (p.kind == place_kind::none || !entry_unsaved(e))
      continue;
    auto key = std::make_pair(static_cast<int>(p.kind), p.file);
    auto found = index.find(key);
    if (found == index.end()) {
      found = index.emplace(key, parts.size()).first;
      parts.push_back({p.kind, place_path(p), {}});
    }
    parts[found->second].entries.push_back(e);
  }
  return parts;
}

outcome refused(const std::string &why) {
  return fail_with(failure_kind::save_failed, 0, why);
}

// Puts the part's entries into the file's bytes, or says why they cannot
// go there; `checksum` gets the ROM's checksum line.
std::string patch_part(const file_part &part, std::string &bytes,
                       std::string &checksum) {
  if (part.kind == place_kind::state) {
    std::string why = state_file_problem(bytes);
    if (!why.empty())
      return why;
    word_list colours = state_colours(bytes);
    for (int e : part.entries) {
      size_t at = entry_places[e].offset / 2;
      if (entry_places[e].offset % 2 || at >= colours.size())
        return "entry " + std::to_string(e) +
               "'s place is not in the colour memory";
      colours[at] = word_of(palette_data + 2 * e);
    }
    patch_state_colours(bytes, colours);
    return "";
  }
  for (int e : part.entries) {
    size_t at = entry_places[e].offset;
    std::string why =
        part.kind == place_kind::rom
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
  if (part.kind == place_kind::rom) {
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
  for (const file_part &part : changed_parts())
    log_failure(save_part(part).failed);
  std::string left = unplaced_changes();
  if (!left.empty())
    log_line("not saved: %s have no file to go back to", left.c_str());
  r.changed.history = true; // Save and the quit question follow
  r.changed.selection = true;
  return r;
}
