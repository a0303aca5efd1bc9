// Standard output and the messages of every command.
#include "command.h"

#include "io/file_io.h"

#include <cstdio>
#include <unistd.h>

output out;

namespace {

constexpr size_t block_bytes = 1 << 16;

} // namespace

void output::put(const std::string &text) {
  // Text gathers in buffer_ until it reaches 65536 bytes. Anything shorter stays there until flush
  // is called, so output that ends below that size needs a last flush.
  buffer_ += text;
  if (buffer_.size() >= block_bytes)
    flush();
}

int output::flush() {
  // The first nonzero result of write_all stays in error_: later flushes write nothing more and
  // return that same error. The buffer is emptied even then, so it does not keep growing after a
  // failure.
  if (!error_ && !buffer_.empty())
    error_ = write_all(STDOUT_FILENO, buffer_.data(), buffer_.size());
  buffer_.clear();
  return error_;
}

std::string short_usage(const command &c) {
  return std::string("usage: ") + program + " " + c.name + " " + c.operands +
         "\nRun '" + program + " " + c.name + " --help' for its options.\n";
}

std::string shown(const std::string &path) {
  return path == "-" ? "standard input" : printable_name(path);
}

namespace {

int usage_error_with(const std::string &message, const std::string &usage) {
  // No newline follows the usage text here, so both kinds of usage must bring their own.
  std::fprintf(stderr, "%s: %s\n%s", program, message.c_str(), usage.c_str());
  return exit_usage;
}

} // namespace

int usage_error(const std::string &message) {
  return usage_error_with(message, program_usage());
}

int usage_error(const std::string &message, const command &c) {
  return usage_error_with(message, short_usage(c));
}

int failure(const std::string &file, const std::string &why) {
  std::fprintf(stderr, "%s: %s: %s\n", program, printable_name(file).c_str(),
               why.c_str());
  return exit_failed;
}
