// What escapes an operation (an exception) never ends the editor: the
// operation's undo step is taken back, the failure is logged with the
// operation's name, and the window shows the palette as it is.
#include "gui_support.h"

#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>

TEST(escapes, a_half_done_operation_is_taken_back_and_logged) {
  reset_editor();
  struct {
    void (*fault)();
    std::string line;
  } cases[] = {
      {[] { throw std::runtime_error("a fault"); },
       "failed: testing an operation: a fault"},
      {[] { throw std::bad_alloc(); },
       "failed: testing an operation: not enough memory"},
  };
  for (const auto &c : cases) {
    std::string log = stdout_of([&] {
      run_operation("testing an operation", [&]() -> outcome {
        transaction step("half an operation");
        write_entry(5, 0x0EEE);
        write_entry(6, 0x000E);
        c.fault();
        return {};
      });
    });
    EXPECT_NE(log.find("\n" + c.line + "\n"), std::string::npos) << log;
    EXPECT_EQ(word_of(palette_data + 2 * 5), 0u);
    EXPECT_EQ(word_of(palette_data + 2 * 6), 0u);
    EXPECT_FALSE(can_undo()); // no step of it is kept
    EXPECT_FALSE(menu_active("&Edit/&Undo"));
    flush_drawing();
    EXPECT_EQ(read_window().at(32 + 5 * 32 + 16, 64 + 16), (color{0, 0, 0}));
  }
}

// Start-up hands Ctrl+C, SIGTERM and SIGHUP to the safe save's handler,
// which removes a save's temporary file before the editor ends (the
// handler itself is tested with the save); one the editor was started
// with ignored (SIGINT in a script's background job) stays ignored.
TEST(escapes, ending_signals_go_through_the_safe_saves_handler) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now;
    ASSERT_EQ(sigaction(signal_number, nullptr, &now), 0);
    EXPECT_NE(now.sa_handler, SIG_DFL) << signal_number;
  }
}
