// The one place where the window catches up with what an operation did.
#ifndef VIEW_REFRESH_H
#define VIEW_REFRESH_H

#include "ops/result.h"

// Shows a change: the frame and the sliders follow the selected entry, the
// menus' greyed items the history, and the window is drawn again (the grid and
// the preview) when it shows something new.
void show_change(const change &c);
// Logs an operation's failure, if any, then shows its change.
void report(const outcome &r);

#endif
