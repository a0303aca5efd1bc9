#include "refresh.h"

#include "app/editor.h"
#include "ops/shown.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "view/art_view.h"
#include "view/level_view.h"
#include "view/screen_view.h"

#include <exception>
#include <new>

namespace {

// Shows a change of only what is shown (a played frame, a fade's step):
// the boxes of its entries, the art and the screen, and the status line
// (which counts the frames).
void show_shown_change(const change &c) {
  main_window->show_status();
  if (c.history)
    main_window->update_menus();
  if (c.rendered.any()) {
    main_window->redraw_shown(c.rendered);
    refresh_art();
  }
  if (c.rendered.any() || c.waiting) {
    refresh_screen(false, c.rendered, c.waiting);
    refresh_level(false, c.rendered, c.waiting);
  }
}

} // namespace

void show_change(const change &done) {
  if (done.shown) {
    show_shown_change(done);
    return;
  }
  // What is shown over the palette follows its change.
  const change c = with_shown(done);
  if (c.selection)
    main_window->follow_selected_entry();
  if (c.selection || c.rendered.test(selected_entry))
    main_window->show_status();
  if (c.history || c.level)
    main_window->update_menus();
  // A slider step re-renders the selected entry alone: its box and the
  // preview are drawn again, not the whole window.
  if (c.repaint && !c.selection && c.rendered.count() == 1 &&
      c.rendered.test(selected_entry))
    main_window->redraw_entry(selected_entry);
  else if (c.repaint)
    main_window->redraw();
  if (c.art || c.rendered.any())
    refresh_art(c.art); // the art shows the colours the grid shows
  if (c.screen || c.rendered.any() || c.waiting)
    refresh_screen(c.screen, c.rendered,
                   c.waiting); // and the screen the palette's
  if (c.level || c.rendered.any() || c.waiting)
    refresh_level(c.level, c.rendered, c.waiting); // and the level
  if (c.zone_list)
    show_zone_list(); // a project file's sections, to choose one
}

void report(const outcome &r) {
  log_failure(r.failed);
  show_change(r.changed);
}

void report_escape(const std::string &what) {
  std::string reason = "an unknown failure";
  try {
    throw;
  } catch (const std::bad_alloc &) {
    reason = "not enough memory";
  } catch (const std::exception &e) {
    reason = e.what();
  } catch (...) {
  }
  abandon_step(); // a step the operation opened without a transaction
  log_failure({failure_kind::escaped, 0, what + ": " + reason});
  // Whatever it changed before it failed is shown as it is now.
  change all;
  all.rendered.set();
  all.selection = true;
  all.history = true;
  all.repaint = true;
  show_change(all);
}
