// Reading what a test's code writes to the log on standard output.
#ifndef TESTS_CAPTURE_H
#define TESTS_CAPTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// How many captures are open; only the outermost one collects, so that a
// helper that keeps its own log quiet can run inside a test's capture.
inline int &capture_depth() {
  static int depth = 0;
  return depth;
}

// Starts collecting standard output.
inline void start_capture() {
  if (capture_depth()++ > 0)
    return;
  std::fflush(stdout);
  testing::internal::CaptureStdout();
}

// Stops collecting and returns what was written ("" for an inner capture,
// whose lines go to the outer one).
inline std::string end_capture() {
  if (--capture_depth() > 0)
    return "";
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Runs f and returns what it wrote to standard output.
template <typename F> std::string stdout_of(F f) {
  start_capture();
  f();
  return end_capture();
}

inline int count_lines(const std::string &text) {
  int lines = 0;
  for (char c : text)
    lines += c == '\n';
  return lines;
}

#endif
