// A libFuzzer target of level-palette's options parser: the input, split
// at its NUL bytes, is a command line given to a command that takes every
// option.
#include "cli/command.h"
#include "cli/options.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

const command every_option = {
    "fuzz", "[OPTIONS] ...",
    "--from --from2 --to --entries --levels --color --art-format --line "
    "--zoom --columns --mode --offset --lines --fix",
    no_help, nothing};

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
  options o;
  int status = 0;
  parse_options(static_cast<int>(argv.size()), argv.data(), 2, every_option, o,
                status);
  return 0;
}
