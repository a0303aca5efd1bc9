/*
 * Runs the File menu's palette items: each dialog callback asks pick_file for a path, and only
 * when one was chosen hands the work to run_operation with a line of text naming it. The path
 * travels through the global palette_file_name rather than as a result, so pick_file must return
 * true before a callback reads it. Saving to places skips the dialog, since it needs no path. A
 * separate helper, filter_of_all, merges several dialog filters into one.
 */
#include "palette_files.h"

#include "files/gtk_messages.h"
#include "io/file_io.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/save_places.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <algorithm>
#include <cstdio>
#include <cstring>

// The zone dialog writes here too; a cancelled or failed dialog leaves the previous path in place.
std::string palette_file_name;

namespace {

constexpr const char *dialog_title = "Pick a file";

// A menu item's integer user data.
long user_data(void *data) {
  // The menu stores a plain integer in the pointer; fl_intptr_t is wide enough to take it back out
  // before the cast to long.
  return static_cast<long>(reinterpret_cast<fl_intptr_t>(data));
}

} // namespace

bool pick_file(Fl_Native_File_Chooser::Type kind, const char *filters,
               int *chosen) {
  Fl_Native_File_Chooser chooser; // loads GTK for its dialog, if it uses it
  quiet_gtk_messages();
  chooser.title(dialog_title);
  chooser.type(kind);
  if (filters) {
    chooser.filter(filters);
    // Set after filter(), because the number refers to the list of filters just given.
    if (chosen)
      chooser.filter_value(*chosen);
  }
  // show() gives -1 on an error, 1 on a cancel and 0 for a chosen file; only the last touches
  // palette_file_name and *chosen.
  switch (chooser.show()) {
  case -1:
    std::fprintf(stderr, "ERROR: %s\n", chooser.errmsg());
    return false;
  case 1:
    std::fprintf(stderr, "*** CANCEL\n");
    fl_beep(FL_BEEP_DEFAULT);
    return false;
  default:
    palette_file_name = chooser.filename();
    if (chosen)
      *chosen = chooser.filter_value();
    return true;
  }
}

namespace {

// The extensions a filter's pattern names: nem for "Nemesis\t*.nem", bin
// and unc for "Raw tiles\t*.{bin,unc}".
std::vector<std::string> filter_extensions(const char *filter) {
  const char *tab = std::strchr(filter, '\t');
  std::string pattern = tab ? tab + 1 : filter;
  // A pattern that doesn't start with "*." adds no extensions to the merged filter.
  if (pattern.compare(0, 2, "*.") != 0)
    return {};
  pattern.erase(0, 2);
  if (!pattern.empty() && pattern.front() == '{' && pattern.back() == '}')
    pattern = pattern.substr(1, pattern.size() - 2);
  std::vector<std::string> extensions;
  size_t from = 0;
  for (;;) {
    size_t comma = pattern.find(',', from);
    // At the last extension comma is npos, so the length is huge and substr stops at the end:
    // "bin,unc" gives "bin" from 0, then "unc" from 4.
    extensions.push_back(pattern.substr(from, comma - from));
    if (comma == std::string::npos)
      return extensions;
    from = comma + 1;
  }
}

} // namespace

std::string filter_of_all(const char *name,
                          const std::vector<const char *> &filters) {
  std::vector<std::string> all;
  for (const char *filter : filters)
    for (const std::string &e : filter_extensions(filter))
      if (std::find(all.begin(), all.end(), e) == all.end())
        all.push_back(e);
  std::string text = std::string(name) + "\t*.";
  // A single extension needs no braces: "*.nem", not "*.{nem}".
  if (all.size() == 1)
    return text + all[0];
  text += "{";
  for (size_t i = 0; i < all.size(); i++)
    text += (i ? "," : "") + all[i];
  return text + "}";
}

void load_palette_cb(Fl_Widget *, void *offset) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    run_operation("loading file " + printable_name(palette_file_name), [&] {
      return load_palette(palette_file_name,
                          static_cast<int>(user_data(offset)));
    });
}

// One integer carries the whole range; save_range_start and save_range_end each take their bound
// from it.
void save_palette_cb(Fl_Widget *, void *range) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    run_operation("saving the palette to " + printable_name(palette_file_name),
                  [&] {
                    return save_palette(palette_file_name,
                                        save_range_start(user_data(range)),
                                        save_range_end(user_data(range)));
                  });
}

void save_to_places_cb(Fl_Widget *, void *) {
  run_operation("saving the palette", [] { return save_to_places(); });
}

namespace {

constexpr const char *palette_set_filter = "Palette set\t*.palset";

} // namespace

void open_palette_set_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE, palette_set_filter))
    run_operation("opening palette set " + printable_name(palette_file_name),
                  [] { return open_palette_set(palette_file_name); });
}

void save_palette_set_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE, palette_set_filter))
    run_operation("saving the palette set to " +
                      printable_name(palette_file_name),
                  [] { return save_palette_set(palette_file_name); });
}
