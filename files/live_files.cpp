#include "live_files.h"

#include "files/dialogs.h"
#include "files/palette_files.h"
#include "io/file_io.h"
#include "ops/live.h"
#include "palette/numbers.h"
#include "palette/palette.h"
#include "palette/shown.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

namespace {

int served_fd = -1;

// The palette shown, which the game is sent: the store's, or the cycle
// frame played or the fade's step shown over it; the dry palette's while
// the water palette is worked on.
word_list store_words() {
  uint16_t words[palette_entries];
  shown_dry_words(words);
  return word_list(words, words + palette_entries);
}

// The menus follow the link: Read from emulator is there while it is.
void menus_follow() {
  outcome r;
  r.changed.history = true;
  report(r);
}

// The stub has written (or its emulator has gone): served at once, the
// read palette taken in, the menus following the link.
void stub_readable(FL_SOCKET, void *) {
  live_served s = serve_live(store_words());
  if (s.read)
    report(take_live_read(s.words, s.buffer));
  if (s.ended || !live_running()) {
    if (served_fd >= 0)
      Fl::remove_fd(served_fd);
    served_fd = -1;
    menus_follow();
  }
}

} // namespace

void start_live_link(const std::string &rom, unsigned long buffer) {
  run_operation("starting blastem on " + printable_name(rom), [&] {
    return start_live(rom, static_cast<uint32_t>(buffer), store_words());
  });
  if (!live_running())
    return;
  served_fd = live.emulator.from_child;
  // The stub writes at every stop, each frame: each change of the palette
  // made since the last goes into the game then, and nothing else has to
  // tell the link of it.
  Fl::add_fd(served_fd, FL_READ, stub_readable);
  menus_follow();
}

void end_live_link(bool quietly) {
  if (served_fd >= 0)
    Fl::remove_fd(served_fd);
  served_fd = -1;
  if (quietly)
    forget_live();
  else
    stop_live();
}

void send_to_emulator_cb(Fl_Widget *, void *) {
  if (!pick_file(Fl_Native_File_Chooser::BROWSE_FILE))
    return;
  std::string rom = palette_file_name;
  const char *answer = fl_input("%s", "$FFFB00", live_buffer_question);
  if (!answer)
    return;
  size_t buffer;
  if (!parse_offset(answer, buffer)) {
    report(fail_with(failure_kind::live_failed, 0,
                     "the palette buffer is an address: $FFFB00, 0xFFFB00"));
    return;
  }
  start_live_link(rom, buffer);
}

void read_from_emulator_cb(Fl_Widget *, void *) {
  ask_live_read();
}

bool emulator_linked() {
  return live_running();
}
