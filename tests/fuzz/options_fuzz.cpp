// A libFuzzer target of level-palette's options parser: the input, split
// at its NUL bytes, is a command line given to each command the options
// table names, and to one that takes no option.
#include "cli/command.h"
#include "cli/options.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

std::string program_usage() {
  return "usage\n";
}

namespace {

std::string no_help() {
  return "";
}

int nothing(const options &) {
  return 0;
}

// Every command the options table names, and "fuzz", which takes none.
std::vector<command> commands() {
  static std::set<std::string> names = {"fuzz"};
  for (const option_row &row : option_table())
    for (const option_help &h : row.help) {
      std::istringstream words(h.commands);
      for (std::string name; words >> name;)
        names.insert(name);
    }
  std::vector<command> rows;
  for (const std::string &name : names)
    rows.push_back({name.c_str(), "[OPTIONS] ...", no_help, nothing});
  return rows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  std::freopen("/dev/null", "w", stderr); // the usage errors it prints
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> args{"level-palette", "fuzz"};
  std::string arg;
  for (size_t i = 0; i < size; i++) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  args.push_back(arg);
  std::vector<char *> argv;
  for (std::string &a : args)
    argv.push_back(&a[0]);
  static const std::vector<command> every_command = commands();
  for (const command &c : every_command) {
    options o;
    int status = 0;
    parse_options(static_cast<int>(argv.size()), argv.data(), 2, c, o, status);
  }
  return 0;
}
