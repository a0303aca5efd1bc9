#include "exchange.h"

#include "app/editor.h"
#include "file_io.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/paste.h"
#include "palette_files.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole of a regular file, up to the import limit; false with a reason.
bool read_whole_file(const std::string &path, std::string &bytes,
                     std::string &why) {
  long long length = 0;
  errno = 0;
  int fd = open_regular_file(path, length);
  if (fd < 0) {
    why = errno ? std::string("cannot read the file (") + std::strerror(errno) +
                      ")"
                : "not a regular file";
    return false;
  }
  if (length > static_cast<long long>(max_import_bytes)) {
    ::close(fd);
    why = "the file is larger than 16 MiB";
    return false;
  }
  bytes.resize(static_cast<size_t>(length));
  bool read =
      read_exactly(fd, reinterpret_cast<uint8_t *>(&bytes[0]), bytes.size());
  ::close(fd);
  if (!read)
    why = "cannot read the file";
  return read;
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
  std::string bytes, why;
  if (!read_whole_file(path, bytes, why)) {
    log_line("import failed: %s", why.c_str());
    return;
  }
  read_result r = read_any_palette(bytes, level_table_in_use);
  if (!r.ok) {
    log_line("import failed: %s", r.error.c_str());
    return;
  }
  paste_words(r.words, "importing " + path);
  main_window->show_selected_levels();
  update_edit_menu();
  main_window->redraw();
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
