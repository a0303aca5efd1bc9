// The one place where the window catches up with what an operation did.
#ifndef VIEW_REFRESH_H
#define VIEW_REFRESH_H

#include "ops/result.h"

#include <string>

// Shows a change: the frame and the sliders follow the selected entry, the
// menus' greyed items the history, and the window is drawn again (the grid and
// the preview) when it shows something new.
void show_change(const change &c);
// Logs an operation's failure, if any, then shows its change.
void report(const outcome &r);

// Reports what escaped an operation (called from a catch block): takes
// back its open undo step, logs "failed: WHAT: REASON" ("not enough
// memory" for a failed allocation) and shows the palette as it is.
void report_escape(const std::string &what);

// Shows what an operation did: its outcome, or its change.
inline void show_done(const outcome &r) {
  report(r);
}
inline void show_done(const change &c) {
  show_change(c);
}

// Runs an operation and shows what it did, its outcome or its change.
// Nothing that escapes it ends the editor: it is reported as above, named
// `what` in the words of the operation's log line ("loading file PATH").
template <typename operation>
void run_operation(const std::string &what, operation op) {
  try {
    auto done = op();
    show_done(done);
  } catch (...) {
    report_escape(what);
  }
}

#endif
