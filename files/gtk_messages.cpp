// The GTK file dialog of FLTK 1.3 loads GTK and GLib at run time; GTK 2's
// dialog then logs criticals of its own (a
// "gtk_tree_model_get_iter_first: assertion" line for each key typed in its
// location field while it names a missing folder, warnings when it cannot
// store its recent files), which would bury the editor's log. GLib writes
// every message through one writer function, which a program may replace
// once: here, with one that drops all but the fatal.
#include "gtk_messages.h"

#include "io/platform.h"

#include <cstddef>

namespace {

// GLib's types as its headers declare them (the editor is not built
// against GLib: the toolkit loads it).
struct glib_log_field {
  const char *key;
  const void *value;
  long length;
};
constexpr int glib_level_error = 1 << 2; // G_LOG_LEVEL_ERROR: fatal
constexpr int glib_writer_handled = 1;   // G_LOG_WRITER_HANDLED
using glib_writer = int (*)(int level, const glib_log_field *fields,
                            std::size_t count, void *data);
using glib_set_writer = void (*)(glib_writer writer, void *data,
                                 void (*free_data)(void *));

constexpr const char *glib_library = "libglib-2.0.so.0";

// GLib's own writer, for the fatal errors.
glib_writer glib_default_writer = nullptr;

// Drops a message; a fatal error goes to GLib's own writer, after which
// GLib ends the program.
int drop_message(int level, const glib_log_field *fields, std::size_t count,
                 void *data) {
  if ((level & glib_level_error) && glib_default_writer)
    return glib_default_writer(level, fields, count, data);
  return glib_writer_handled;
}

} // namespace

void quiet_gtk_messages() {
  static bool quiet = false;
  if (quiet)
    return;
  auto set_writer = reinterpret_cast<glib_set_writer>(
      loaded_library_symbol(glib_library, "g_log_set_writer_func"));
  if (!set_writer)
    return; // no GLib: FLTK's own dialog
  glib_default_writer = reinterpret_cast<glib_writer>(
      loaded_library_symbol(glib_library, "g_log_writer_default"));
  set_writer(drop_message, nullptr, nullptr); // GLib takes one, once
  quiet = true;
}
