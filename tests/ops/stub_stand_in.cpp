// A stand-in for blastem's remote debugging stub, for the live link's
// tests: it answers on standard input and output as the stub does (each
// packet acknowledged with "+", then its reply), keeps 64 KiB of RAM, and,
// once continued, stops again after a frame's time as at a breakpoint. Every
// packet it gets is written, a line each, to the file $STUB_LOG; one the
// stub does not implement, or with a wrong checksum, ends it as the stub
// would, with a message on standard error. It ends by itself after
// $STUB_FRAMES stops (forever when unset). Its RAM holds the word
// $STUB_FILL everywhere (zeros when unset). It also checks that its home has
// the settings the link writes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string ram(0x10000, '\0');
std::ofstream log_file;

void put(const std::string &text) {
  unsigned sum = 0;
  for (char c : text)
    sum += static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "#%02X", sum & 0xFF);
  std::string packet = "+$" + text + tail;
  if (write(STDOUT_FILENO, packet.data(), packet.size()) < 0)
    std::exit(3);
}

[[noreturn]] void refuse(const std::string &why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(1);
}

} // namespace

int main() {
  log_file.open(std::getenv("STUB_LOG") ? std::getenv("STUB_LOG")
                                        : "/dev/null");
  const char *home = std::getenv("HOME");
  std::ifstream settings(std::string(home ? home : "") +
                         "/.config/blastem/blastem.cfg");
  std::string text((std::istreambuf_iterator<char>(settings)),
                   std::istreambuf_iterator<char>());
  if (text.find("\tgl off\n") == std::string::npos)
    refuse("no settings of its own with gl off");
  if (const char *fill = std::getenv("STUB_FILL")) {
    unsigned long w = std::strtoul(fill, nullptr, 16);
    for (size_t i = 0; i < ram.size(); i += 2) {
      ram[i] = static_cast<char>(w >> 8);
      ram[i + 1] = static_cast<char>(w & 0xFF);
    }
  }
  long frames =
      std::getenv("STUB_FRAMES") ? std::atol(std::getenv("STUB_FRAMES")) : -1;
  std::string in;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0)
      return 0;
    in.append(buffer, static_cast<size_t>(n));
    size_t start, end;
    while ((start = in.find('$')) != std::string::npos &&
           (end = in.find('#', start)) != std::string::npos &&
           in.size() >= end + 3) {
      std::string command = in.substr(start + 1, end - start - 1);
      unsigned sum = 0;
      for (char c : command)
        sum += static_cast<unsigned char>(c);
      unsigned given = std::strtoul(in.substr(end + 1, 2).c_str(), nullptr, 16);
      in.erase(0, end + 3);
      log_file << command << std::endl;
      if (given != (sum & 0xFF))
        refuse("bad checksum on " + command);
      if (command.compare(0, 3, "Z0,") == 0 ||
          command.compare(0, 3, "z0,") == 0) {
        put("OK");
      } else if (command == "c") {
        if (write(STDOUT_FILENO, "+", 1) < 0)
          return 3;
        if (frames == 0)
          return 0;
        if (frames > 0)
          frames--;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        put("S05");
      } else if (command[0] == 'M') {
        unsigned long address = std::strtoul(command.c_str() + 1, nullptr, 16);
        size_t comma = command.find(','), colon = command.find(':');
        unsigned long size =
            std::strtoul(command.c_str() + comma + 1, nullptr, 16);
        if (comma == std::string::npos || colon == std::string::npos ||
            command.size() != colon + 1 + 2 * size)
          refuse("a write of the wrong length: " + command);
        for (unsigned long i = 0; i < size; i++)
          ram[(address + i) & 0xFFFF] = static_cast<char>(std::strtoul(
              command.substr(colon + 1 + 2 * i, 2).c_str(), nullptr, 16));
        put("OK");
      } else if (command[0] == 'm') {
        unsigned long address = std::strtoul(command.c_str() + 1, nullptr, 16);
        unsigned long size =
            std::strtoul(command.c_str() + command.find(',') + 1, nullptr, 16);
        std::string reply;
        char digits[3];
        for (unsigned long i = 0; i < size; i++) {
          std::snprintf(
              digits, sizeof digits, "%02X",
              static_cast<unsigned char>(ram[(address + i) & 0xFFFF]));
          reply += digits;
        }
        put(reply);
      } else {
        refuse("Command " + command + " is not implemented, exiting...");
      }
    }
  }
}
