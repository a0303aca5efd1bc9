#include "refresh.h"

#include "app/editor.h"
#include "palette/palette.h"
#include "view/art_view.h"

void show_change(const change &c) {
  if (c.selection)
    main_window->follow_selected_entry();
  if (c.history)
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
}

void report(const outcome &r) {
  log_failure(r.failed);
  show_change(r.changed);
}
