#include "art_files.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/art.h"
#include "view/refresh.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <string>
#include <vector>

namespace {

// The filter chosen last in the art dialog, shown first the next time.
int art_filter = 0;

// A table's filters after a first one that takes them all, a line each.
template <typename rows>
std::string filters_after(const char *first_name, const rows &table) {
  std::vector<const char *> filters;
  for (const auto &row : table)
    filters.push_back(row.filter);
  std::string text = filter_of_all(first_name, filters);
  for (const char *filter : filters)
    text += std::string("\n") + filter;
  return text;
}

} // namespace

std::string art_dialog_filters() {
  return filters_after("All art", art_formats());
}

art_format art_format_of_filter(int filter) {
  if (filter < 1 || static_cast<size_t>(filter) > art_formats().size())
    return art_format::raw;
  return art_formats()[static_cast<size_t>(filter) - 1].format;
}

std::string map_dialog_filters() {
  return filters_after("Plane map", map_formats());
}

map_format map_format_of_filter(int filter) {
  if (filter < 1 || static_cast<size_t>(filter) > map_formats().size())
    return map_format::raw;
  return map_formats()[static_cast<size_t>(filter) - 1].format;
}

void open_art_cb(Fl_Widget *, void *) {
  std::string filters = art_dialog_filters();
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str(),
                 &art_filter))
    return;
  art_format format = art_format_of_filter(art_filter);
  run_operation("opening art " + printable_name(palette_file_name),
                [&] { return open_art(palette_file_name, format); });
}

void open_map_cb(Fl_Widget *, void *) {
  // First every map by its name (.eni is Enigma, any other raw), then one
  // filter per format, which reads a file of any other name as that one.
  std::string filters = map_dialog_filters();
  int filter = 0;
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str(), &filter))
    return;
  std::string path = palette_file_name;
  map_format format = map_format_of_filter(filter);
  int columns = shown_art.map.columns, art_at = shown_art.map.art_at;
  uint16_t tile_base = shown_art.map.tile_base;
  outside_cells outside = shown_art.map.outside;
  if (!ask_map_layout(columns, art_at, tile_base, outside))
    return;
  run_operation("opening map " + printable_name(path), [&] {
    return open_map(path, format, columns, art_at, tile_base, outside);
  });
}
