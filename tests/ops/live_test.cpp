// The live link against a stand-in for blastem's stub: the packets sent
// (the breakpoint at the ROM's vertical interrupt, a write of just the
// entries changed since the last stop, a read, continue), the log's lines,
// and refusals to start that say why.
#include "capture.h"
#include "files/file_fixture.h"
#include "ops/live.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

// A ROM whose vertical interrupt vector (at $78) points to $0204.
std::string test_rom() {
  std::string rom(0x400, '\0');
  rom[0x78 + 2] = 0x02;
  rom[0x78 + 3] = 0x04;
  return rom;
}

word_list store_words() {
  word_list w;
  for (int e = 0; e < palette_entries; e++)
    w.push_back(word_of(palette_data + 2 * e));
  return w;
}

// Serves the link with the store's palette until `done` or 10 seconds.
bool serve_until(const std::function<bool(const live_served &)> &done,
                 std::string &log) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (live_running()) {
      pollfd p{live.emulator.from_child, POLLIN, 0};
      poll(&p, 1, 20);
    }
    live_served s;
    log += stdout_of([&] { s = serve_live(store_words()); });
    if (done(s))
      return true;
  }
  return false;
}

struct linked {
  temp_folder dir;
  std::string rom, stub_log;
  explicit linked(const char *frames = nullptr) {
    reset_operations();
    rom = dir.file("game.bin");
    write_text(rom, test_rom());
    stub_log = dir.file("packets.txt");
    setenv("STUB_LOG", stub_log.c_str(), 1);
    if (frames)
      setenv("STUB_FRAMES", frames, 1);
    else
      unsetenv("STUB_FRAMES");
    live_emulator = STUB_STAND_IN;
  }
  ~linked() {
    forget_live();
    live_emulator = "/usr/games/blastem";
  }
  std::vector<std::string> packets() const {
    std::vector<std::string> lines;
    std::string text = file_text(stub_log), line;
    for (char c : text)
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    return lines;
  }
};

TEST(live_link, breakpoint_then_only_the_changed_entries_then_a_read) {
  linked l;
  outcome r;
  std::string log = stdout_of(
      [&] { r = start_live(l.rom, sonic_palette_buffer, store_words()); });
  ASSERT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
  EXPECT_EQ(log, "live: blastem " + std::to_string(live.emulator.pid) + " on " +
                     l.rom + "\n");
  // Three stops with nothing changed: the game only goes on.
  ASSERT_TRUE(
      serve_until([](const live_served &) { return live.stops >= 3; }, log));
  std::vector<std::string> p = l.packets();
  ASSERT_GE(p.size(), 4u);
  EXPECT_EQ(p[0], "Z0,000204,2");
  for (size_t i = 1; i < p.size(); i++)
    EXPECT_EQ(p[i], "c") << i;

  // Entries 5 and 7 change: one write from 5 to 7 at the next stop.
  write_entry(5, 0x0ABC);
  write_entry(7, 0x0E00);
  const std::string write =
      "MFFFB0A,06:0ABC" +
      std::string(word_text(word_of(palette_data + 12))).substr(1) + "0E00";
  auto written = [&] {
    std::vector<std::string> now = l.packets();
    auto at = std::find(now.begin(), now.end(), write);
    return at != now.end() && at + 1 != now.end();
  };
  ASSERT_TRUE(serve_until([&](const live_served &) { return written(); }, log));
  p = l.packets();
  auto at = std::find(p.begin(), p.end(), write);
  EXPECT_EQ(*(at + 1), "c"); // one write, then the game goes on
  for (auto i = p.begin() + 1; i != at; ++i)
    EXPECT_EQ(*i, "c"); // nothing written before the change

  // Read back: the game's buffer holds what was written.
  ask_live_read();
  live_served got;
  ASSERT_TRUE(serve_until(
      [&](const live_served &s) {
        if (s.read)
          got = s;
        return s.read;
      },
      log));
  EXPECT_EQ(got.buffer, sonic_palette_buffer);
  EXPECT_EQ(got.words[5], 0x0ABC);
  EXPECT_EQ(got.words[7], 0x0E00);
  EXPECT_EQ(got.words[0], 0x0000);
  p = l.packets();
  EXPECT_NE(std::find(p.begin(), p.end(), "mFFFB00,80"), p.end());

  // Ending it: at the next stop the breakpoint goes and the game goes on
  // before the emulator is asked to quit.
  log = stdout_of([] { stop_live(); });
  EXPECT_EQ(log, "live: ended\n");
  EXPECT_FALSE(live_running());
  p = l.packets();
  auto removed = std::find(p.begin(), p.end(), "z0,000204,2");
  ASSERT_NE(removed, p.end());
  // Then only the continue (which the stand-in may not have read before it
  // was asked to quit).
  for (auto i = removed + 1; i != p.end(); ++i)
    EXPECT_EQ(*i, "c");
}

TEST(live_link, read_from_emulator_is_one_undo_step_with_no_place) {
  reset_operations();
  word_list words(64, 0x0222);
  words[9] = 0x0EEE;
  outcome r;
  std::string log =
      stdout_of([&] { r = take_live_read(words, sonic_palette_buffer); });
  const std::string line = "live: palette read from $FFFB00\n";
  ASSERT_GE(log.size(), line.size());
  EXPECT_EQ(log.substr(log.size() - line.size()), line);
  EXPECT_EQ(store_words(), words);
  EXPECT_EQ(undo_depth(), 1u);
  EXPECT_EQ(entry_status_text(9), "entry 9: line 0, index 9, $0EEE, not from "
                                  "a file");
  EXPECT_TRUE(r.changed.history);
}

TEST(live_link, an_emulator_that_quits_ends_the_link) {
  linked l("2");
  std::string log = stdout_of(
      [&] { start_live(l.rom, sonic_palette_buffer, store_words()); });
  bool ended = false;
  ASSERT_TRUE(
      serve_until([&](const live_served &s) { return ended = s.ended; }, log));
  EXPECT_NE(log.find("live: ended\n"), std::string::npos) << log;
  EXPECT_FALSE(live_running());
}

TEST(live_link, a_failure_to_start_says_why) {
  linked l;
  std::string short_rom = l.dir.file("short.bin");
  write_text(short_rom, std::string(100, '\0'));
  std::string far_rom = l.dir.file("far.bin");
  std::string far = test_rom();
  far[0x78 + 1] = 0x40; // $400204, past its end
  write_text(far_rom, far);
  struct refusal {
    std::string rom;
    uint32_t buffer;
    std::string line;
  } cases[] = {
      {short_rom, sonic_palette_buffer,
       "live failed: " + short_rom +
           ": 100 bytes, too short for a ROM's vectors and header"},
      {far_rom, sonic_palette_buffer,
       "live failed: " + far_rom +
           ": its vertical interrupt vector $400204 is not in the ROM"},
      {l.rom, 0xFFFB01,
       "live failed: the palette buffer $FFFB01 is not 128 bytes of RAM at "
       "an even address"},
      {l.dir.file("none.bin"), sonic_palette_buffer,
       "live failed: " + l.dir.file("none.bin") + ": "},
  };
  for (const refusal &c : cases) {
    outcome r;
    std::string log =
        stdout_of([&] { r = start_live(c.rom, c.buffer, store_words()); });
    EXPECT_EQ(failure_line(r.failed).compare(0, c.line.size(), c.line), 0)
        << failure_line(r.failed);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(live_running());
  }
  live_emulator = "/nonexistent/blastem";
  outcome r = start_live(l.rom, sonic_palette_buffer, store_words());
  EXPECT_EQ(failure_line(r.failed),
            "live failed: /nonexistent/blastem cannot be run: No such file or "
            "directory");
}

} // namespace
