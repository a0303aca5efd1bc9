// Writes a test-made zone (its project file and the files it names, made
// with the tests' own encoders) into a folder and prints the project
// file's path. Usage: make_zone sonic1|sonic2|plane FOLDER
#include "game/zone_fixture.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
  std::string kind = argc == 3 ? argv[1] : "";
  zone_files z;
  if (kind == "sonic1")
    z = sonic1_zone();
  else if (kind == "sonic2")
    z = sonic2_zone();
  else if (kind == "plane")
    z = plane_zone();
  else {
    std::fprintf(stderr, "usage: make_zone sonic1|sonic2|plane FOLDER\n");
    return 2;
  }
  std::printf("%s\n", write_zone(z, argv[2]).c_str());
  return 0;
}
