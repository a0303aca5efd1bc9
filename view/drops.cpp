#include "drops.h"

#include "ops/open_files.h"
#include "view/refresh.h"

void open_dropped(const std::string &uri_list) {
  drop_contents drop = read_drop(uri_list);
  for (const std::string &path : drop.paths)
    report(open_path(path));
  for (const failure &f : drop.refused)
    log_failure(f);
  log_failure(drop.ignored);
}
