// The emulators' own save states in the editor: BlastEm's and Mednafen's
// open as a GST state does (colours with their places, the art, the
// screen), File/Save and Save back write the colour memory back in the
// format's own form, and a state this program does not read is refused
// with nothing changed.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/any_state.h"
#include "game/emulator_state_fixture.h"
#include "game/scenes.h"
#include "ops/art.h"
#include "ops/game_files.h"
#include "ops/open_files.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "ops/screen.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

namespace {

using namespace emulator_fixture;

// Changes one entry as a single undo step. The transaction closes with the lambda, so the step is
// complete before edit returns, and whatever it prints goes into a discarded capture and not into
// a log the tests compare.
void edit(int e, uint16_t word) {
  stdout_of([&] {
    transaction step("edit");
    write_entry(e, word);
  });
}

// One state file to try: name is the file it is written to and the label of a failure, bytes its
// contents before any save.
struct emulator_case {
  const char *name;
  std::string bytes;
};

// Both formats are made from the same scene, so the tests can hold either of them to one set of
// expected colours and pixels.
std::vector<emulator_case> cases() {
  scene sc = scenes::planes();
  return {{"quicksave.state", blastem_state(sc)},
          {"game.718f3e2e.mc0", mednafen_state(sc)}};
}

TEST(emulator_states_in_the_editor, open_with_places_art_and_screen) {
  scene sc = scenes::planes();
  for (const emulator_case &c : cases()) {
    SCOPED_TRACE(c.name);
    // The palette, art and screen are global. Without a reset the second format could pass on what
    // the first one left there.
    reset_operations();
    temp_folder dir;
    std::string path = dir.file(c.name);
    write_text(path, c.bytes);
    outcome r;
    std::string log = stdout_of([&] { r = open_path(path); });
    ASSERT_EQ(r.failed.kind, failure_kind::none) << failure_line(r.failed);
    // rfind from position 0 matches at the very start or not at all, so this line has to come
    // first in the log.
    EXPECT_EQ(log.rfind("opened save state " + path + "\n", 0), 0u) << log;
    for (std::string line : {"art: " + path + ", 2048 tiles (save state)\n",
                             "screen: " + path + ", 320 x 224\n"})
      EXPECT_NE(log.find(line), std::string::npos) << log;
    for (int e = 0; e < 64; e++)
      EXPECT_EQ(word_of(palette_data + 2 * e), sc.cram[e]) << e;
    EXPECT_EQ(shown_art.art.tiles, 2048u);
    // The expected picture is drawn from the scene itself and never passes through a state file,
    // so a difference points to how the state was read.
    screen_image want;
    draw_screen(sc.video, want);
    EXPECT_EQ(shown_screen.image.pixels, want.pixels);
  }
}

TEST(emulator_states_in_the_editor, file_save_and_save_back_write_colours) {
  for (const emulator_case &c : cases()) {
    SCOPED_TRACE(c.name);
    reset_operations();
    temp_folder dir;
    std::string path = dir.file(c.name);
    write_text(path, c.bytes);
    stdout_of([&] { open_path(path); });
    edit(33, 0x000E);
    std::string log = stdout_of([] { log_failure(save_to_places().failed); });
    EXPECT_NE(log.find("saved " + path + " (entries 33 to 33)\n"),
              std::string::npos)
        << log;
    std::string saved = file_text(path);
    // The expected colours come from the original bytes with entry 33 alone replaced, so a save
    // that disturbs one of the other 63 fails too.
    word_list want = any_state_colours(c.bytes);
    want[33] = 0x000E;
    EXPECT_EQ(any_state_colours(saved), want);
    EXPECT_EQ(any_state_video(saved), any_state_video(c.bytes));
    EXPECT_FALSE(unsaved_changes());

    edit(34, 0x0E00);
    log = stdout_of([] { log_failure(save_back().failed); });
    EXPECT_EQ(log, "saved palette into save state " + path + "\n");
    // want still carries the edit of entry 33, so the second way of saving must keep what the
    // first one wrote.
    want[34] = 0x0E00;
    EXPECT_EQ(any_state_colours(file_text(path)), want);
  }
}

TEST(emulator_states_in_the_editor, a_state_not_read_is_refused_unchanged) {
  reset_operations();
  temp_folder dir;
  std::string path = dir.file("quicksave.state");
  std::string newer = blastem_state(scenes::planes(), true, 4);
  write_text(path, newer);
  outcome r;
  stdout_of([&] { r = open_path(path); });
  EXPECT_EQ(failure_line(r.failed),
            "refused: " + path + ": BlastEm state version 4 is not read");
  // A refused open must not leave a step to undo.
  EXPECT_EQ(undo_depth(), 0u);

  // A state that became unreadable after it was opened is not written.
  std::string good = blastem_state(scenes::planes());
  write_text(path, good);
  stdout_of([&] { open_path(path); });
  edit(3, 0x0EEE);
  // The file is swapped behind the editor's back, so the save can notice only by looking at the
  // file again.
  write_text(path, newer);
  std::string log = stdout_of([] { log_failure(save_to_places().failed); });
  EXPECT_NE(log.find(path + ": BlastEm state version 4 is not read"),
            std::string::npos)
      << log;
  EXPECT_EQ(file_text(path), newer);
  // The edit to entry 3 reached no file, so it must still count as unsaved.
  EXPECT_TRUE(unsaved_changes());
}

} // namespace
