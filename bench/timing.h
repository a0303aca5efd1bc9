// What the benchmarks of the window share: showing a window and waiting
// for the server, timing a batch of operations until the server has drawn
// each, and the median of runs.
#ifndef BENCH_TIMING_H
#define BENCH_TIMING_H

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Shows a window and waits until the server has mapped and drawn it.
inline void wait_shown(Fl_Window *w) {
  w->show();
  while (!w->visible())
    Fl::wait(0.05);
  for (int i = 0; i < 5; i++)
    Fl::wait(0.02);
  XSync(fl_display, False);
}

// Microseconds per operation over one batch of n, each operation drawn and
// finished by the server before the next.
inline double time_batch(int n, const std::function<void(int)> &f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; i++) {
    f(i);
    Fl::flush();
    XSync(fl_display, False);
  }
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / n;
}

// A warm-up of each measure (thrown away: measure(false)), then `rounds`
// rounds of both kept, the two taking turns at going first.
inline void take_turns(int rounds, const std::function<void(bool)> &a,
                       const std::function<void(bool)> &b) {
  a(false);
  b(false);
  for (int round = 0; round < rounds; round++) {
    (round % 2 ? b : a)(true);
    (round % 2 ? a : b)(true);
  }
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of `runs` runs of f in process, in microseconds.
template <typename F> double median_microseconds(int runs, F f) {
  std::vector<double> times;
  for (int i = 0; i < runs; i++) {
    auto start = std::chrono::steady_clock::now();
    f();
    auto end = std::chrono::steady_clock::now();
    times.push_back(
        std::chrono::duration<double, std::micro>(end - start).count());
  }
  return median(times);
}

#endif
