// What an operation of the editor changed, for the window to show, and how
// it failed, for its caller to log.
#ifndef OPS_RESULT_H
#define OPS_RESULT_H

#include "palette/palette.h"

#include <bitset>
#include <string>

// What the window must show after an operation.
struct change {
  // Entries whose display colour was derived anew.
  std::bitset<palette_entries> rendered;
  // selected_entry and current_color were set: the frame and the sliders
  // follow them.
  bool selection = false;
  // The undo history may have changed: the Edit menu follows it.
  bool history = false;
  // The window shows something new and is drawn again.
  bool repaint = false;
  // The art, or how it is drawn, changed: the art window draws it anew
  // (as it does whenever an entry is re-rendered).
  bool art = false;
  // A save state's screen, or how it is drawn, changed: the screen window
  // draws it anew (as it does whenever an entry is re-rendered).
  bool screen = false;
  // A zone's level, or how it is drawn, changed: the level window draws it
  // anew (as it does, in part, whenever an entry is re-rendered).
  bool level = false;
  // A project file was listed: the zone window shows its sections.
  bool zone_list = false;
  // Only what the windows show changed, not the store (a played cycle
  // frame, a step of a fade): the entries of `rendered` are drawn again
  // where they show, and nothing else.
  bool shown = false;
  // What the palette that waits beside the working one shows changed (a
  // switch between the dry and water palettes, a frame played in the
  // waiting one): the windows that show it draw it anew.
  bool waiting = false;
};

// Every way an operation can fail or refuse, each worded by one line of
// the table in result.cpp.
enum class failure_kind {
  none,
  unreadable,    // a palette file that cannot be opened or read
  too_large,     // number: the bytes its place holds
  not_created,   // a path that cannot be written at all
  save_failed,   // text: the system's reason
  import_failed, // text: why
  export_failed, // text: why
  nothing_to_paste,
  drop_no_files,
  drop_not_local,         // text: the item
  drop_not_locals,        // text: the first item; number: how many more
  drop_control_character, // text: the item
  no_colour_word,         // text: what was typed
  art_failed,             // text: why
  map_failed,             // text: why
  screen_failed,          // text: why
  game_file_failed,       // text: why (a ROM or save state)
  unsafe_save,            // text: "cannot save PATH safely: REASON"
  escaped,                // text: "WHAT: REASON" of an exception
  palette_set_failed,     // text: why (the set's file itself)
  live_failed,            // text: why the emulator did not start or answer
  zone_failed,            // text: why (the project file or its section)
  cycle_failed,           // text: "FILE: REASON" of a colour cycle
};

struct failure {
  failure_kind kind = failure_kind::none;
  long number = 0;
  std::string text;
};

// What an operation did: what the window must show, and how it failed
// (nothing, for none).
struct outcome {
  change changed;
  failure failed;
};

// The log line of a failure ("" for none).
std::string failure_line(const failure &f);
// Logs the failure's line, if there is one.
void log_failure(const failure &f);
// An outcome that is only a failure.
outcome fail_with(failure_kind kind, long number = 0,
                  const std::string &text = "");

#endif
