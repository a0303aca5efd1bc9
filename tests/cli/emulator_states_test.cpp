// level-palette on the emulators' own save states: extract, patch, frame,
// show and diff take BlastEm's and Mednafen's as they take a GST state,
// and a state this program does not read is refused with nothing written.
#include "cli_fixture.h"
#include "game/any_state.h"
#include "game/emulator_state_fixture.h"
#include "game/scenes.h"

#include <filesystem>

namespace {

using namespace emulator_fixture;

// Runs level-palette on one scene stored as three kinds of save state and checks that the kind
// makes no difference. states() gives the names and bytes; a test writes them to its own temporary
// folder, runs a command, then compares the exit status, the streams and the files left behind.
// The patch tests write the state afresh before each run, so no run sees what an earlier one
// changed. The last test turns to states that must be refused.
struct named_state {
  const char *name;
  std::string bytes;
};

std::vector<named_state> states() {
  // One scene goes into all three, so their colours and pictures must agree. The GST state has to
  // stay first: the first test takes all[0] as its reference.
  scene sc = scenes::planes();
  return {{"game.gs0", scene_state(sc, 0x200)},
          {"quicksave.state", blastem_state(sc)},
          {"game.5a3c.mc0", mednafen_state(sc)}};
}

TEST(emulator_states, extract_frame_show_and_diff_read_each_format) {
  temp_folder dir;
  std::vector<named_state> all = states();
  std::string gst = dir.file(all[0].name);
  write_text(gst, all[0].bytes);
  // The GST results are what the other formats are held to, so the test stops here if they can't
  // be made. "-" sends the text to standard output, where it lands in want.out.
  run_result want = run({"extract", gst, "-", "--to", "asm"});
  ASSERT_EQ(want.status, 0) << want.err;
  ASSERT_EQ(run({"frame", gst, dir.file("gst.png")}).status, 0);
  for (const named_state &s : all) {
    SCOPED_TRACE(s.name);
    std::string path = dir.file(s.name);
    write_text(path, s.bytes);
    run_result r = run({"extract", path, "-", "--to", "asm"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, want.out);
    r = run({"frame", path, dir.file("this.png")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Whole files are compared, not pixels: the same picture must give the same PNG bytes.
    EXPECT_EQ(file_text(dir.file("this.png")), file_text(dir.file("gst.png")));
    r = run({"diff", gst, path});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    r = run({"show", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, run({"show", gst}).out);
  }
}

TEST(emulator_states, patch_writes_the_colour_memory_in_each_format) {
  temp_folder dir;
  std::string palette = dir.file("red.bin");
  // The length 4 is needed: without it the string would end at its first zero byte and be empty.
  // High byte first, the bytes are the words $000E and $0E00.
  write_text(palette, std::string("\x00\x0E\x0E\x00", 4));
  for (const named_state &s : states()) {
    SCOPED_TRACE(s.name);
    std::string path = dir.file(s.name);
    write_text(path, s.bytes);
    run_result r = run({"patch", path, palette});
    EXPECT_EQ(r.status, 0) << r.err;
    // Starts from the state's own colours and replaces two, so the comparison also catches a patch
    // that touches any of the other entries.
    word_list want = any_state_colours(s.bytes);
    want[0] = 0x000E;
    want[1] = 0x0E00;
    std::string patched = file_text(path);
    EXPECT_EQ(any_state_colours(patched), want);
    EXPECT_EQ(any_state_video(patched), any_state_video(s.bytes));
  }
}

// A palette goes to the entries the editor gives it, in every format: a
// level palette (96 bytes) to 16 to 63, over nothing of Sonic's line;
// --at and --entries choose as in show.
TEST(emulator_states, patch_puts_each_entry_at_its_number_in_each_format) {
  temp_folder dir;
  word_list level(48);
  // Gives 48 different words, so a colour placed even one entry off shows. For i = 10: 2 << 1 is
  // $004, 1 << 5 is $020, with $0800 that makes $0824.
  for (size_t i = 0; i < level.size(); i++)
    level[i] = static_cast<uint16_t>(((i % 8) << 1) | ((i / 8) << 5) | 0x0800);
  std::string level_bytes;
  for (uint16_t w : level)
    level_bytes +=
        std::string{static_cast<char>(w >> 8), static_cast<char>(w & 0xFF)};
  const std::string palette = dir.file("level.bin");
  write_text(palette, level_bytes);
  // --entries counts in the numbers the palette's colours get, not in file positions: with the
  // palette at 16, entries 20-23 come from level[4] on (20 - 16), while with --at 0 entry 32 is
  // level[32]. The placement is reported only where no --at was given.
  struct {
    std::vector<std::string> options;
    size_t first, from, count; // entries first.. get level[from..]
    std::string said;
  } cases[] = {
      {{}, 16, 0, 48, palette + ": entries 16 to 63 (level palette)\n"},
      {{"--at", "0"}, 0, 0, 48, ""},
      {{"--at", "10"}, 10, 0, 48, ""},
      {{"--entries", "20-23"},
       20,
       4,
       4,
       palette + ": entries 16 to 63 (level palette)\n"},
      {{"--at", "0", "--entries", "32:48"}, 32, 32, 16, ""},
  };
  for (const named_state &s : states())
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(c.first));
      std::string path = dir.file(s.name);
      write_text(path, s.bytes);
      std::vector<std::string> args = {"patch", path, palette};
      args.insert(args.end(), c.options.begin(), c.options.end());
      run_result r = run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, c.said);
      word_list want = any_state_colours(s.bytes);
      for (size_t i = 0; i < c.count; i++)
        want[c.first + i] = level[c.from + i];
      EXPECT_EQ(any_state_colours(file_text(path)), want);
    }
  // Past entry 63: refused, the state as it was.
  for (const named_state &s : states()) {
    std::string path = dir.file(s.name);
    write_text(path, s.bytes);
    // 48 colours from 40 would end at 40 + 48 - 1 = 87. The 24 that would fit, 40 to 63, are not
    // written either.
    run_result r = run({"patch", path, palette, "--at", "40"});
    EXPECT_EQ(r.status, 1) << s.name;
    EXPECT_EQ(r.err, "level-palette: " + palette +
                         ": entries 40 to 87 pass entry 63, the last of a "
                         "save state's colour memory\n");
    EXPECT_EQ(file_text(path), s.bytes) << s.name;
  }
}

TEST(emulator_states, a_state_not_read_is_refused_and_left_as_it_was) {
  temp_folder dir;
  std::string path = dir.file("quicksave.state");
  std::string newer = blastem_state(scenes::planes(), true, 4);
  write_text(path, newer);
  std::string palette = dir.file("red.bin");
  write_text(palette, std::string("\x00\x0E", 2));
  // Only the first list spells out its type: the element type is deduced from it, and the other
  // two braces convert to it.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"patch", path, palette},
        {"extract", path, dir.file("out.bin")},
        {"frame", path, dir.file("out.png")}}) {
    run_result r = run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "level-palette: " + path +
                         ": BlastEm state version 4 is not read\n");
  }
  // One check after the loop covers all three commands, since any of them could have changed the
  // state.
  EXPECT_EQ(file_text(path), newer);
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));

  std::string cut = dir.file("cut.mc0");
  std::string mednafen = mednafen_state(scenes::planes());
  // Keeping the first third ends the file inside its compressed data, the case the message below
  // reports.
  write_text(cut, mednafen.substr(0, mednafen.size() / 3));
  run_result r = run({"patch", cut, palette});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + cut +
                       ": cut: its compressed data ends before its end\n");
  EXPECT_EQ(file_text(cut), mednafen.substr(0, mednafen.size() / 3));
}

} // namespace
