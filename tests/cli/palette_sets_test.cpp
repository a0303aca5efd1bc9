// level-palette and palette sets (.palset), read through the editor's own
// reader: show, check, diff, convert and extract take the entries a set's
// lines fill, numbered as the editor numbers them; patch of a set writes a
// palette into each of its files at their places, as File/Save does.
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text_of(const std::vector<uint8_t> &v) {
  return std::string(v.begin(), v.end());
}

// Words of line `seed` as a raw file holds them, all inside $0EEE.
word_list line_words(unsigned seed, size_t count = 16) {
  word_list words;
  for (size_t i = 0; i < count; i++)
    words.push_back(static_cast<uint16_t>(((seed + i) % 8) << 9 | (i % 8) << 5 |
                                          (seed % 8) << 1));
  return words;
}

// The state's colour memory as a GST state holds it.
word_list state_words(const std::string &state) {
  word_list words;
  for (size_t e = 0; e < 64; e++)
    words.push_back(
        static_cast<uint16_t>(static_cast<uint8_t>(state[0x113 + 2 * e]) << 8 |
                              static_cast<uint8_t>(state[0x112 + 2 * e])));
  return words;
}

word_list rom_words_at(const std::string &rom, size_t at, size_t count) {
  word_list words;
  for (size_t i = 0; i < count; i++)
    words.push_back(
        static_cast<uint16_t>(static_cast<uint8_t>(rom[at + 2 * i]) << 8 |
                              static_cast<uint8_t>(rom[at + 2 * i + 1])));
  return words;
}

// A set of three kinds of file: Sonic's line from a raw file (entries 0
// to 15), a ROM's line (16 to 31) and a save state's (32 to 47); entries
// 48 to 63 are in no line.
struct set_fixture {
  temp_folder dir;
  std::string set, sonic, rom_path, state_path;
  std::string rom, state;
  word_list sonic_words = line_words(1), rom_line = line_words(2),
            state_colours = line_words(3, 64);
  set_fixture() {
    sonic = dir.file("sonic.bin");
    write_bytes(sonic, as_bytes(be_bytes(sonic_words)));
    rom = make_rom(0x10000, 9);
    place_words(rom, 0x8000, rom_line);
    rom_path = dir.file("game.bin");
    write_bytes(rom_path, as_bytes(rom));
    state = make_state(state_colours, std::string(0x10000, '\0'));
    state_path = dir.file("game.gs0");
    write_bytes(state_path, as_bytes(state));
    set = dir.file("level.palset");
    write_text(set, "# the level\n"
                    "sonic.bin at 0\n"
                    "game.bin at 16 offset $8000 count 16\n"
                    "game.gs0 at 32 offset $40 count 16\n");
  }
  // The 48 words the set fills, entry 0 first.
  word_list filled() const {
    word_list w = sonic_words;
    w.insert(w.end(), rom_line.begin(), rom_line.end());
    w.insert(w.end(), state_colours.begin() + 32, state_colours.begin() + 48);
    return w;
  }
};

} // namespace

TEST(palette_sets, show_check_diff_convert_and_extract_read_a_set) {
  set_fixture f;
  const std::string three = f.dir.file("three.bin");
  write_bytes(three, as_bytes(be_bytes(f.filled())));
  // convert and extract: the 48 entries, as the raw file of them.
  run_result r = run({"convert", f.set, f.dir.file("out.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_bytes(f.dir.file("out.bin")), read_bytes(three));
  r = run({"extract", f.set, "-", "--to", "bin"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, text_of(read_bytes(three)));
  // show: the same rows as the file of those words numbered from 0 (a
  // 96-byte file is otherwise the level palette), and nothing said.
  r = run({"show", f.set});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run({"show", "--at", "0", three}).out);
  EXPECT_EQ(run({"show", "--entries", "20-22", f.set}).out,
            run({"show", "--at", "0", "--entries", "20-22", three}).out);
  // check: a well-formed palette of the entries filled.
  r = run({"check", f.set});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, f.set + ": a well-formed palette of 48 entries: 3 lines\n");
  // diff: entry by entry; the entries in no line are in neither.
  r = run({"diff", f.set, three, "--at2", "0"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  std::vector<uint8_t> whole = read_bytes(three);
  whole.resize(128, 0);
  whole[2 * 20] = 0x0E; // entry 20 differs
  write_bytes(f.dir.file("whole.bin"), whole);
  r = run({"diff", f.set, f.dir.file("whole.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("entry 20: $", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(" -> $0E"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nentry 48: (none) -> $0000 #000000\n"),
            std::string::npos)
      << r.out;
}

TEST(palette_sets, entries_in_no_line_are_not_part_of_the_input) {
  set_fixture f;
  // Sonic's line and the state's: entries 16 to 31 in no line.
  const std::string gaps = f.dir.file("gaps.palset");
  write_text(gaps, "sonic.bin at 0\ngame.gs0 at 32 offset $40 count 16\n");
  run_result r = run({"show", gaps});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("\n   16 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n   15 "), std::string::npos);
  EXPECT_NE(r.out.find("\n   32 "), std::string::npos);
  r = run({"check", gaps});
  EXPECT_EQ(r.out, gaps + ": a well-formed palette of 32 entries: 2 lines\n");
  r = run({"diff", gaps, f.set});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("entry 16: (none) -> $", 0), 0u) << r.out;
  // A palette file has no gaps: convert and extract refuse, writing
  // nothing, and --entries keeps a run the set fills.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"convert", gaps, f.dir.file("o.bin")},
        {"extract", gaps, f.dir.file("o.bin")}}) {
    r = run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "level-palette: " + gaps +
                         ": entries 16 to 31 are not in the set, and a "
                         "palette file has no gaps: convert --entries A-B "
                         "keeps a run the set fills\n");
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("o.bin")));
  }
  r = run({"convert", "--entries", "32-47", gaps, f.dir.file("o.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(read_bytes(f.dir.file("o.bin"))),
            be_bytes(word_list(f.state_colours.begin() + 32,
                               f.state_colours.begin() + 48)));
  // render draws a set as the editor shows it: its entries over zeros.
  std::vector<uint8_t> tiles(32 * 2);
  for (size_t i = 0; i < tiles.size(); i++)
    tiles[i] = static_cast<uint8_t>(i * 17);
  write_bytes(f.dir.file("tiles.bin"), tiles);
  std::string laid(128, '\0');
  laid.replace(0, 32, be_bytes(f.sonic_words));
  laid.replace(64, 32,
               be_bytes(word_list(f.state_colours.begin() + 32,
                                  f.state_colours.begin() + 48)));
  write_bytes(f.dir.file("laid.bin"), as_bytes(laid));
  for (const char *line : {"0", "2"}) {
    run_result a = run({"render", f.dir.file("tiles.bin"), gaps, "-", "--line",
                        line}),
               b = run({"render", f.dir.file("tiles.bin"),
                        f.dir.file("laid.bin"), "-", "--line", line});
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_TRUE(a.out == b.out) << line;
  }
}

TEST(palette_sets, lines_that_cannot_be_read_are_told_and_the_rest_read) {
  set_fixture f;
  const std::string bad = f.dir.file("bad.palset");
  write_text(bad, "sonic.bin at 0\nmissing.bin at 16\nbad.palset at 32\n"
                  "game.bin at 99\n");
  const std::string missing = "line 2: missing.bin: cannot read the file (No "
                              "such file or directory)"; // as the editor says
  const std::string itself = "line 3: bad.palset is a palette set, not a raw "
                             "palette, a ROM or a save state";
  const std::string entry = "line 4: the entry is a number from 0 to 63, not "
                            "99";
  run_result r = run({"show", bad});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + bad + ": warning: " + missing + "\n" +
                       "level-palette: " + bad + ": warning: " + itself + "\n" +
                       "level-palette: " + bad + ": warning: " + entry + "\n");
  EXPECT_EQ(r.out, run({"show", f.sonic}).out);
  // check counts each as a problem.
  r = run({"check", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, bad + ": " + missing + "\n" + bad + ": " + itself + "\n" +
                       bad + ": " + entry + "\n");
  // A set that fills nothing is refused.
  const std::string empty = f.dir.file("empty.palset");
  write_text(empty, "# nothing\nmissing.bin at 0\n");
  for (const char *command : {"show", "convert", "check"}) {
    std::vector<std::string> args = {command, empty};
    if (std::string(command) == "convert")
      args.push_back(f.dir.file("o.bin"));
    r = run(args);
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_NE(r.err.find("level-palette: " + empty +
                         ": the palette set fills no entries\n"),
              std::string::npos)
        << command << ": " << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("o.bin")));
  // Past a few hundred problems, one count.
  std::string junk;
  for (int i = 0; i < 250; i++)
    junk += "junk\n";
  write_text(f.dir.file("junk.palset"), "sonic.bin at 0\n" + junk);
  r = run({"show", f.dir.file("junk.palset")});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("warning: 50 more lines could not be read\n"),
            std::string::npos);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 201);
}

TEST(palette_sets, patch_writes_each_entry_into_its_file_as_file_save_does) {
  set_fixture f;
  // A level palette, entries 16 to 63: the set places 16 to 47.
  word_list level = line_words(6, 48);
  const std::string palette = f.dir.file("level.bin");
  write_bytes(palette, as_bytes(be_bytes(level)));
  run_result r = run({"patch", f.set, palette});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + f.set +
                       ": entries 48 to 63 have no place in it: no line of "
                       "the set names them\n");
  EXPECT_EQ(r.out, palette + ": entries 16 to 63 (level palette)\n");
  EXPECT_EQ(text_of(read_bytes(f.rom_path)), f.rom);
  EXPECT_EQ(text_of(read_bytes(f.state_path)), f.state);
  // Those it places: the ROM's line at $8000 with its checksum, the
  // state's colour memory from entry 32; Sonic's line stays.
  r = run({"patch", f.set, palette, "--entries", "16-47"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string rom = text_of(read_bytes(f.rom_path)),
                    state = text_of(read_bytes(f.state_path));
  EXPECT_EQ(rom_words_at(rom, 0x8000, 16),
            word_list(level.begin(), level.begin() + 16));
  std::string want = f.rom;
  place_words(want, 0x8000, word_list(level.begin(), level.begin() + 16));
  uint16_t old_sum = stored_checksum(f.rom), new_sum = computed_checksum(want);
  EXPECT_EQ(stored_checksum(rom), new_sum);
  put_be(want, 0x18E, new_sum);
  EXPECT_TRUE(rom == want); // nothing else of the ROM
  word_list colours = f.state_colours;
  std::copy(level.begin() + 16, level.begin() + 32, colours.begin() + 32);
  EXPECT_EQ(state_words(state), colours);
  EXPECT_EQ(read_bytes(f.sonic), as_bytes(be_bytes(f.sonic_words)));
  // The log is File/Save's, a file at a time.
  EXPECT_NE(r.out.find("saving the palette to " + f.rom_path + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("checksum " + checksum_text(old_sum) + " -> " +
                       checksum_text(new_sum) + "\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("saved " + f.rom_path + " (entries 16 to 31)\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("saved " + f.state_path + " (entries 32 to 47)\n"),
            std::string::npos);
  // The same words from a state: the set's files take them back.
  r = run({"patch", f.set, f.state_path});
  EXPECT_EQ(r.status, 1); // entries 48 to 63 of the state have no place
  EXPECT_EQ(read_bytes(f.sonic), as_bytes(be_bytes(f.sonic_words)));
  r = run({"patch", f.set, f.state_path, "--entries", "0:16"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      read_bytes(f.sonic),
      as_bytes(be_bytes(word_list(colours.begin(), colours.begin() + 16))));
  // A set takes no --offset.
  r = run({"patch", f.set, palette, "--offset", "$200"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: a palette set takes no --offset: its lines give "
            "each entry's place");
}

TEST(palette_sets, patch_leaves_out_entries_that_claim_the_same_bytes) {
  temp_folder dir;
  const std::string a = dir.file("a.bin");
  write_bytes(a, std::vector<uint8_t>(32, 0));
  // Entries 0 to 3 and 8 to 11 are the same bytes of a.bin; 4 to 7 go to
  // $10.
  const std::string set = dir.file("twice.palset");
  write_text(set, "a.bin at 0 count 4\na.bin at 4 offset $10 count 4\n"
                  "a.bin at 8 count 4\n");
  word_list words(12, 0x0222);
  words[0] = 0x0E00;
  words[8] = 0x000E;
  write_bytes(dir.file("clash.bin"), as_bytes(be_bytes(words)));
  run_result r = run({"patch", set, dir.file("clash.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("not saved: entries 0 and 8 claim the same bytes of " +
                       a + " with different words\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("saved " + a + " (entries 1 to 7, 9 to 11)\n"),
            std::string::npos)
      << r.out;
  std::vector<uint8_t> want(32, 0);
  for (size_t at : {2, 4, 6, 16, 18, 20, 22})
    want[at] = 0x02, want[at + 1] = 0x22;
  EXPECT_EQ(read_bytes(a), want); // neither word of entries 0 and 8
  // Equal words on the same bytes are no clash.
  words[8] = 0x0E00;
  write_bytes(dir.file("same.bin"), as_bytes(be_bytes(words)));
  r = run({"patch", set, dir.file("same.bin")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(read_bytes(a)[0], 0x0E);
}
