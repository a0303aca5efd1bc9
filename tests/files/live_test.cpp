// The live link in the window, against the stand-in for blastem's stub:
// once started, a slider drag reaches the game's buffer from the event
// loop with nothing else to tell it, Read from emulator is there only
// while the link is, and it takes the buffer in as one undo step.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "files/live_files.h"
#include "gui_support.h"
#include "ops/live.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done`, for at most 10 seconds; what it logs
// goes into `log`.
bool loop_until(const std::function<bool()> &done, std::string &log) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    log += stdout_of([] { Fl::wait(0.02); });
  }
  return true;
}

TEST(live_window, changes_reach_the_game_and_come_back_as_one_step) {
  reset_editor();
  temp_folder dir;
  std::string rom = dir.file("game.bin");
  std::string bytes(0x400, '\0');
  bytes[0x78 + 2] = 0x02; // the vertical interrupt at $200
  write_text(rom, bytes);
  std::string packets = dir.file("packets.txt");
  setenv("STUB_LOG", packets.c_str(), 1);
  unsetenv("STUB_FRAMES");
  setenv("STUB_FILL", "0222", 1); // the game's buffer before any write
  live_emulator = STUB_STAND_IN;
  EXPECT_FALSE(menu_active("&Palette/Read from emu&lator"));
  std::string log =
      stdout_of([&] { start_live_link(rom, sonic_palette_buffer); });
  EXPECT_NE(log.find("live: blastem "), std::string::npos) << log;
  EXPECT_TRUE(menu_active("&Palette/Read from emu&lator"));

  select_by_click(5);
  stdout_of([] { drag_slider(main_window->red_slider, 10); });
  EXPECT_TRUE(loop_until(
      [&] {
        return file_text(packets).find("MFFFB0A,02:000A\n") !=
               std::string::npos;
      },
      log))
      << file_text(packets);

  size_t depth = undo_depth();
  log = stdout_of([] { pick_menu("&Palette/Read from emu&lator"); });
  EXPECT_TRUE(loop_until(
      [&] {
        return log.find("live: palette read from $FFFB00\n") !=
               std::string::npos;
      },
      log));
  EXPECT_EQ(undo_depth(), depth + 1);
  EXPECT_EQ(word_of(palette_data + 10), 0x000A); // what the drag wrote
  EXPECT_EQ(word_of(palette_data + 0), 0x0222);  // what the game held
  unsetenv("STUB_FILL");

  log = stdout_of([] { end_live_link(); });
  EXPECT_EQ(log, "live: ended\n");
  stdout_of([] { Fl::wait(0.05); });
  live_emulator = "/usr/games/blastem";
}

} // namespace
