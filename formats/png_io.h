// libpng reading from and writing to memory: the one helper of every PNG
// codec (the palette swatch here, the art and the drawings above).
#ifndef FORMATS_PNG_IO_H
#define FORMATS_PNG_IO_H

#include "io/file_io.h"

#include <cstring>
#include <png.h>
#include <string>

namespace png_memory {

// Where libpng reads from and writes to, and why it stopped.
struct png_io {
  const std::string *in = nullptr;
  size_t at = 0;
  bool ran_out = false;
  std::string *out = nullptr;
  const part_sink *sink = nullptr; // where the bytes go instead of out
  char message[200] = "";
};

inline void read_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *io = static_cast<png_io *>(png_get_io_ptr(png));
  if (io->at + length > io->in->size()) {
    io->ran_out = true;
    png_error(png, "truncated");
  }
  std::memcpy(data, io->in->data() + io->at, length);
  io->at += length;
}

inline void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *io = static_cast<png_io *>(png_get_io_ptr(png));
  if (!io->sink)
    io->out->append(reinterpret_cast<const char *>(data), length);
  else if (!(*io->sink)(data, length))
    png_error(png, "the bytes could not be written");
}

inline void flush_nothing(png_structp) {}

inline void on_error(png_structp png, png_const_charp message) {
  auto *io = static_cast<png_io *>(png_get_error_ptr(png));
  std::strncpy(io->message, message, sizeof io->message - 1);
  png_longjmp(png, 1);
}

inline void on_warning(png_structp, png_const_charp) {}

// A libpng reader of bytes in memory; its structures are freed with it.
// The caller still sets the jump (setjmp) for libpng's errors.
struct png_reading {
  png_io io;
  png_structp png = nullptr;
  png_infop info = nullptr;

  explicit png_reading(const std::string &bytes) {
    io.in = &bytes;
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, on_error,
                                 on_warning);
    info = png ? png_create_info_struct(png) : nullptr;
    if (png)
      png_set_read_fn(png, &io, read_bytes);
#ifdef LEVEL_EDITOR_FUZZING
    // A fuzzer's mutations reach the decoding past the chunks' checksums.
    if (png)
      png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
  }
  ~png_reading() {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  png_reading(const png_reading &) = delete;
  png_reading &operator=(const png_reading &) = delete;

  // False when libpng could not start (no memory).
  bool ready() const {
    return info != nullptr;
  }
  // Why libpng stopped, once it has jumped back.
  std::string failure() const {
    return io.ran_out ? "the PNG is truncated"
                      : std::string("the PNG is damaged (") + io.message + ")";
  }
};

// A libpng writer into a string, or to a sink as the bytes are made; its
// structures are freed with it. The caller still sets the jump (setjmp)
// for libpng's errors.
struct png_writing {
  png_io io;
  png_structp png = nullptr;
  png_infop info = nullptr;

  explicit png_writing(std::string &out) {
    io.out = &out;
    start();
  }
  explicit png_writing(const part_sink &sink) {
    io.sink = &sink;
    start();
  }
  ~png_writing() { png_destroy_write_struct(&png, info ? &info : nullptr); }
  png_writing(const png_writing &) = delete;
  png_writing &operator=(const png_writing &) = delete;

  // False when libpng could not start (no memory).
  bool ready() const { return info != nullptr; }
  // Why libpng stopped, once it has jumped back.
  std::string failure() const { return std::string("PNG: ") + io.message; }

private:
  void start() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, on_error,
                                  on_warning);
    info = png ? png_create_info_struct(png) : nullptr;
    if (png)
      png_set_write_fn(png, &io, write_bytes, flush_nothing);
  }
};

} // namespace png_memory

#endif
