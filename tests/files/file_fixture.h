// Temporary folders and files for the palette file tests, on any system.
#ifndef TESTS_FILES_FILE_FIXTURE_H
#define TESTS_FILES_FILE_FIXTURE_H

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// A private temporary folder for one test, in the system's folder for
// them (/tmp on Linux).
struct temp_folder {
  std::string path;
  temp_folder() {
    namespace fs = std::filesystem;
    static std::random_device seed;
    static std::mt19937 random(seed());
    fs::path base = fs::temp_directory_path();
    for (;;) {
      fs::path made = base / ("level-editor-test." + std::to_string(random()));
      if (fs::create_directory(made)) {
        path = made.u8string();
        break;
      }
    }
  }
  ~temp_folder() { std::filesystem::remove_all(std::filesystem::u8path(path)); }
  std::string file(const std::string &name) const { return path + "/" + name; }
};

// n bytes that differ from their neighbours, starting at seed.
inline std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; i++)
    bytes[i] = static_cast<uint8_t>(seed + 3 * i);
  return bytes;
}

// Makes or replaces a file holding exactly these bytes.
inline void write_bytes(const std::string &path,
                        const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The whole contents of a file.
inline std::vector<uint8_t> read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same as text, and a file made of a text's bytes.
inline std::string file_text(const std::string &path) {
  std::vector<uint8_t> b = read_bytes(path);
  return std::string(b.begin(), b.end());
}
inline void write_text(const std::string &path, const std::string &text) {
  write_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A pipe: its read end in ends[0], its write end in ends[1]; 0 on success.
inline int make_pipe(int ends[2]) {
#if defined(_WIN32)
  return _pipe(ends, 65536, _O_BINARY);
#else
  return pipe(ends);
#endif
}

// Paths in dir that name something other than a regular file, which a read
// must refuse without blocking: a FIFO without a writer and an endless
// device; on Windows the NUL device.
inline std::vector<std::string> device_paths(const temp_folder &dir) {
#if defined(_WIN32)
  (void)dir;
  return {"NUL"};
#else
  std::string fifo = dir.file("fifo");
  if (mkfifo(fifo.c_str(), 0600) != 0)
    return {};
  return {fifo, "/dev/zero"};
#endif
}

#endif
