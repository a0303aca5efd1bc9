// level-palette zones and level: the sections of a project file of the
// scene's editors (SonLVL.ini, SonPLN.ini), and a section's level or plane
// map drawn into a PNG as the editor's level window and art window draw
// them; and the opening of a section that render and show share.
#include "zone.h"

#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "art/map.h"
#include "art/render.h"
#include "game/level.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "palette/colour_words.h"
#include "palette/palette.h"

#include <algorithm>
#include <cstdio>

namespace {

// A file a section names, read as level-palette reads its files.
bool read_zone_file(const std::string &path, std::string &bytes,
                    std::string &why) {
  // zones_run calls this to find missing files and open_zone_section is given it as its reader, so
  // both agree on which files can be read.
  file_outcome r = read_whole_file(path, max_import_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  why = read_failure_reason(r, wording::command_line);
  return false;
}

// A project file's sections; false after saying why not.
bool read_project(const std::string &path, zone_project &project) {
  std::string bytes, why;
  // Parsing runs only if reading succeeded, and why holds the reason of whichever step failed.
  if (!read_input(path, bytes, why) ||
      !read_zone_project(path, bytes, project, why)) {
    failure(shown(path), why);
    return false;
  }
  return true;
}

std::string zones_help() {
  return "Lists the sections of a project file of the scene's editors "
         "(SonLVL.ini,\n"
         "SonPLN.ini), a line each: its name (and its display name), its kind "
         "(level\n"
         "or plane map), the number of files it names and each one that is "
         "missing;\n"
         "a section that cannot be opened (a version other than S1 or S2) "
         "says why.\n"
         "Exits 1 when a file a section names is missing.\n";
}

int zones_run(const options &o) {
  if (o.operands.size() != 1)
    return usage_error("zones takes one FILE.ini", zones_command);
  const std::string &path = o.operands[0];
  zone_project project;
  if (!read_project(path, project))
    return exit_failed;
  // Becomes a failure when a file is missing, but the loop goes on so that every section is
  // listed.
  int status = exit_ok;
  for (const zone_section &s : project.sections) {
    std::string line = printable_name(s.name);
    if (s.display_name != s.name)
      line += " (" + printable_name(s.display_name) + ")";
    // A section that cannot be opened gets its line, but its files are not looked at and the exit
    // status is left alone.
    if (!s.problem.empty()) {
      out.put(line + ": " + s.problem + "\n");
      continue;
    }
    std::vector<zone_file> files = s.files();
    line += s.kind == zone_kind::level ? ": level, " : ": plane map, ";
    line +=
        std::to_string(files.size()) + (files.size() == 1 ? " file" : " files");
    std::string missing;
    for (const zone_file &f : files) {
      std::string bytes, why;
      // The file is read whole and its bytes dropped, so one that exists but cannot be read is
      // also listed as missing.
      if (read_zone_file(f.path, bytes, why))
        continue;
      missing += (missing.empty() ? "" : ", ") + printable_name(f.name);
      status = exit_failed;
    }
    if (!missing.empty())
      line += ", missing: " + missing;
    out.put(line + "\n");
  }
  return status;
}

std::string level_help() {
  return "Draws a section of a project file of the scene's editors into a "
         "PNG, as\n"
         "the editor's level window shows it: a level's layer, every cell's "
         "tile\n"
         "on its own palette line with its flips and transparent pixels in "
         "entry\n"
         "32, the games' backdrop; or a plane map's cells, as the art window "
         "draws\n"
         "them. A cell that names a chunk, block or tile past its table is "
         "magenta.\n"
         "A file of the section that cannot be read is said; the picture is "
         "still\n"
         "written from the rest, and the exit status is 1.\n" +
         options_help(level_command);
}

// The colours of 64 words as the level window shows them.
void colours_of(const word_list &entries, level_table table,
                uint32_t colours[64], uint8_t rgb_colours[64][3]) {
  // Each colour is stored twice, packed as 0xRRGGBB and as three bytes: red 0x22, green 0x44, blue
  // 0x66 gives 0x224466. The casts widen each channel before its shift. No shade is passed, so
  // word_rgb uses its default.
  for (size_t e = 0; e < palette_entries; e++) {
    rgb c = word_rgb(entries[e], table);
    colours[e] = static_cast<uint32_t>(c.red) << 16 |
                 static_cast<uint32_t>(c.green) << 8 | c.blue;
    rgb_colours[e][0] = c.red;
    rgb_colours[e][1] = c.green;
    rgb_colours[e][2] = c.blue;
  }
}

// The region drawn, within a picture of width by height pixels; false
// after saying why it is outside.
bool region_of(const options &o, const std::string &name, int width, int height,
               int &x, int &y, int &w, int &h) {
  // The whole picture is set first, so returning without --region already leaves a valid answer.
  x = y = 0;
  w = width;
  h = height;
  if (!o.region_set)
    return true;
  // The start must lie inside: in a picture 320 pixels wide, 319 is the last x allowed. Comparing
  // as size_t before the casts below keeps a huge number from wrapping into a small int.
  if (o.region_x >= static_cast<size_t>(width) ||
      o.region_y >= static_cast<size_t>(height)) {
    failure(name, "the region starts outside the picture's " +
                      std::to_string(width) + " by " + std::to_string(height) +
                      " pixels");
    return false;
  }
  x = static_cast<int>(o.region_x);
  y = static_cast<int>(o.region_y);
  // A region that runs over the edge is cut, not refused: width 320, x 300 and a region 64 wide
  // give w = 20. The check above keeps both differences positive.
  w = static_cast<int>(std::min(o.region_w, static_cast<size_t>(width - x)));
  h = static_cast<int>(std::min(o.region_h, static_cast<size_t>(height - y)));
  return true;
}

int level_run(const options &o) {
  const command &c = level_command;
  if (o.operands.size() != 3)
    return usage_error("level takes FILE.ini, SECTION and OUT.png", c);
  const std::string &path = o.operands[0], &name = o.operands[1],
                    &out_path = o.operands[2];
  int status = exit_ok;
  if (!binary_output_fits(out_path, "png", c, status))
    return status;
  for (const std::string &in : {path, o.palette_path})
    if (!in.empty() && in != "-" && out_path != "-" && same_file(in, out_path))
      return failure(out_path,
                     "is an input; level-palette never writes over it");
  // Has to outlive the drawing: the layer data and the callbacks below borrow from it.
  opened_zone z;
  if (!open_zone_for(path, name, z))
    return exit_failed;
  const std::string label =
      shown(path) + " [" + printable_name(z.section->name) + "]";
  // The section's palette comes first and the --palette file is loaded over it; in the other order
  // the file's colours would be lost.
  word_list entries = zone_entries(z);
  if (!o.palette_path.empty() &&
      !load_palette_entries(o.palette_path, o, entries))
    return exit_failed;
  uint32_t colours[palette_entries];
  uint8_t rgb_colours[palette_entries][3];
  colours_of(entries, o.table, colours, rgb_colours);
  // Sizes and regions are in unzoomed pixels throughout; the zoom is multiplied in only where
  // pixels are written.
  const int zoom = o.view.zoom;
  int saved;
  if (z.section->kind == zone_kind::plane_map) {
    // Refused only now because the section's kind is not known until it has been opened.
    if (o.layer_set)
      return failure(label, "a plane map has no layers: --layer does not "
                            "apply");
    map_view view;
    view.columns = z.section->width;
    int width, height, x, y, w, h;
    // Measured before view.zoom is set below, so that the region is judged in unzoomed pixels.
    map_size(z.contents.map, view, width, height);
    if (!region_of(o, label, width, height, x, y, w, h))
      return exit_failed;
    view.zoom = zoom;
    // Counted over the whole map, not just the region, and only a warning: it does not change the
    // exit status.
    if (size_t outside =
            cells_outside_art(z.contents.level.art, z.contents.map, view))
      std::fprintf(stderr, "%s: %s: warning: %zu %s outside the art\n", program,
                   label.c_str(), outside,
                   outside == 1 ? "cell names a tile" : "cells name tiles");
    saved = save_made(out_path, [&](const part_sink &put, std::string &why) {
      return write_rgb_png(
          w * zoom, h * zoom, tile_side * zoom,
          [&](int top, int count, std::vector<uint8_t> &band) {
            // top counts from the region's first row, so the region's offset is added, zoomed:
            // with y = 16, zoom 2 and top = 8 the band starts at row 40 of the zoomed map.
            render_map_region(z.contents.level.art, z.contents.map, view,
                              rgb_colours, x * zoom, y * zoom + top, w * zoom,
                              count, band);
          },
          put, why);
    });
  } else {
    const level_data &level = z.contents.level;
    const level_layer layer =
        o.background ? level_layer::background : level_layer::foreground;
    int width, height, x, y, w, h;
    level_size(level, layer, width, height);
    // Without this a layer with no layout would lead to a picture of no pixels.
    if (width == 0 || height == 0)
      return failure(label, "the layer has no layout to draw");
    if (!region_of(o, label, width, height, x, y, w, h))
      return exit_failed;
    // Only a warning. Such cells are drawn in the marker colour set in the table below.
    if (size_t past = level_cells_past_tables(level, layer))
      std::fprintf(stderr,
                   "%s: %s: warning: %zu %s chunks, blocks or tiles past "
                   "their tables\n",
                   program, label.c_str(), past,
                   past == 1 ? "cell names" : "cells name");
    // An indexed PNG whose table is the 64 entries (the marker last), a
    // band of the level's rows at a time: memory follows the band, not the
    // picture.
    std::vector<uint8_t> table(256 * 3, 0);
    // Three bytes an entry, so entry 2 fills bytes 6 to 8.
    for (size_t e = 0; e < palette_entries; e++)
      std::copy(rgb_colours[e], rgb_colours[e] + 3, &table[3 * e]);
    std::copy(marker_colour, marker_colour + 3, &table[3 * level_marker]);
    // Counted in level rows and multiplied by zoom when passed on: at zoom 4 a band is 256 picture
    // rows, still showing 64 of the level's.
    const int band_rows = 64;
    // Lives outside the callback so that its storage is reused from band to band. It stays empty
    // at zoom 1.
    std::vector<uint8_t> shown_entries;
    // Rows top to top + count - 1 of the zoomed picture: the level's rows
    // they show, each pixel zoom times along its row.
    auto rows = [&](int top, int count, std::vector<uint8_t> &band) {
      // The division finds the level rows a band touches: with zoom 3, top 4 and count 6, picture
      // rows 4 to 9 show level rows 1 to 3.
      const int first = top / zoom, last = (top + count - 1) / zoom;
      band.resize(static_cast<size_t>(w) * zoom * count);
      // At zoom 1 the entries are drawn straight into the band. The resize below then asks for the
      // size it already has, since last - first + 1 equals count.
      std::vector<uint8_t> &drawn = zoom == 1 ? band : shown_entries;
      drawn.resize(static_cast<size_t>(w) * (last - first + 1));
      // first counts from the region's top, so y is added to reach the level's own row.
      draw_level_entries(level, layer, default_backdrop, x, y + first, w,
                         last - first + 1, drawn.data());
      if (zoom == 1)
        return;
      const size_t wide = static_cast<size_t>(w) * zoom;
      // Repeating a level row for each picture row that falls in it gives the zoom downwards. In
      // the example above r = 0 takes drawn row 0 and r = 5, picture row 9, takes drawn row 2.
      for (int r = 0; r < count; r++) {
        uint8_t *row = &band[static_cast<size_t>(r) * wide];
        const uint8_t *in =
            &drawn[static_cast<size_t>((top + r) / zoom - first) * w];
        // The zoom across: at zoom 3, pixel 2 fills columns 6 to 8 of the row.
        for (int px = 0; px < w; px++)
          std::fill_n(row + static_cast<size_t>(px) * zoom, zoom, in[px]);
      }
    };
    saved = save_made(out_path, [&](const part_sink &put, std::string &why) {
      return write_indexed_rows_png(w * zoom, h * zoom, band_rows * zoom, table,
                                    rows, put, why);
    });
  }
  // A failed save decides the status first. A picture saved from a section with unreadable files
  // still ends in failure, so scripts can tell.
  return saved != exit_ok ? saved : z.complete ? exit_ok : exit_failed;
}

} // namespace

int render_zone(const options &o) {
  const command &c = render_command;
  // render comes here when either option is given, so this catches one without the other.
  if (o.zone_path.empty() || o.section.empty())
    return usage_error("--zone and --section go together", c);
  if (o.operands.size() != 1)
    return usage_error("render --zone takes OUT.png alone: the section names "
                       "its art and palette",
                       c);
  // Refused, not ignored, so that nobody takes a picture of the section's own files for one of the
  // files they named.
  if (!o.map_path.empty() || o.map_width || o.map_format_set ||
      o.tile_base_set || o.art_at || o.art_format_set)
    return usage_error("--art-format and the --map options do not apply with "
                       "--zone: the section names its files",
                       c);
  const std::string &out_path = o.operands[0];
  int status = exit_ok;
  if (!binary_output_fits(out_path, "png", c, status))
    return status;
  if (out_path != "-" && same_file(o.zone_path, out_path))
    return failure(out_path, "is an input; level-palette never writes over it");
  opened_zone z;
  if (!open_zone_for(o.zone_path, o.section, z))
    return exit_failed;
  word_list entries = zone_entries(z);
  uint8_t colours[palette_entries][3];
  // Unlike colours_of this passes o.mode, so the shade asked for applies here.
  for (size_t e = 0; e < palette_entries; e++) {
    rgb k = word_rgb(entries[e], o.table, o.mode);
    colours[e][0] = k.red;
    colours[e][1] = k.green;
    colours[e][2] = k.blue;
  }
  // Both kinds of section keep their tiles here, a plane map too.
  const tile_art &art = z.contents.level.art;
  int saved;
  if (z.section->kind == zone_kind::plane_map) {
    // These can be judged only once the section is open and its kind known; for a level they still
    // apply through o.view.
    if (o.line_set || o.columns_set)
      return usage_error("--line and --columns do not apply to a plane map: "
                         "each cell has its own line, its width= the cells a "
                         "row",
                         c);
    map_view view;
    // A plane map's cells a row come from the section, which is why --map-width is refused above.
    view.columns = z.section->width;
    view.zoom = o.view.zoom;
    saved = save_made(out_path, [&](const part_sink &put, std::string &why) {
      return write_map_png(art, z.contents.map, view, colours, put, why);
    });
  } else {
    // For a level this draws the sheet of its tiles, not its layout; level_run draws that.
    saved = save_made(out_path, [&](const part_sink &put, std::string &why) {
      return write_art_png(art, o.view, colours, put, why);
    });
  }
  return saved != exit_ok ? saved : z.complete ? exit_ok : exit_failed;
}

bool open_zone_for(const std::string &path, const std::string &name,
                   opened_zone &z) {
  // False means the reason has already been printed, so callers only return. True does not promise
  // that every file was read: z.complete says that.
  if (!read_project(path, z.project))
    return false;
  z.section = z.project.find(name);
  if (!z.section) {
    failure(shown(path), "no section " + printable_name(name));
    return false;
  }
  const std::string label =
      shown(path) + " [" + printable_name(z.section->name) + "]";
  // Tested before opening, since a section with a problem is one that cannot be opened.
  if (!z.section->problem.empty()) {
    failure(label, z.section->problem);
    return false;
  }
  // Unreadable files do not stop the opening: they are gathered in problems and printed one by
  // one, and the rest is still there to draw.
  open_zone_section(*z.section, read_zone_file, z.contents);
  for (const zone_problem &p : z.contents.problems)
    std::fprintf(stderr, "%s: zone %s: %s: %s\n", program,
                 printable_name(z.section->name).c_str(),
                 printable_name(p.file).c_str(), p.reason.c_str());
  // Callers look at this after their output is made, to choose the exit status.
  z.complete = z.contents.problems.empty();
  return true;
}

word_list zone_entries(const opened_zone &z) {
  // Always 64 words, with 0 for entries the section leaves unset, so callers can index any entry
  // without asking whether it is set.
  word_list entries(palette_entries, 0);
  for (size_t e = 0; e < palette_entries; e++)
    if (z.contents.palette[e].set)
      entries[e] = z.contents.palette[e].word;
  return entries;
}

const command zones_command = {"zones", "FILE.ini", zones_help, zones_run};
const command level_command = {"level", "[OPTIONS] FILE.ini SECTION OUT.png",
                               level_help, level_run};
