#include "art_files.h"

#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/art.h"
#include "view/refresh.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <string>

void open_art_cb(Fl_Widget *, void *) {
  std::string filters;
  for (const art_format_info &f : art_formats())
    filters += std::string(filters.empty() ? "" : "\n") + f.filter;
  int filter = 0;
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE, filters.c_str(), &filter))
    return;
  art_format format = art_format::raw;
  if (filter >= 0 && static_cast<size_t>(filter) < art_formats().size())
    format = art_formats()[static_cast<size_t>(filter)].format;
  run_operation("opening art " + printable_name(palette_file_name),
                [&] { return open_art(palette_file_name, format); });
}
