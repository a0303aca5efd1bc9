// level-palette and zones, run for real: zones lists a project file's
// sections, level draws a section's level or plane map as the level window
// does, render and show take a section in place of their files.
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "game/level.h"
#include "game/zone_fixture.h"
#include "palette/colour_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A test zone written into a folder.
struct written_zone {
  // Each written_zone has its own temp_folder, so a test can delete or overwrite its files without
  // touching another test's zone.
  temp_folder dir;
  zone_files files;
  std::string project;
  // The body writes from the member files, because z has already been moved from when it runs.
  // Keeping files lets contents_of open the same zone again later.
  explicit written_zone(zone_files z) : files(std::move(z)) {
    project = write_zone(files, dir.path);
  }
  std::string file(const std::string &name) const { return dir.file(name); }
};

// The section as the program opens it, to compare its drawing with.
zone_contents contents_of(const zone_files &z, const std::string &section) {
  // This reads the zone from memory, not from the written folder, so the expected contents don't
  // depend on what the program reads from disk. The result of find is dereferenced unchecked, so
  // the section has to exist in the project.
  zone_project p = project_of(z);
  zone_contents c;
  open_zone_section(*p.find(section), memory_reader(z), c);
  return c;
}

std::vector<uint8_t> colour(const zone_contents &c, int e,
                            const std::vector<uint16_t> *over = nullptr) {
  // A negative entry stands for a pixel with no palette entry, and magenta is expected there.
  if (e < 0)
    return {255, 0, 255};
  // When over is given it replaces the whole palette, so it needs a word for every entry that may
  // be asked for, not just the changed ones.
  uint16_t w = over ? (*over)[static_cast<size_t>(e)] : c.palette[e].word;
  rgb k = word_rgb(w, linear_levels);
  return {k.red, k.green, k.blue};
}

std::vector<uint8_t> pixel(const std::vector<uint8_t> &png, unsigned width,
                           unsigned x, unsigned y) {
  // Rows are packed at three bytes a pixel: in a picture 64 wide, pixel (11, 12) starts at byte 3
  // * (12 * 64 + 11) = 2337. Nothing checks the bounds, so callers compare the picture's size
  // first.
  const uint8_t *p = &png[3 * (static_cast<size_t>(y) * width + x)];
  return {p[0], p[1], p[2]};
}

// Every pixel of a drawing of a layer's region (x, y, w by h) at a zoom,
// against the entries the level gives.
void expect_level_drawn(const std::string &png_path, const zone_contents &c,
                        level_layer layer, int x, int y, int w, int h, int zoom,
                        const std::vector<uint16_t> *over = nullptr) {
  unsigned pw = 0, ph = 0;
  std::vector<uint8_t> png = png_pixels(png_path, pw, ph);
  // A wrong size has to stop here, since the loop below would index past the pixels. ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(pw, static_cast<unsigned>(w * zoom));
  ASSERT_EQ(ph, static_cast<unsigned>(h * zoom));
  for (int py = 0; py < h * zoom; py++)
    for (int px = 0; px < w * zoom; px++) {
      // The division gives zoom pixels in a row the same level pixel: at zoom 3, px 0 to 2 read x
      // and px 3 reads x + 1.
      int e = level_entry_at(c.level, layer, 32, x + px / zoom, y + py / zoom);
      // ASSERT rather than EXPECT, so a bad drawing reports its first wrong pixel and not hundreds
      // of thousands.
      ASSERT_EQ(
          pixel(png, pw, static_cast<unsigned>(px), static_cast<unsigned>(py)),
          colour(c, e, over))
          << px << ", " << py;
    }
}

} // namespace

TEST(zones, lists_each_section_its_kind_files_and_what_is_missing) {
  written_zone z(sonic2_zone());
  run_result r = run({"zones", z.project});
  EXPECT_EQ(r.status, 0) << r.err;
  // A section of a version that isn't read still gets its line, and the status stays 0.
  EXPECT_EQ(r.out, "Test Zone Act 1: level, 7 files\n"
                   "2 Player\\Test Zone Act 1 (Test Zone Act 1 (2 Player)): "
                   "level, 5 files\n"
                   "Later Zone: version S3K is not read\n");
  EXPECT_EQ(r.err, "");
  // The files go only after the first run has listed the whole zone. In the second run the count
  // stays 7 and the missing names follow it, but the status becomes 1.
  std::remove(z.file("art/supp.kos").c_str());
  std::remove(z.file("palettes/All.bin").c_str());
  r = run({"zones", z.project});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "Test Zone Act 1: level, 7 files, missing: ../art/supp.kos, "
            "../palettes/All.bin");
  written_zone plane(plane_zone());
  r = run({"zones", plane.project});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Title: plane map, 3 files\nShifted: plane map, 3 files\n");
}

TEST(zones, a_project_file_that_cannot_be_read_is_refused) {
  temp_folder dir;
  write_text(dir.file("bad.ini"), "[A]\n\x02\n");
  run_result r = run({"zones", dir.file("bad.ini")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "level-palette: " + dir.file("bad.ini") + ": line 2 is not text\n");
  r = run({"zones", dir.file("none.ini")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("none.ini") +
                       ": No such file or directory\n");
  // A command line without its project file gives 2, while a file that can't be read gives 1.
  r = run({"zones"});
  EXPECT_EQ(r.status, 2);
}

TEST(level, draws_a_layer_as_the_level_window_does) {
  written_zone z(sonic1_zone());
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  const std::string out = z.file("level.png");
  run_result r = run({"level", z.project, "Test Zone Act 1", out});
  EXPECT_EQ(r.status, 0) << r.err;
  // Cells that point past their tables only bring a warning: the status is 0 and the picture is
  // still compared in full. The background run below expects no warning, so the count belongs to
  // the layer drawn.
  EXPECT_EQ(r.err, "level-palette: " + z.project +
                       " [Test Zone Act 1]: warning: 1034 cells name chunks, "
                       "blocks or tiles past their tables\n");
  expect_level_drawn(out, c, level_layer::foreground, 0, 0, 768, 512, 1);
  r = run({"level", z.project, "Test Zone Act 1", out, "--layer", "bg",
           "--zoom", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  expect_level_drawn(out, c, level_layer::background, 0, 0, 256, 256, 2);
  // A region, cut at the layer's edge.
  r = run({"level", z.project, "Test Zone Act 1", out, "--region",
           "700,500,100,40"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The layer is 768 by 512, so from (700, 500) only 768 - 700 = 68 columns and 512 - 500 = 12
  // rows are left of the 100 by 40 asked for.
  expect_level_drawn(out, c, level_layer::foreground, 700, 500, 68, 12, 1);
}

TEST(level, a_wide_picture_is_drawn_a_few_rows_at_a_time) {
  // 49,152 pixels a row at 3x: bands of fewer rows than a zoomed pixel's
  // three, each still showing its level rows.
  written_zone z(sonic2_zone());
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  const std::string out = z.file("wide.png");
  // The region starts at row 10 and is 9 rows high, so the picture has 27 rows and its bands have
  // to keep both the offset and the place within a zoomed pixel.
  run_result r = run({"level", z.project, "Test Zone Act 1", out, "--zoom", "3",
                      "--region", "0,10,16384,9"});
  ASSERT_EQ(r.status, 0) << r.err;
  expect_level_drawn(out, c, level_layer::foreground, 0, 10, 16384, 9, 3);
}

TEST(level, a_palette_lies_over_the_sections) {
  written_zone z(sonic1_zone());
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  // 32 bytes: line 0, as the editor opens them.
  std::vector<uint8_t> line0;
  // The expected palette starts as the section's own 64 words, so entries 16 to 63 show that the
  // file leaves the other lines alone.
  std::vector<uint16_t> words;
  for (int e = 0; e < 64; e++)
    words.push_back(c.palette[e].word);
  for (int e = 0; e < 16; e++) {
    // Every entry gets a different word, so a shifted or swapped entry changes the words: entry 3
    // is 0x0E06, stored high byte first as 0E 06.
    uint16_t w = static_cast<uint16_t>(0x0E00 | e * 2);
    words[static_cast<size_t>(e)] = w;
    line0.push_back(static_cast<uint8_t>(w >> 8));
    line0.push_back(static_cast<uint8_t>(w & 0xFF));
  }
  write_bytes(z.file("line0.bin"), line0);
  const std::string out = z.file("level.png");
  run_result r = run({"level", z.project, "Test Zone Act 1", out, "--palette",
                      z.file("line0.bin"), "--region", "0,0,600,300"});
  EXPECT_EQ(r.status, 0) << r.err;
  expect_level_drawn(out, c, level_layer::foreground, 0, 0, 600, 300, 1,
                     &words);
}

TEST(level, a_missing_file_is_told_and_the_rest_is_drawn) {
  zone_files files = sonic1_zone();
  // Erased before the zone is written, so the folder and the expected contents lack the same file
  // and the drawings can still be compared.
  files.files.erase("art/two.nem");
  written_zone z(files);
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  const std::string out = z.file("level.png");
  run_result r = run({"level", z.project, "Test Zone Act 1", out});
  // The status tells of the missing file even though a complete picture is written.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: zone Test Zone Act 1: ..\\art\\two.nem: No such "
            "file or directory");
  expect_level_drawn(out, c, level_layer::foreground, 0, 0, 768, 512, 1);
}

TEST(level, draws_a_plane_map_as_the_art_window_does) {
  written_zone z(plane_zone());
  zone_contents c = contents_of(z.files, "Title");
  const std::string out = z.file("map.png");
  run_result r = run({"level", z.project, "Title", out, "--zoom", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + z.project +
                       " [Title]: warning: 1 cell names a tile outside the "
                       "art\n");
  unsigned w = 0, h = 0;
  std::vector<uint8_t> png = png_pixels(out, w, h);
  // The map is 3 by 2 cells of 8 pixels, doubled by the zoom to 48 by 32.
  ASSERT_EQ(w, 48u);
  ASSERT_EQ(h, 32u);
  // Cell 1: tile 3 (the file's tile 1) on line 1; cell 2: tile 2 flipped
  // in X on line 2; cell 5: past the art.
  EXPECT_EQ(pixel(png, w, 16 + 2 * 3, 2 * 2),
            colour(c, 16 + tile_index(1, 3, 2)));
  EXPECT_EQ(pixel(png, w, 32 + 2 * 1, 0), colour(c, 32 + tile_index(0, 6, 0)));
  // The last pixel of the picture lies in cell 5, whose tile has no art, so it takes the colour of
  // no entry.
  EXPECT_EQ(pixel(png, w, 47, 31), colour(c, -1));
  // A plane map has no background layer to choose, so asking for one fails.
  r = run({"level", z.project, "Title", out, "--layer", "bg"});
  EXPECT_EQ(r.status, 1);
}

TEST(level, what_cannot_be_drawn_is_refused) {
  written_zone z(sonic2_zone());
  const std::string out = z.file("x.png");
  // An empty err means that only the status is compared, as for the cases with status 2.
  struct refusal {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const refusal cases[] = {
      {{"level", z.project, "Nowhere", out},
       1,
       "level-palette: " + z.project + ": no section Nowhere\n"},
      {{"level", z.project, "Later Zone", out},
       1,
       "level-palette: " + z.project +
           " [Later Zone]: version S3K is not read\n"},
      {{"level", z.project, "Test Zone Act 1", out, "--region",
        "20000,0,10,10"},
       1,
       "level-palette: " + z.project +
           " [Test Zone Act 1]: the region starts outside the picture's 16384 "
           "by 2048 pixels\n"},
      {{"level", z.project, "Test Zone Act 1", out, "--region", "1,2,3"},
       2,
       ""},
      {{"level", z.project, "Test Zone Act 1", out, "--layer", "top"}, 2, ""},
      {{"level", z.project, "Test Zone Act 1"}, 2, ""},
  };
  for (const refusal &c : cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << r.err;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    // All cases share one output path, so a refused command that left a picture behind fails here,
    // as would any later case.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST(render, draws_a_zones_art_at_its_places_with_its_palette) {
  written_zone z(sonic1_zone());
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  const std::string out = z.file("art.png");
  run_result r = run({"render", "--zone", z.project, "--section",
                      "Test Zone Act 1", out, "--columns", "8", "--line", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  unsigned w = 0, h = 0;
  std::vector<uint8_t> png = png_pixels(out, w, h);
  ASSERT_EQ(w, 64u);
  ASSERT_EQ(h, 16u); // 10 tiles, 8 a row
  // Tile 9 (the animated tile 22) on line 1, at its pixel (3, 4).
  EXPECT_EQ(pixel(png, w, 8 + 3, 8 + 4), colour(c, 16 + tile_index(22, 3, 4)));
  // A plane map's section draws its map.
  written_zone plane(plane_zone());
  zone_contents p = contents_of(plane.files, "Title");
  r = run({"render", "--zone", plane.project, "--section", "Title",
           plane.file("map.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  png = png_pixels(plane.file("map.png"), w, h);
  ASSERT_EQ(w, 24u);
  // The same tile pixel as in the plane map test of level, here at zoom 1.
  EXPECT_EQ(pixel(png, w, 8 + 3, 2), colour(p, 16 + tile_index(1, 3, 2)));
  // A project without a section is refused, and so is a section together with a palette file,
  // since the section already supplies the palette.
  r = run({"render", "--zone", z.project, out});
  EXPECT_EQ(r.status, 2);
  r = run({"render", "--zone", z.project, "--section", "Test Zone Act 1",
           z.file("pal.bin"), out});
  EXPECT_EQ(r.status, 2);
}

TEST(show, shows_the_entries_a_section_opens) {
  written_zone z(sonic1_zone());
  zone_contents c = contents_of(z.files, "Test Zone Act 1");
  run_result r = run({"show", "--zone", z.project, "--section",
                      "Test Zone Act 1", "--entries", "20:22"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Drops the first line of the output, so that first begins at the row of entry 20.
  std::string first = r.out.substr(r.out.find('\n') + 1);
  // The search starts at 3 to skip the leading spaces and finds the one after the number, at 5, so
  // the first six characters are compared.
  EXPECT_EQ(first.substr(0, first.find(' ', 3) + 1), "   20 ");
  EXPECT_NE(first.find(word_text(c.palette[20].word)), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("   21    1 " + word_text(c.palette[21].word)),
            std::string::npos)
      << r.out;
  r = run({"show", "--zone", z.project, "--section", "Test Zone Act 1",
           z.file("palette/Zone.bin")});
  EXPECT_EQ(r.status, 2);
}

// '-' is standard output here too: the same bytes as the file, and never
// onto a terminal.
TEST(level, dash_is_standard_output_and_a_terminal_takes_no_png) {
  written_zone z(plane_zone());
  const std::vector<std::vector<std::string>> commands = {
      {"level", z.project, "Title", "OUT"},
      {"render", "--zone", z.project, "--section", "Title", "OUT"}};
  // Each command is run three ways: to a file, to '-' in a pipe and to '-' on a terminal, with
  // only the OUT argument replaced.
  for (std::vector<std::string> args : commands) {
    std::vector<std::string> to_file = args, to_dash = args;
    std::replace(to_file.begin(), to_file.end(), std::string("OUT"),
                 z.file("out.png"));
    std::replace(to_dash.begin(), to_dash.end(), std::string("OUT"),
                 std::string("-"));
    // The file run comes first and its bytes are read back below, so they are what the piped
    // output has to match.
    run_result a = run(to_file), b = run(to_dash);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    std::vector<uint8_t> file = read_bytes(z.file("out.png"));
    EXPECT_TRUE(b.out == std::string(file.begin(), file.end())) << args[0];
    EXPECT_FALSE(std::filesystem::exists("-"));
    run_result t = run_on_terminal(to_dash);
    EXPECT_EQ(t.status, 2) << args[0];
    EXPECT_EQ(t.err.substr(0, t.err.find('\n')),
              "level-palette: standard output is a terminal: it takes text "
              "formats only, not png");
    EXPECT_EQ(t.out, "");
  }
}
