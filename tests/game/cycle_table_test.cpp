// The table of the games' own cycles against the games' routines: each
// routine below is PalCycle_* of the disassemblies, line for line, run on
// cycle files whose every word is its own; the table's cycles, played by
// the one rule, write the same entries at every frame, from the level's
// start and from the timer and frame a save state's RAM holds.
#include "game/cycle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace {

// The RAM words the routines use, by address, and the palette they write.
struct machine {
  std::map<uint32_t, int16_t> ram;
  uint16_t palette[64] = {};
  int16_t &at(uint32_t address) { return ram[address]; }
};

// Both games' first timer and frame, and Sonic 2's others.
constexpr uint32_t timer_1 = 0xFFF634, frame_1 = 0xFFF632;
constexpr uint32_t timer_2 = 0xFFF666, frame_2 = 0xFFF652;
constexpr uint32_t timer_3 = 0xFFF668, frame_3 = 0xFFF654;
constexpr uint32_t frame_cnz = 0xFFF650;

// A cycle file whose word i is its own: the file's number, then i.
word_list file_of(int number, size_t words) {
  word_list w;
  for (size_t i = 0; i < words; i++)
    w.push_back(static_cast<uint16_t>(number << 8 | i));
  return w;
}

// "subq.w #1,timer; bpl.s skip; move.w #reset,timer": true when the
// routine goes on to write.
bool timer_runs_out(machine &m, uint32_t timer, int16_t reset) {
  if (--m.at(timer) >= 0)
    return false;
  m.at(timer) = reset;
  return true;
}

using routine = std::function<void(machine &)>;

struct zone_case {
  const char *version;
  const char *section;
  std::map<std::string, word_list> files; // by the file's name
  routine run;
};

std::vector<zone_case> zone_cases() {
  std::vector<zone_case> cases;
  // Sonic 1, PalCycle_GHZ.
  {
    word_list ghz = file_of(1, 16);
    cases.push_back({"S1",
                     "Green Hill Zone Act 1",
                     {{"Cycle - GHZ.bin", ghz}},
                     [ghz](machine &m) {
                       if (!timer_runs_out(m, timer_1, 5))
                         return;
                       int d0 = m.at(frame_1)++;
                       d0 = (d0 & 3) << 3; // bytes
                       for (int i = 0; i < 4; i++)
                         m.palette[0x50 / 2 + i] = ghz[d0 / 2 + i];
                     }});
  }
  // PalCycle_SLZ: adds one, then writes $56 and (long) $5A.
  {
    word_list slz = file_of(2, 18);
    cases.push_back({"S1",
                     "Star Light Zone Act 2",
                     {{"Cycle - SLZ.bin", slz}},
                     [slz](machine &m) {
                       if (!timer_runs_out(m, timer_1, 7))
                         return;
                       int d0 = m.at(frame_1) + 1;
                       if (d0 >= 6)
                         d0 = 0;
                       m.at(frame_1) = static_cast<int16_t>(d0);
                       int w = d0 * 6 / 2;
                       m.palette[0x56 / 2] = slz[w];
                       m.palette[0x5A / 2] = slz[w + 1];
                       m.palette[0x5C / 2] = slz[w + 2];
                     }});
  }
  // PalCycle_SYZ: one timer, two files.
  {
    word_list one = file_of(3, 16), two = file_of(4, 8);
    cases.push_back({"S1",
                     "Spring Yard Zone Act 3",
                     {{"Cycle - SYZ1.bin", one}, {"Cycle - SYZ2.bin", two}},
                     [one, two](machine &m) {
                       if (!timer_runs_out(m, timer_1, 5))
                         return;
                       int d0 = m.at(frame_1)++;
                       d0 = (d0 & 3) << 2;
                       int d1 = d0;
                       d0 += d0;
                       for (int i = 0; i < 4; i++)
                         m.palette[0x6E / 2 + i] = one[d0 / 2 + i];
                       m.palette[0x76 / 2] = two[d1 / 2];
                       m.palette[0x7A / 2] = two[d1 / 2 + 1];
                     }});
  }
  // PalCycle_SBZ's conveyor belts in act 1 (the scripts left out).
  {
    word_list belt = file_of(5, 6);
    cases.push_back({"S1",
                     "Scrap Brain Zone Act 1",
                     {{"Cycle - SBZ 4.bin", belt}},
                     [belt](machine &m) {
                       if (!timer_runs_out(m, timer_1, 1))
                         return;
                       int d1 = -1;
                       int d0 = (m.at(frame_1) & 3) + d1;
                       if (static_cast<uint16_t>(d0) >= 3) {
                         d1 = d0;
                         d0 = 0;
                         if (d1 < 0)
                           d0 = 2;
                       }
                       m.at(frame_1) = static_cast<int16_t>(d0);
                       for (int i = 0; i < 3; i++)
                         m.palette[0x58 / 2 + i] = belt[d0 + i];
                     }});
  }
  // Sonic 2, PalCycle_EHZ.
  {
    word_list water = file_of(6, 16);
    cases.push_back({"S2",
                     "2 Player\\Emerald Hill Zone Act 2",
                     {{"EHZ ARZ Water.bin", water}},
                     [water](machine &m) {
                       if (!timer_runs_out(m, timer_1, 7))
                         return;
                       int d0 = m.at(frame_1)++;
                       d0 = (d0 & 3) << 3;
                       m.palette[0x20 / 2 + 3] = water[d0 / 2];
                       m.palette[0x20 / 2 + 4] = water[d0 / 2 + 1];
                       m.palette[(0x20 + 0x1C) / 2] = water[d0 / 2 + 2];
                       m.palette[(0x20 + 0x1E) / 2] = water[d0 / 2 + 3];
                     }});
  }
  // PalCycle_OOZ: windows a word apart.
  {
    word_list oil = file_of(7, 8);
    cases.push_back({"S2",
                     "Oil Ocean Zone Act 1",
                     {{"OOZ Oil.bin", oil}},
                     [oil](machine &m) {
                       if (!timer_runs_out(m, timer_1, 7))
                         return;
                       int d0 = m.at(frame_1);
                       m.at(frame_1) = static_cast<int16_t>((d0 + 2) & 6);
                       for (int i = 0; i < 4; i++)
                         m.palette[(0x40 + 0x14) / 2 + i] = oil[d0 / 2 + i];
                     }});
  }
  // PalCycle_CNZ (no boss).
  {
    word_list c1 = file_of(8, 18), c3 = file_of(9, 9), c4 = file_of(10, 20);
    cases.push_back({"S2",
                     "Casino Night Zone Act 1",
                     {{"CNZ Cycle 1.bin", c1},
                      {"CNZ Cycle 3.bin", c3},
                      {"CNZ Cycle 4.bin", c4}},
                     [c1, c3, c4](machine &m) {
                       if (!timer_runs_out(m, timer_1, 7))
                         return;
                       int d0 = m.at(frame_1);
                       m.at(frame_1) =
                           static_cast<int16_t>(d0 + 2 >= 6 ? 0 : d0 + 2);
                       int w = d0 / 2;
                       const int bytes[] = {0x4A, 0x4C, 0x4E, 0x56, 0x58, 0x5A};
                       for (int k = 0; k < 6; k++)
                         m.palette[bytes[k] / 2] = c1[w + 3 * k];
                       for (int k = 0; k < 3; k++)
                         m.palette[(0x64 + 2 * k) / 2] = c3[w + 3 * k];
                       d0 = m.at(frame_cnz);
                       m.at(frame_cnz) =
                           static_cast<int16_t>(d0 + 2 >= 0x24 ? 0 : d0 + 2);
                       w = d0 / 2;
                       m.palette[(0x60 + 0x12) / 2] = c4[w + 2];
                       m.palette[(0x60 + 0x14) / 2] = c4[w + 1];
                       m.palette[(0x60 + 0x16) / 2] = c4[w];
                     }});
  }
  // PalCycle_MTZ: three timers.
  {
    word_list m1 = file_of(11, 6), m2 = file_of(12, 6), m3 = file_of(13, 10);
    cases.push_back({"S2",
                     "Metropolis Zone Act 3",
                     {{"MTZ Cycle 1.bin", m1},
                      {"MTZ Cycle 2.bin", m2},
                      {"MTZ Cycle 3.bin", m3}},
                     [m1, m2, m3](machine &m) {
                       auto step = [&m](uint32_t timer, int16_t reset,
                                        uint32_t frame, int end) {
                         if (!timer_runs_out(m, timer, reset))
                           return -1;
                         int d0 = m.at(frame);
                         m.at(frame) =
                             static_cast<int16_t>(d0 + 2 >= end ? 0 : d0 + 2);
                         return d0 / 2;
                       };
                       int w = step(timer_1, 0x11, frame_1, 0xC);
                       if (w >= 0)
                         m.palette[(0x40 + 0xA) / 2] = m1[w];
                       w = step(timer_2, 2, frame_2, 6);
                       for (int i = 0; w >= 0 && i < 3; i++)
                         m.palette[(0x40 + 2) / 2 + i] = m2[w + i];
                       w = step(timer_3, 9, frame_3, 0x14);
                       if (w >= 0)
                         m.palette[(0x40 + 0x1E) / 2] = m3[w];
                     }});
  }
  return cases;
}

std::string name_part(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The table's cycles of a case played at video frame n over `palette`.
void play(const zone_case &c, const std::vector<zone_cycle> &cycles,
          const std::vector<cycle_timing> &timings, long long n,
          uint16_t palette[64]) {
  for (size_t i = 0; i < cycles.size(); i++) {
    const colour_cycle &cycle = cycles[i].cycle;
    const word_list &file = c.files.at(name_part(cycle.file));
    int frames = cycle_frame_count(cycle, file.size());
    std::bitset<64> written;
    put_cycle_frame(cycle, file, cycle_frame_at(cycle, frames, timings[i], n),
                    palette, written);
  }
}

// The RAM of a machine as a save state holds it: 64 KiB, big-endian.
std::string ram_of(const machine &m) {
  std::string ram(0x10000, '\0');
  for (const auto &[address, value] : m.ram) {
    ram[address & 0xFFFF] =
        static_cast<char>(static_cast<uint16_t>(value) >> 8);
    ram[(address & 0xFFFF) + 1] = static_cast<char>(value & 0xFF);
  }
  return ram;
}

} // namespace

TEST(cycle_table, plays_as_the_games_routines_write) {
  for (const zone_case &c : zone_cases()) {
    SCOPED_TRACE(c.section);
    std::vector<zone_cycle> cycles = zone_cycles(c.version, c.section);
    ASSERT_FALSE(cycles.empty());
    for (const zone_cycle &z : cycles)
      ASSERT_EQ(
          cycle_problem(z.cycle, c.files.at(name_part(z.cycle.file)).size()),
          "");
    std::vector<cycle_timing> starts;
    for (const zone_cycle &z : cycles)
      starts.push_back(cycle_start(z.cycle));
    // From the level's start (the RAM cleared): the routine runs once a
    // frame, and video frame n is after its run n + 1.
    machine game;
    uint16_t played[64] = {};
    for (long long n = 0; n < 400; n++) {
      c.run(game);
      play(c, cycles, starts, n, played);
      for (int e = 0; e < 64; e++)
        ASSERT_EQ(played[e], game.palette[e])
            << "entry " << e << ", frame " << n;
    }
  }
}

TEST(cycle_table, a_state_plays_on_from_its_own_timer_and_frame) {
  for (const zone_case &c : zone_cases()) {
    if (zone_cycles(c.version, c.section)[0].ram.timer == 0)
      continue; // Scrap Brain's belts: the table keeps no RAM of theirs
    for (int saved_at : {40, 41, 57, 100, 333}) {
      SCOPED_TRACE(std::string(c.section) + " saved after " +
                   std::to_string(saved_at) + " frames");
      std::vector<zone_cycle> cycles = zone_cycles(c.version, c.section);
      machine game;
      for (int i = 0; i < saved_at; i++)
        c.run(game);
      std::string ram = ram_of(game);
      std::vector<cycle_timing> timings;
      for (const zone_cycle &z : cycles) {
        cycle_timing t;
        int frames = cycle_frame_count(
            z.cycle, c.files.at(name_part(z.cycle.file)).size());
        ASSERT_TRUE(timing_from_ram(z, ram, frames, t));
        timings.push_back(t);
      }
      // A state saved k frames later shows what the cycles show k frames
      // on.
      uint16_t played[64];
      std::copy(game.palette, game.palette + 64, played);
      for (int k = 0; k < 200; k++) {
        if (k > 0)
          c.run(game);
        play(c, cycles, timings, k, played);
        for (int e = 0; e < 64; e++)
          ASSERT_EQ(played[e], game.palette[e])
              << "entry " << e << ", " << k << " frames on";
      }
    }
  }
}

TEST(cycle_table, knows_the_sections_and_leaves_the_rest) {
  // Green Hill as the issue of the routine says: 4 frames of 4 colours
  // into entries 40 to 43 every 6 frames.
  std::vector<colour_cycle> ghz = cycles_of_zone("S1", "Green Hill Zone Act 1");
  ASSERT_EQ(ghz.size(), 1u);
  EXPECT_EQ(ghz[0].file, "../palette/Cycle - GHZ.bin");
  EXPECT_EQ(ghz[0].entries, (std::vector<int>{40, 41, 42, 43}));
  EXPECT_EQ(ghz[0].period, 6);
  EXPECT_EQ(cycles_of_zone("S2", "Emerald Hill Zone Act 1")[0].entries,
            (std::vector<int>{19, 20, 30, 31}));
  EXPECT_EQ(cycles_of_zone("S1", "Title Screen")[0].file,
            "palette/Cycle - Title Screen Water.bin");
  // Marble Zone's routine writes nothing; Hill Top's lava follows a table
  // of delays; a version or section the table does not know has none.
  EXPECT_TRUE(cycles_of_zone("S1", "Marble Zone Act 1").empty());
  EXPECT_TRUE(cycles_of_zone("S2", "Hill Top Zone Act 1").empty());
  EXPECT_TRUE(cycles_of_zone("S3K", "Green Hill Zone Act 1").empty());
  EXPECT_TRUE(cycles_of_zone("S2", "Green Hill Zone Act 1").empty());
  // Every row is a palette set's line that reads.
  for (const char *v : {"S1", "S2"})
    for (const char *s :
         {"Green Hill Zone Act 2", "Labyrinth Zone Act 3",
          "Scrap Brain Zone Act 2", "Final Zone", "Scrap Brain Zone Act 3",
          "Chemical Plant Zone Act 2", "Death Egg Zone",
          "Aquatic Ruin Zone Act 1", "Mystic Cave Zone Act 2",
          "Wing Fortress Zone", "Sky Chase Zone"})
      for (const colour_cycle &c : cycles_of_zone(v, s))
        EXPECT_FALSE(c.entries.empty()) << s;
  EXPECT_EQ(cycles_of_zone("S2", "Wing Fortress Zone").size(), 3u);
  EXPECT_EQ(cycles_of_zone("S2", "Casino Night Zone Act 2").size(), 10u);
  EXPECT_EQ(cycles_of_zone("S1", "Labyrinth Zone Act 1").size(), 1u);
  // Labyrinth's waterfalls play in the water palette too.
  EXPECT_EQ(cycles_of_zone("S1", "Labyrinth Zone Act 1")[0].palette,
            cycle_palette::both);
  EXPECT_EQ(ghz[0].palette, cycle_palette::dry);
}

TEST(cycle_table, a_timer_the_routine_never_leaves_is_not_taken) {
  zone_cycle ghz = zone_cycles("S1", "Green Hill Zone Act 1")[0];
  machine m;
  m.at(timer_1) = 9; // past its reset of 5
  cycle_timing t;
  EXPECT_FALSE(timing_from_ram(ghz, ram_of(m), 4, t));
  m.at(timer_1) = -1;
  EXPECT_FALSE(timing_from_ram(ghz, ram_of(m), 4, t));
  EXPECT_FALSE(timing_from_ram(ghz, std::string(100, '\0'), 4, t));
  // Scrap Brain's conveyor keeps no frame the rule can take.
  zone_cycle sbz = zone_cycles("S1", "Scrap Brain Zone Act 1")[0];
  EXPECT_FALSE(timing_from_ram(sbz, ram_of(machine()), 3, t));
}
