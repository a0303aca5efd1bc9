// libpng reading from and writing to memory, for the palette's PNG codecs.
// Internal to palette/.
#ifndef PALETTE_PNG_IO_H
#define PALETTE_PNG_IO_H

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
  io->out->append(reinterpret_cast<const char *>(data), length);
}

inline void flush_nothing(png_structp) {}

inline void on_error(png_structp png, png_const_charp message) {
  auto *io = static_cast<png_io *>(png_get_error_ptr(png));
  std::strncpy(io->message, message, sizeof io->message - 1);
  png_longjmp(png, 1);
}

inline void on_warning(png_structp, png_const_charp) {}

} // namespace png_memory

#endif
