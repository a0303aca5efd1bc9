/*
 * Keeps, for each palette entry, the file and byte offset its word came from, and turns that into
 * status text. Paths are stored once in a table and entries hold only an index into it, so places
 * stay small enough to copy into every undo snapshot. set_places fills the table and the entries;
 * place_path turns an index back into a path.
 */
#include "places.h"

#include "colour_words.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "numbers.h"

entry_place entry_places[palette_entries];

namespace {

// The files places name, in the order first named; never shrunk but by
// clear_places, so that a place kept in the history stays valid.
std::vector<std::string> place_files;

// The number of a file, named anew if need be; false when the table is
// full (the entries then have no place).
bool file_number(const std::string &path, uint16_t &number) {
  for (size_t i = 0; i < place_files.size(); i++)
    if (place_files[i] == path) {
      number = static_cast<uint16_t>(i);
      return true;
    }
  // Indices are 16 bits, so the table holds at most 65,536 paths; one already listed is still
  // found when it is full.
  if (place_files.size() > UINT16_MAX)
    return false;
  place_files.push_back(path);
  number = static_cast<uint16_t>(place_files.size() - 1);
  return true;
}

} // namespace

// The reference points into the table, so copy the path before set_places or clear_places can
// change it.
const std::string &place_path(const entry_place &p) {
  static const std::string none;
  if (p.kind == place_kind::none || p.file >= place_files.size())
    return none;
  return place_files[p.file];
}

void set_places(int first, int count, const place_source &from) {
  entry_place p;
  p.kind = from.kind;
  if (from.kind != place_kind::none && !file_number(from.path, p.file))
    p.kind = place_kind::none;
  for (int i = 0; i < count; i++) {
    int e = first + i;
    if (e < 0 || e >= palette_entries)
      continue;
    entry_places[e] = p;
    // The offset follows i, not the entries kept: with first -2 and offset $20, entry 0 gets $24.
    if (p.kind != place_kind::none)
      entry_places[e].offset = from.offset + 2 * static_cast<uint32_t>(i);
  }
}

void clear_places() {
  for (entry_place &p : entry_places)
    p = {};
  place_files.clear();
}

std::string entry_runs_text(const std::vector<bool> &entries) {
  std::string text;
  int n = static_cast<int>(entries.size());
  for (int e = 0; e < n; e++) {
    if (!entries[static_cast<size_t>(e)])
      continue;
    int last = e;
    while (last + 1 < n && entries[static_cast<size_t>(last + 1)])
      last++;
    text += (text.empty() ? "" : ", ") + std::to_string(e) + " to " +
            std::to_string(last);
    // Resumes after the run; flags at 3, 4, 5 and 9 give "entries 3 to 5, 9 to 9".
    e = last;
  }
  return text.empty() ? text : "entries " + text;
}

std::string entry_status_text(int e) {
  if (e < 0 || e >= palette_entries)
    return "";
  std::string text = "entry " + std::to_string(e) + ": line " +
                     std::to_string(e / entries_per_line) + ", index " +
                     std::to_string(e % entries_per_line) + ", " +
                     word_text(word_of(palette_data + 2 * e));
  const entry_place &p = entry_places[e];
  if (p.kind == place_kind::none)
    return text + ", not from a file";
  // RAM offsets are stored from 0 and shown as console addresses: 0xFB00 reads $FFFB00.
  if (p.kind == place_kind::state_ram)
    return text + ", from " + printable_name(file_name_of(place_path(p))) +
           "'s RAM at $" + hex_text(0xFF0000 + p.offset, 1);
  return text + ", from " + printable_name(file_name_of(place_path(p))) +
         " at $" + hex_text(p.offset, 1);
}
