/*
 * Reads the whole drop first, then opens its files one by one, and logs the refused and ignored
 * items after the last open.
 */
#include "drops.h"

#include "io/file_io.h"
#include "ops/open_files.h"
#include "view/refresh.h"

void open_dropped(const std::string &uri_list,
                  outcome (*open)(const std::string &path)) {
  drop_contents drop = read_drop(uri_list);
  for (const std::string &path : drop.paths)
    run_operation("opening " + printable_name(path),
                  [&] { return open ? open(path) : open_path(path); });
  for (const failure &f : drop.refused)
    log_failure(f);
  log_failure(drop.ignored);
}
