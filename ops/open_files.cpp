#include "open_files.h"

#include "formats/format.h"
#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/uri_list.h"
#include "ops/exchange.h"
#include "ops/game_files.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/zone.h"
#include "palette/palette.h"

namespace {

// How much of a dropped item that is not a file the log shows.
constexpr size_t shown_item_bytes = 200;

bool has_control_character(const std::string &path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return true;
  return false;
}

} // namespace

outcome open_path(const std::string &path) {
  // What cannot be read, or is too long for any palette, goes to the
  // loader, which says so in its own words.
  std::string bytes;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  // A save state, by its name or its signature (a ROM with a console
  // header is none).
  if (read.status == file_status::done && is_any_state_file(path, bytes))
    return open_read_save_state(path, read, bytes);
  if (is_palette_set_name(path))
    return open_read_palette_set(path, read, bytes);
  if (is_zone_name(path)) // its sections are listed, to choose one
    return list_read_zone(path, read, bytes);
  bool raw = read.status != file_status::done || is_raw_palette(path, bytes);
  if (!raw)
    return import_read_palette(path, read, bytes);
  // Fewer whole words than a line: a colour cycle's entries, which go
  // where the user points rather than to entry 0.
  if (read.status == file_status::done && read.length > 0 &&
      read.length < 2 * entries_per_line && read.length % 2 == 0)
    return import_short_raw(path, bytes);
  return load_read_palette(path, raw_palette_offset(read.length), read, bytes);
}

drop_contents read_drop(const std::string &uri_list) {
  drop_contents drop;
  std::vector<dropped_item> items = parse_uri_list(uri_list);
  if (items.empty()) {
    drop.ignored.kind = failure_kind::drop_no_files;
    return drop;
  }
  std::string first_other;
  long others = 0;
  for (const dropped_item &item : items) {
    if (item.local && has_control_character(item.path))
      drop.refused.push_back(
          {failure_kind::drop_control_character, 0,
           printable_name(item.uri.substr(0, shown_item_bytes))});
    else if (item.local)
      drop.paths.push_back(item.path);
    else if (others++ == 0)
      first_other = printable_name(item.path.substr(0, shown_item_bytes));
  }
  // What is not a file here is told in one line, whatever its size.
  if (others == 1)
    drop.ignored = {failure_kind::drop_not_local, 0, first_other};
  else if (others > 1)
    drop.ignored = {failure_kind::drop_not_locals, others - 1, first_other};
  return drop;
}
