/*
 * Reads a project file and either lists its sections or opens one of them. Opening runs in a fixed
 * order: parse the project, find the section, load its files into a zone_contents, write the
 * palette as an undo step, then show the art with a plane map or a level, and lastly take over the
 * colour cycles. Parts of zone_contents are moved into shown_level and the art window on the way,
 * so later steps read them from there. The level functions after it work on shown_level alone,
 * with colours taken from the palettes shown.
 */
#include "zone.h"

#include "art/render.h"
#include "game/cycle_table.h"
#include "io/paths.h"
#include "ops/art.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"
#include "palette/water.h"

#include <limits>

listed_zone_state listed_zone;
shown_level_state shown_level;

namespace {

unsigned levels_opened = 0; // kept across resets: a serial is never reused

change level_changed() {
  change c;
  c.level = true;
  return c;
}

// A file the project names, read as every other file the editor opens.
bool read_zone_file(const std::string &path, std::string &bytes,
                    std::string &reason) {
  // This is the reader open_zone_section is given for a section's files. A false return carries a
  // reason, and the size limit is the one the project file itself is read under.
  file_outcome r = read_whole_file(path, max_import_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  reason = read_failure_reason(r, wording::editor);
  return false;
}

// A project file's sections, or a failure.
failure read_project(const std::string &path, const file_outcome &read,
                     const std::string &bytes, zone_project &project) {
  const std::string name = printable_name(path);
  // The caller has done the reading, so its outcome is judged first: the bytes are parsed only
  // after a complete read.
  if (read.status != file_status::done)
    return {failure_kind::zone_failed, 0,
            name + ": " + read_failure_reason(read, wording::editor)};
  std::string error;
  if (!read_zone_project(path, bytes, project, error))
    return {failure_kind::zone_failed, 0, name + ": " + error};
  return {};
}

// The singular is for exactly 1: "1 art file", but "0 art files" and "2 art files".
std::string counted(size_t n, const char *one, const char *many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Writes one of a section's palettes into the working palette, each entry
// with its file and offset, and records it as its files hold it.
void write_colours(const zone_colour (&colours)[64], change *c) {
  for (int e = 0; e < palette_entries; e++) {
    const zone_colour &colour = colours[e];
    // An entry the section does not set is skipped whole, so its word, its place and its saved
    // state stay as they were.
    if (!colour.set)
      continue;
    set_places(e, 1, {place_kind::raw, colour.path, colour.offset});
    write_entry(e, colour.word);
    // Entries are two bytes and the end is exclusive: entry 5 marks bytes 10 up to 12. It follows
    // the write, so that the new word is what counts as held by the file.
    mark_on_disk(2 * e, 2 * e + 2);
    // The water palette's pass gives a null c, because rendered is about the working palette's
    // entries; its caller sets waiting instead.
    if (c)
      c->rendered.set(static_cast<size_t>(e));
  }
}

// Writes a section's palette into the store as one undo step, each entry
// with its file and offset; its water palette, when it has one, into the
// water palette (which starts empty), in the same step; a water palette
// open before closes when the section has none.
change write_zone_palette(const std::string &what, const zone_section &section,
                          const zone_contents &contents) {
  change c;
  bool any = false;
  // Looks for at least one set entry first, so that a section with no colours records no undo
  // step.
  for (const zone_colour &colour : contents.palette)
    any = any || colour.set;
  if (!any)
    return c;
  {
    transaction step(what);
    if (water_palette_working())
      switch_working_palette(); // the dry palette first
    write_colours(contents.palette, &c);
    // Closed even when the section has water of its own, so that words of an earlier water palette
    // do not remain in entries the new one leaves unset.
    close_water_palette();
    if (section.has_water) {
      open_water_palette();
      swap_palettes_quietly(); // back before anything is drawn
      write_colours(contents.water, nullptr);
      swap_palettes_quietly();
      c.waiting = true;
    }
  }
  select_entry(selected_entry); // its levels may have changed
  c.selection = true;
  c.history = true;
  c.repaint = true;
  return c;
}

// Merges what a later part of an operation changed into c.
void merge(change &c, const change &more) {
  // Flags are only ever added: a later part can widen what gets redrawn but cannot take back what
  // an earlier part asked for.
  c.rendered |= more.rendered;
  c.selection = c.selection || more.selection;
  c.history = c.history || more.history;
  c.repaint = c.repaint || more.repaint;
  c.art = c.art || more.art;
  c.screen = c.screen || more.screen;
  c.level = c.level || more.level;
  c.zone_list = c.zone_list || more.zone_list;
}

} // namespace

bool is_zone_name(const std::string &path) {
  return extension_of(path) == "ini";
}

outcome list_read_zone(const std::string &path, const file_outcome &read,
                       const std::string &bytes) {
  zone_project project;
  outcome r;
  // Parsed into a local and moved into listed_zone only after success, so a failure cannot leave
  // the list half replaced.
  r.failed = read_project(path, read, bytes, project);
  if (r.failed.kind != failure_kind::none)
    return r;
  listed_zone.project = std::move(project);
  listed_zone.path = path;
  listed_zone.open = true;
  r.changed.zone_list = true;
  return r;
}

outcome list_zone(const std::string &path) {
  std::string bytes;
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  return list_read_zone(path, read, bytes);
}

outcome open_zone(const std::string &path, const std::string &section_name) {
  std::string bytes;
  // Read from disk again and not taken from listed_zone, so a section opens whether or not its
  // project is listed, and with the file's present contents.
  file_outcome read = read_whole_file(path, max_import_bytes, bytes);
  zone_project project;
  outcome r;
  r.failed = read_project(path, read, bytes, project);
  if (r.failed.kind != failure_kind::none)
    return r;
  const std::string name = printable_name(path);
  // Points into the local project, which therefore has to stay alive and unchanged until the end
  // of the function.
  const zone_section *section = project.find(section_name);
  if (!section)
    return fail_with(failure_kind::zone_failed, 0,
                     name + " has no section " + printable_name(section_name));
  const std::string label = name + " [" + printable_name(section->name) + "]";
  // A project can parse well and still hold a section with a problem. This is the last refusal;
  // past it, a file that fails is collected in contents.problems and logged.
  if (!section->problem.empty())
    return fail_with(failure_kind::zone_failed, 0,
                     label + ": " + section->problem);
  zone_contents contents;
  open_zone_section(*section, read_zone_file, contents);
  r.changed = write_zone_palette("opening zone " + label, *section, contents);
  for (const zone_problem &p : contents.problems)
    log_line("zone %s: %s: %s", printable_name(section->name).c_str(),
             printable_name(p.file).c_str(), p.reason.c_str());
  // Its art, at its places, in the art window; a plane map over it.
  if (section->kind == zone_kind::plane_map) {
    merge(r.changed,
          show_tiles(path, contents.level.art, art_format::raw, "zone"));
    merge(r.changed,
          show_map_words(section->mappings.path, std::move(contents.map),
                         section->map_compression == zone_compression::enigma
                             ? map_format::enigma
                             : map_format::raw,
                         section->width, 0));
    // The zone has no level; how one is drawn stays.
    shown_level.open = false;
    shown_level.level = {};
    shown_level.path = shown_level.section = "";
    r.changed.level = true;
  } else {
    shown_art.map.open = false; // the sheet of all its tiles
    merge(r.changed,
          show_tiles(path, contents.level.art, art_format::raw, "zone"));
    // Set aside because the reset below, which clears whatever the earlier level left, would put
    // these three back to their defaults.
    const level_layer layer = shown_level.layer;
    const int backdrop = shown_level.backdrop, zoom = shown_level.zoom;
    shown_level = {};
    shown_level.open = true;
    shown_level.path = path;
    shown_level.section = section->name;
    shown_level.level = std::move(contents.level);
    shown_level.layer = layer; // how it is drawn stays
    shown_level.backdrop = backdrop;
    shown_level.zoom = zoom;
    shown_level.serial = ++levels_opened;
    shown_level.water_height = section->has_water ? section->water_height : -1;
    shown_level.start_x = contents.start_x;
    shown_level.start_y = contents.start_y;
    // Both layers are counted once here, so level_warning can follow a change of layer without
    // walking the cells again.
    for (level_layer l : {level_layer::foreground, level_layer::background})
      shown_level.past[static_cast<int>(l)] =
          level_cells_past_tables(shown_level.level, l);
    r.changed.level = true;
  }
  std::string size;
  if (section->kind == zone_kind::plane_map) {
    size = std::to_string(section->width) + " x " +
           std::to_string(section->height) + " cells";
  } else {
    // Taken from shown_level because contents.level was moved there above.
    const level_layout &fg = shown_level.level.foreground;
    size = std::to_string(fg.width) + " x " + std::to_string(fg.height) +
           " chunks";
  }
  log_line(
      "zone: %s: %s, %s, %s", label.c_str(),
      counted(static_cast<size_t>(contents.palette_files), "palette file",
              "palette files")
          .c_str(),
      counted(static_cast<size_t>(contents.art_files), "art file", "art files")
          .c_str(),
      size.c_str());
  // Its own colour cycles, from the games' table, in place of those before.
  std::vector<zone_cycle> cycles = zone_cycles(section->version, section->name);
  // An empty list is passed on too when cycles exist, as that is what replaces those of the zone
  // before. With none on either side the call is skipped.
  if (!cycles.empty() || have_cycles())
    use_zone_cycles(cycles, folder_of(path), path);
  if (section->kind == zone_kind::plane_map) {
    // The words come from shown_art, since contents.map was moved into the art window.
    if (size_t outside = cells_outside_art(shown_art.art, shown_art.map.words,
                                           shown_map_view()))
      log_line("warning: %zu %s outside the art", outside,
               outside == 1 ? "cell names a tile" : "cells name tiles");
  } else {
    // These fixed indices must agree with the values of level_layer's foreground and background,
    // by which the loop above filled the array.
    size_t fg = shown_level.past[0], bg = shown_level.past[1];
    if (fg + bg)
      log_line("warning: %zu %s of the foreground and %zu of the background "
               "name chunks, blocks or tiles past their tables",
               fg, fg == 1 ? "cell" : "cells", bg);
  }
  return r;
}

change set_level_layer(level_layer layer) {
  if (layer == shown_level.layer)
    return {};
  shown_level.layer = layer;
  return level_changed();
}

change set_level_backdrop(int entry) {
  if (entry < 0 || entry >= palette_entries || entry == shown_level.backdrop)
    return {};
  shown_level.backdrop = entry;
  return level_changed();
}

change set_level_zoom(int zoom) {
  if (zoom < 1 || zoom > max_level_zoom || zoom == shown_level.zoom)
    return {};
  shown_level.zoom = zoom;
  return level_changed();
}

bool level_open() {
  return shown_level.open;
}

void shown_level_size(int &width, int &height) {
  // Zeroed first, so with no level open the caller gets 0 x 0 and not its old values.
  width = height = 0;
  if (!shown_level.open)
    return;
  level_size(shown_level.level, shown_level.layer, width, height);
  width *= shown_level.zoom;
  height *= shown_level.zoom;
}

change pick_level_pixel(int x, int y) {
  // Negative positions must go before the division: -1 / 2 is 0 in C++, so a press just left of
  // the level would otherwise count as its first column.
  if (!shown_level.open || x < 0 || y < 0)
    return {};
  int e =
      level_entry_at(shown_level.level, shown_level.layer, shown_level.backdrop,
                     x / shown_level.zoom, y / shown_level.zoom);
  if (e < 0 || e == selected_entry)
    return {}; // a press on the selected entry's box does nothing
  return pick_entry(e);
}

std::string level_warning() {
  if (!shown_level.open)
    return "";
  size_t n = shown_level.past[static_cast<int>(shown_level.layer)];
  if (n == 0)
    return "";
  return std::to_string(n) + (n == 1 ? " cell names" : " cells name") +
         " chunks, blocks or tiles past their tables";
}

void level_colours_of(const uint16_t words[64], uint32_t colours[64]) {
  for (int e = 0; e < palette_entries; e++) {
    rgb c = word_rgb(words[e], level_table_in_use);
    // Red is the highest of the three bytes: red 0x24, green 0x48 and blue 0x6C make 0x0024486C.
    colours[e] = static_cast<uint32_t>(c.red) << 16 |
                 static_cast<uint32_t>(c.green) << 8 | c.blue;
  }
}

void level_colours(uint32_t colours[64]) {
  uint16_t words[palette_entries];
  shown_dry_words(words); // the palette shown: a played frame, a fade's step
  level_colours_of(words, colours);
}

void level_row_colours(int row, uint32_t colours[64]) {
  // Three cases show the dry colours: a level without a water line, a row above the line, and no
  // water palette open. The row at the line itself is already water.
  if (shown_level.water_height < 0 || row < shown_level.water_height ||
      !water_palette_open()) {
    level_colours(colours);
    return;
  }
  uint16_t words[palette_entries];
  shown_water_words(words);
  level_colours_of(words, colours);
}

int level_colours_end(int row) {
  // Lets a caller draw in bands, fetching colours once for each. With the line at 200, rows 0 to
  // 199 return 200, and row 200 returns the largest int, meaning no further change. A line at 0
  // gives a single band.
  if (shown_level.water_height >= 0 && row < shown_level.water_height)
    return shown_level.water_height;
  return std::numeric_limits<int>::max();
}

change set_level_water(int height) {
  // A level without water holds -1 and is refused, so this cannot give it a line. Heights run from
  // 0, which puts the whole level under water, to 65535.
  if (!shown_level.open || shown_level.water_height < 0 || height < 0 ||
      height > 0xFFFF || height == shown_level.water_height)
    return {};
  shown_level.water_height = height;
  return level_changed();
}

uint32_t level_marker_colour() {
  // Packed in the same byte order as level_colours_of, so markers and palette colours can go into
  // one image.
  return static_cast<uint32_t>(marker_colour[0]) << 16 |
         static_cast<uint32_t>(marker_colour[1]) << 8 | marker_colour[2];
}
