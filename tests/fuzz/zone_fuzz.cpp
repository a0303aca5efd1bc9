// A libFuzzer target of the project files' reader and of the zones they
// describe: the input is a project file's text, then the files it names
// (f1, f2, ...), each after a separator of 4 bytes (00 FF 00 FF). Every
// section is opened from those files and its level drawn in part.
#include "game/level.h"
#include "game/zone.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string separator("\0\xFF\0\xFF", 4);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    size_t at = input.find(separator, from);
    parts.push_back(input.substr(from, at - from));
    if (at == std::string::npos)
      break;
    from = at + separator.size();
  }
  zone_project project;
  std::string error;
  if (!read_zone_project("zone/project.ini", parts[0], project, error))
    return 0;
  zone_reader read = [&](const std::string &path, std::string &bytes,
                         std::string &reason) {
    size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.size() < 2 || name[0] != 'f' || name.size() > 3) {
      reason = "no such file";
      return false;
    }
    size_t n = 0;
    for (size_t i = 1; i < name.size(); i++) {
      if (name[i] < '0' || name[i] > '9') {
        reason = "no such file";
        return false;
      }
      n = n * 10 + static_cast<size_t>(name[i] - '0');
    }
    if (n == 0 || n >= parts.size()) {
      reason = "no such file";
      return false;
    }
    bytes = parts[n];
    return true;
  };
  for (const zone_section &s : project.sections) {
    s.files();
    if (!s.problem.empty())
      continue;
    zone_contents contents;
    open_zone_section(s, read, contents);
    if (s.kind != zone_kind::level)
      continue;
    for (level_layer layer :
         {level_layer::foreground, level_layer::background}) {
      int w, h;
      level_size(contents.level, layer, w, h);
      std::vector<uint8_t> entries(48 * 40);
      std::vector<uint64_t> rows(40);
      draw_level_entries(contents.level, layer, 32, w / 3 - 8, h / 2 - 8, 48,
                         40, entries.data(), rows.data());
      level_cells_past_tables(contents.level, layer);
      level_entry_at(contents.level, layer, 5, w / 2, h / 2);
    }
  }
  return 0;
}
