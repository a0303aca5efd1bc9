#include "refresh.h"

#include "app/editor.h"
#include "ops/game_files.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "view/art_view.h"

namespace {

// Greys a menu item out, or brings it back.
void set_active(const char *path, bool active) {
  auto *item =
      const_cast<Fl_Menu_Item *>(main_window->menu_bar->find_item(path));
  if (!item)
    return;
  if (active)
    item->activate();
  else
    item->deactivate();
}

} // namespace

void show_change(const change &c) {
  if (c.selection)
    main_window->follow_selected_entry();
  if (c.history)
    update_edit_menu();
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

void report(const op_result &r) {
  log_failure(r.failed);
  show_change(r.changed);
}

void update_edit_menu() {
  set_active("&Edit/&Undo", can_undo());
  set_active("&Edit/&Redo", can_redo());
  set_active("&File/Save &back into ROM or save state", can_save_back());
}
