#include "exchange.h"

#include "file_io.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette_files.h"
#include "view/clipboard.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <cstring>
#include <sys/stat.h>

namespace {

// Why a file could not be read for an import, in the log's words.
std::string read_failure(const read_outcome &r) {
  switch (r.status) {
  case read_status::not_opened:
    return std::string("cannot read the file (") + std::strerror(r.error) + ")";
  case read_status::not_regular:
    return "not a regular file";
  case read_status::too_large:
    return "the file is larger than 16 MiB";
  default:
    return "cannot read the file";
  }
}

// The path with the format's extension when it is a new name without one;
// a file that exists already (chosen in the dialog) keeps its name.
std::string with_extension(const std::string &path, palette_format format) {
  std::string::size_type slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat st;
  if (name.find('.') != std::string::npos || ::lstat(path.c_str(), &st) == 0)
    return path;
  return path + format_extension(format);
}

} // namespace

void import_file(const std::string &path) {
  log_line("importing %s", path.c_str());
  std::string bytes;
  read_outcome read = read_whole_file(path, max_import_bytes, bytes);
  if (read.status != read_status::done) {
    log_line("import failed: %s", read_failure(read).c_str());
    return;
  }
  read_result r = read_any_palette(bytes, level_table_in_use);
  if (!r.ok) {
    log_line("import failed: %s", r.error.c_str());
    return;
  }
  paste_and_show(r.words, "importing " + path);
}

void export_file(const std::string &chosen, palette_format format) {
  std::string path = with_extension(chosen, format);
  log_line("exporting the palette to %s", path.c_str());
  word_list words;
  for (int e = 0; e < palette_entries; e++)
    words.push_back(word_of(palette_data + 2 * e));
  std::string bytes, why;
  if (!write_palette(format, words, level_table_in_use, bytes, why)) {
    log_line("export failed: %s", why.c_str());
    return;
  }
  log_file_result(write_file(
      path, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()));
}

void import_colours_cb(Fl_Widget *, void *) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    import_file(palette_file_name);
}

void export_palette_cb(Fl_Widget *, void *format) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    export_file(palette_file_name, static_cast<palette_format>(
                                       reinterpret_cast<fl_intptr_t>(format)));
}
