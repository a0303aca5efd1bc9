// The save states of BlastEm and Mednafen beside the GST state: each read
// whole through the one face of all three, its colours written back, and
// every cut, damaged or foreign one refused with nothing half-read.
#include "emulator_state_fixture.h"
#include "game/any_state.h"
#include "game/blastem_state.h"
#include "game/mednafen_state.h"
#include "game/scenes.h"

#include <gtest/gtest.h>

namespace {

using namespace emulator_fixture;

// The bytes of a whole state file, with the format that read_any_state must report for them.
struct written {
  state_format format;
  std::string bytes;
};

// The planes scene in each format, its 68000 RAM the test pattern.
std::vector<written> every_format(const scene &sc) {
  std::string gst = scene_state(sc, 0x200);
  std::string ram = test_ram();
  // The other two fixtures put test_ram() in themselves. The GST state gets it written over its
  // RAM area, so one expected RAM serves all three formats.
  gst.replace(state_ram_at, state_ram_bytes, ram);
  return {{state_format::gst, gst},
          {state_format::blastem, blastem_state(sc)},
          {state_format::mednafen, mednafen_state(sc)}};
}

word_list cram_of(const scene &sc) {
  return word_list(sc.cram, sc.cram + 64);
}

TEST(EmulatorStates, EachFormatGivesTheSameColoursVideoAndRam) {
  scene sc = scenes::planes();
  // The wanted picture is drawn from the scene itself and passes through no state reader, so a
  // difference in pixels comes from reading the state.
  screen_image want;
  draw_screen(sc.video, want);
  for (const written &w : every_format(sc)) {
    SCOPED_TRACE(state_format_name(w.format));
    EXPECT_TRUE(is_any_state_file("state.bin", w.bytes));
    state_contents read;
    ASSERT_EQ(read_any_state(w.bytes, read), "");
    EXPECT_EQ(read.format, w.format);
    EXPECT_EQ(read.colours, cram_of(sc));
    EXPECT_EQ(read.video.vram, sc.video.vram);
    // The fixtures write 24 registers and 40 scroll words from the scene and pad the rest with
    // zeros or filler, so just these are compared.
    EXPECT_TRUE(std::equal(sc.video.registers, sc.video.registers + 24,
                           read.video.registers));
    EXPECT_TRUE(
        std::equal(sc.video.vsram, sc.video.vsram + 40, read.video.vsram));
    // The pattern shows swapped bytes, as the first pair would read 01 00 for 00 01. A shift by a
    // multiple of 256 bytes leaves the pattern alike, and the odd word at 0xFB00 shows that.
    EXPECT_EQ(read.ram, test_ram());
    EXPECT_EQ(any_state_colours(w.bytes), cram_of(sc));
    EXPECT_EQ(any_state_video(w.bytes),
              std::string(sc.video.vram.begin(), sc.video.vram.end()));
    screen_image got;
    draw_screen(any_video_state_of(w.bytes), got);
    EXPECT_EQ(got.pixels, want.pixels);
  }
}

TEST(EmulatorStates, ABlastEmStateWithoutItsRamSectionHasNoRam) {
  state_contents read;
  // A missing RAM section is no error: the read succeeds, and an empty string tells the caller
  // there is no RAM.
  ASSERT_EQ(read_any_state(blastem_state(scenes::planes(), false), read), "");
  EXPECT_EQ(read.ram, "");
}

TEST(EmulatorStates, PatchedColoursAreReadBackAndNothingElseChanges) {
  scene sc = scenes::planes();
  word_list words = cram_of(sc);
  // The first entry, the last and one between them change, so an offset wrong at either end of the
  // palette shows.
  words[0] = 0x0EEE;
  words[33] = 0x000E;
  words[63] = 0x0E00;
  for (const written &w : every_format(sc)) {
    SCOPED_TRACE(state_format_name(w.format));
    std::string bytes = w.bytes;
    ASSERT_EQ(patch_any_state_colours(bytes, words), "");
    state_contents before, after;
    ASSERT_EQ(read_any_state(w.bytes, before), "");
    ASSERT_EQ(read_any_state(bytes, after), "");
    EXPECT_EQ(after.colours, words);
    EXPECT_EQ(after.video.vram, before.video.vram);
    EXPECT_EQ(after.ram, before.ram);
    // Compressing again can change bytes anywhere in a gzip stream, so Mednafen's states are
    // compared inflated.
    std::string old_plain = w.bytes, new_plain = bytes;
    if (w.format == state_format::mednafen) {
      EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x1F); // still compressed
      old_plain = gunzip(w.bytes);
      new_plain = gunzip(bytes);
    }
    // An equal size means no section has grown or shrunk, and it keeps the loop below inside both
    // strings.
    ASSERT_EQ(old_plain.size(), new_plain.size());
    size_t differing = 0;
    for (size_t i = 0; i < old_plain.size(); i++)
      differing += old_plain[i] != new_plain[i];
    // Each of the three words changes at least one byte, provided the scene holds other colours at
    // entries 0, 33 and 63. A new scene must keep to that.
    EXPECT_GE(differing, 3u);
    EXPECT_LE(differing, 6u); // two bytes a changed word at most
  }
}

TEST(EmulatorStates, AWordOnlyOfPartOfThePaletteLeavesTheRest) {
  scene sc = scenes::planes();
  for (const written &w : every_format(sc)) {
    SCOPED_TRACE(state_format_name(w.format));
    std::string bytes = w.bytes;
    // With no entry given the words go in from entry 0, and a list shorter than 64 is accepted.
    ASSERT_EQ(patch_any_state_colours(bytes, {0x0222, 0x0444}), "");
    word_list want = cram_of(sc);
    want[0] = 0x0222;
    want[1] = 0x0444;
    EXPECT_EQ(any_state_colours(bytes), want);
  }
}

TEST(EmulatorStates, WordsFromAnEntryGoThereAndLeaveTheOthersBytes) {
  scene sc = scenes::planes();
  for (const written &w : every_format(sc)) {
    SCOPED_TRACE(state_format_name(w.format));
    // Three words from entry 62: the third is past entry 63, left out.
    std::string bytes = w.bytes;
    ASSERT_EQ(patch_any_state_colours(bytes, {0x0222, 0x0444, 0x0666}, 62), "");
    // All 64 entries are compared, so a third word wrapped round to entry 0 would show as well.
    word_list want = cram_of(sc);
    want[62] = 0x0222;
    want[63] = 0x0444;
    EXPECT_EQ(any_state_colours(bytes), want);
    std::string old_plain = w.bytes, new_plain = bytes;
    if (w.format == state_format::mednafen) {
      old_plain = gunzip(w.bytes);
      new_plain = gunzip(bytes);
    }
    ASSERT_EQ(old_plain.size(), new_plain.size());
    size_t differing = 0;
    for (size_t i = 0; i < old_plain.size(); i++)
      differing += old_plain[i] != new_plain[i];
    // There is no lower bound here, since a byte of a new word may equal the one it replaces.
    EXPECT_LE(differing, 4u); // the two words' bytes
  }
}

TEST(EmulatorStates, MednafensNineBitsHoldEveryColourWord) {
  for (uint16_t word = 0; word <= 0x0EEE; word++) {
    if (word & ~word_bits)
      continue;
    // Goes there and back for every word within word_bits, so the packing loses no colour.
    EXPECT_EQ(mednafen_word(mednafen_packed(word)), word) << word;
  }
  // The round trip alone would also pass if both functions swapped red and blue. These two values
  // fix the order: 0x00E shifted up by 5 is 0x1C0, and 0xE00 shifted down by 9 is 7.
  EXPECT_EQ(mednafen_packed(0x000E), 0x1C0); // red at the top
  EXPECT_EQ(mednafen_packed(0x0E00), 0x007); // blue at the bottom
}

TEST(EmulatorStates, MednafensOwnPlainStateIsReadAndStaysPlain) {
  scene sc = scenes::planes();
  std::string bytes = mednafen_plain(sc);
  ASSERT_TRUE(is_any_state_file("x.bin", bytes));
  ASSERT_EQ(any_state_colours(bytes), cram_of(sc));
  ASSERT_EQ(patch_any_state_colours(bytes, {0x0AAA}), "");
  // The signature still in front shows that the patch did not compress a state that came
  // uncompressed.
  EXPECT_EQ(bytes.compare(0, 8, "MDFNSVST"), 0);
  EXPECT_EQ(any_state_colours(bytes)[0], 0x0AAA);
}

// A refusal and the state it is of.
struct refusal {
  // Names the case in a failure's trace.
  const char *what;
  std::string bytes;
  std::string why; // the start of the reason
};

// The damage is kept narrow, so that the reader gets as far as the check the case is for. Edits
// inside a state keep its length, as otherwise a size check could refuse it first.
std::vector<refusal> refusals() {
  scene sc = scenes::planes();
  std::string blastem = blastem_state(sc);
  std::string plain = mednafen_plain(sc);
  std::string mednafen = gzip(plain);
  std::vector<refusal> r;
  // The version is the video section's first byte. The fixture's usual 3 is read, and its
  // neighbours 4 and 2 are refused.
  r.push_back({"a video section of version 4", blastem_state(sc, true, 4),
               "BlastEm state version 4 is not read"});
  r.push_back({"a video section of version 2", blastem_state(sc, true, 2),
               "BlastEm state version 2 is not read"});
  r.push_back({"another signature", "BLSTSZ\x02\x00" + blastem.substr(8),
               "not a BlastEm state this program reads"});
  // The signature takes 8 bytes and a section's head 6, so 11 bytes end halfway through the first
  // head.
  r.push_back({"BlastEm cut in a head", blastem.substr(0, 11), "cut: "});
  // The first two sections end at byte 166 and the video's head at 172, so 28 bytes of its body
  // are left.
  r.push_back({"BlastEm cut in its video", blastem.substr(0, 200), "cut: "});
  r.push_back({"BlastEm cut at the end", blastem.substr(0, blastem.size() - 1),
               "cut: "});
  std::string no_video("BLSTSZ\x01\x07", 8);
  blastem_section(no_video, 1, "x");
  r.push_back(
      {"BlastEm with no video", no_video, "it has no video chip's section"});
  std::string short_video("BLSTSZ\x01\x07", 8);
  // The section's size agrees with its 1000 bytes, so walking the sections finds nothing wrong. It
  // is the video section's own contents that are too short, hence a reason other than "cut: ".
  blastem_section(short_video, 3, blastem_video(sc).substr(0, 1000));
  r.push_back({"a video section too short", short_video,
               "its video chip's section is cut"});
  std::string twice = blastem;
  // The second section is the same as the first and is still refused: the reader does not choose
  // between two.
  blastem_section(twice, 3, blastem_video(sc));
  r.push_back({"two video sections", twice, "it has two sections 3"});
  r.push_back({"Mednafen cut", mednafen.substr(0, mednafen.size() / 2),
               "cut: its compressed data ends"});
  std::string bad_check = mednafen;
  // A gzip stream ends with 4 bytes of CRC and 4 of length, so this byte is in the CRC: the data
  // inflates whole and then fails its check.
  bad_check[bad_check.size() - 6] ^= 0x55;
  r.push_back(
      {"a bad check", bad_check, "damaged: its compressed data is bad"});
  std::string bad_data = mednafen;
  // These bytes lie past the 10-byte gzip header, in the compressed data itself.
  for (size_t i = 40; i < 60; i++)
    bad_data[i] = '\xFF';
  r.push_back({"bad compressed data", bad_data, "damaged: "});
  r.push_back({"bytes after the stream", mednafen + "x",
               "damaged: it has bytes after its compressed data"});
  // The gzip stream is whole here; it is the size in the state's header that is 10 bytes more than
  // what inflates.
  r.push_back({"the plain state cut", gzip(plain.substr(0, plain.size() - 10)),
               "cut: its header says"});
  std::string no_vdp = plain;
  // The zeros that pad a section's name are part of the search, so it finds the name field and not
  // the same letters elsewhere.
  no_vdp.replace(no_vdp.find(std::string("VDP\0\0\0", 6)), 3, "VDX");
  r.push_back({"no VDP section", gzip(no_vdp), "it has no section \"VDP\""});
  std::string no_cram = plain;
  // The literal is split after \x04 because c is a hex digit and would be taken into the escape.
  no_cram.replace(no_cram.find("\x04"
                               "cram"),
                  5,
                  "\x04"
                  "cRAM");
  r.push_back(
      {"no cram", gzip(no_cram), "its section \"VDP\" has no \"cram\""});
  std::string bad_var = plain;
  // Finds the variable's length byte; its name takes the next 3, so v + 4 is the low byte of its
  // size. That turns 32 into 127, with just 43 bytes left in the section.
  size_t v = bad_var.find("\x03"
                          "reg");
  bad_var[v + 4] = '\x7F'; // its length now past the section
  r.push_back({"a variable past its section", gzip(bad_var),
               "section \"VDP\" does not parse"});
  std::string big_endian = plain;
  // Bytes 20 to 23 hold the state's size, low byte first, so this sets the size's top bit, which
  // the reader takes as the mark of big-endian variables.
  big_endian[23] = static_cast<char>(big_endian[23] | 0x80);
  r.push_back({"big-endian variables", gzip(big_endian),
               "its variables are big-endian"});
  std::string huge_preview = plain;
  // Bytes 24 to 31 are the preview's width and height. At 3 bytes a pixel, 1024 by 1024 needs 3
  // MiB, far more than the state holds.
  huge_preview.replace(24, 8, std::string("\x00\x04\0\0\x00\x04\0\0", 8));
  r.push_back({"a preview past the state", gzip(huge_preview),
               "its preview picture (1024 by 1024) does not fit"});
  std::string other = gzip(std::string(100, 'x'));
  r.push_back({"another gzip stream", other, "not a Mednafen state"});
  return r;
}

TEST(EmulatorStates, CutDamagedAndForeignStatesAreRefusedWhole) {
  for (const refusal &r : refusals()) {
    SCOPED_TRACE(r.what);
    state_contents read;
    read.colours = {1, 2, 3};
    std::string why = read_any_state(r.bytes, read);
    EXPECT_EQ(why.compare(0, r.why.size(), r.why), 0) << why;
    EXPECT_EQ(read.colours, (word_list{1, 2, 3})); // nothing half-read
    std::string bytes = r.bytes;
    // Patching must refuse with the very reason reading gives.
    EXPECT_EQ(patch_any_state_colours(bytes, {0x0EEE}), why);
    EXPECT_EQ(bytes, r.bytes); // nothing written
    // This call has no way to give a reason, so a refused state yields 64 black entries.
    EXPECT_EQ(any_state_colours(r.bytes), word_list(64, 0));
  }
}

TEST(EmulatorStates, EveryCutOfEachStateIsRefused) {
  scene sc = scenes::planes();
  for (const written &w : every_format(sc)) {
    if (w.format == state_format::gst)
      continue; // its own tests hold its length
    SCOPED_TRACE(state_format_name(w.format));
    // The step grows with the length (0, 1, 2, 3, 5, 7, 10, 14, ...), so cuts fall densely in the
    // headers and a large state still takes few rounds.
    for (size_t length = 0; length < w.bytes.size(); length += 1 + length / 3) {
      std::string cut = w.bytes.substr(0, length);
      // A cut too short to be known as a state under either name has no refusal to check. The .mc0
      // name lets a cut gzip stream count as Mednafen's.
      if (!is_any_state_file("x.mc0", cut) && !is_any_state_file("x.bin", cut))
        continue;
      EXPECT_NE(any_state_problem(cut), "") << length;
    }
  }
}

TEST(EmulatorStates, TheEmulatorsRefusalsNameTheFile) {
  EXPECT_EQ(any_state_refusal("quick.state",
                              blastem_state(scenes::planes(), true, 4)),
            "quick.state: BlastEm state version 4 is not read");
  // A GST state's refusals stay as they were.
  EXPECT_EQ(any_state_refusal("x.gs0", "GST"), state_problem("GST"));
  // An empty string means the state is good, with no file name in front.
  EXPECT_EQ(any_state_refusal("ok.state", blastem_state(scenes::planes())), "");
}

TEST(EmulatorStates, TheFormatIsKnownByContentNotName) {
  scene sc = scenes::planes();
  EXPECT_TRUE(is_any_state_file("palette.bin", blastem_state(sc)));
  EXPECT_TRUE(is_any_state_file("palette.bin", mednafen_state(sc)));
  // A gzip stream of something else is no state, unless named as
  // Mednafen names its states.
  std::string other = gzip(std::string(96, '\x0E'));
  EXPECT_FALSE(is_any_state_file("palette.bin", other));
  EXPECT_TRUE(is_any_state_file("game.0123.mc3", other));
  EXPECT_FALSE(is_any_state_file("palette.bin", std::string(96, '\0')));
  // A ROM with a console header is a ROM, whatever it begins with.
  std::string rom(0x400, '\0');
  // The signature alone would make this a BlastEm state; the console header at 0x100 outweighs it.
  rom.replace(0, 6, "BLSTSZ");
  rom.replace(0x100, 16, "SEGA MEGA DRIVE ");
  EXPECT_FALSE(is_any_state_file("x.state", rom));
}

} // namespace
