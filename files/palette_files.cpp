#include "palette_files.h"

#include "app/editor.h"
#include "file_io.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <cstdio>
#include <cstring>
#include <unistd.h>

std::string palette_file_name;
uint32_t palette_file_length;

namespace {

constexpr const char *dialog_title = "Pick a file";
constexpr int character_palette_bytes = level_offset;
constexpr int byte_bits = 8;
constexpr long byte_mask = 0xFF;

void log_read_failure() {
  log_line("file.is_open() returned false meaning there was some trouble "
           "reading the file.");
}

} // namespace

bool pick_file(Fl_Native_File_Chooser::Type kind) {
  Fl_Native_File_Chooser chooser;
  chooser.title(dialog_title);
  chooser.type(kind);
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
    return true;
  }
}

void load_palette_file(int offset) {
  log_line("offset=%d", offset);
  log_line("loading file%s", palette_file_name.c_str());
  long long n = 0;
  int fd = open_regular_file(palette_file_name, n);
  if (fd < 0) {
    log_read_failure();
    return;
  }
  palette_file_length = static_cast<uint32_t>(n);
  int room = palette_bytes - offset;
  if (n > room) {
    log_line("error file size is bigger than %d bytes not a valid palette?",
             room);
    ::close(fd);
    return;
  }
  if (offset == character_offset && n != character_palette_bytes)
    log_line("warning file size not %d bytes file size is: %lld\nthis should "
             "be normal if all your colors are stored in one file",
             character_palette_bytes, n);
  log_line("reading to buffer");
  uint8_t bytes[palette_bytes];
  bool read = read_exactly(fd, bytes, static_cast<size_t>(n));
  ::close(fd);
  if (!read) {
    log_read_failure();
    return;
  }
  begin_step("loading file " + palette_file_name);
  std::memcpy(palette_data + offset, bytes, static_cast<size_t>(n));
  mark_on_disk(offset, offset + static_cast<int>(n));

  int first = offset / 2;
  int end = (offset + static_cast<int>(n) + 1) / 2;
  for (int e = first; e < end; e++)
    convert_entry(e);
  if (selected_entry >= first && selected_entry < end) {
    select_entry(selected_entry);
    main_window->show_selected_levels();
  }
  end_step();
  update_edit_menu();
  main_window->redraw();
}

void save_palette_file(long range) {
  int start = static_cast<int>(range >> byte_bits & byte_mask);
  int end = static_cast<int>(range & byte_mask);
  log_line("entry start: %d entry end: %d", start / 2, end / 2);
  log_line("saving the palette to %s", palette_file_name.c_str());
  size_t size = end > start ? static_cast<size_t>(end - start) : 0;
  file_result result =
      write_file(palette_file_name, palette_data + start, size);
  if (result.status == file_status::done)
    mark_on_disk(start, end);
  log_file_result(result);
}

void log_file_result(const file_result &result) {
  switch (result.status) {
  case file_status::done:
    log_line("Great Success! File saved!");
    break;
  case file_status::not_opened:
    log_line("for some reasion myfile.is_open() returned false that means "
             "there was an error in creating the file");
    break;
  case file_status::failed:
    log_line("saving failed: %s", std::strerror(result.error));
    break;
  }
}

void load_palette_cb(Fl_Widget *, void *offset) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    load_palette_file(static_cast<int>(reinterpret_cast<fl_intptr_t>(offset)));
}

void save_palette_cb(Fl_Widget *, void *range) {
  if (pick_file(Fl_Native_File_Chooser::BROWSE_SAVE_FILE))
    save_palette_file(static_cast<long>(reinterpret_cast<fl_intptr_t>(range)));
}
