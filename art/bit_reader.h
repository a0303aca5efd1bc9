// The one reader of the era's compressed streams: bits from the most
// significant bit of each byte (Nemesis, Enigma), whole bytes, and flag
// bits from 16-bit little-endian fields, lowest bit first (Kosinski).
// Reading past the end gives zeros and is remembered; whether a code fits
// is for the decoder to judge.
#ifndef ART_BIT_READER_H
#define ART_BIT_READER_H

#include <cstddef>
#include <cstdint>

class bit_reader {
public:
  bit_reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}

  // The bits not yet taken.
  size_t bits_left() const {
    return size_ * 8 > position_ ? size_ * 8 - position_ : 0;
  }
  // The next n bits (n up to 25), without taking them.
  uint32_t peek(int n) const {
    size_t byte = position_ >> 3;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; k++)
      v = v << 8 | (byte + k < size_ ? data_[byte + k] : 0u);
    int shift = static_cast<int>(position_ & 7);
    return n == 0 ? 0 : (v >> (32 - shift - n)) & ((1u << n) - 1);
  }
  // Takes n bits.
  void skip(int n) {
    if (static_cast<size_t>(n) > bits_left())
      ran_out_ = true;
    position_ += static_cast<size_t>(n);
  }
  // The next n bits, taken.
  uint32_t take(int n) {
    uint32_t v = peek(n);
    skip(n);
    return v;
  }
  // The next whole byte (the bits go on from the byte after it).
  uint8_t byte() {
    size_t at = (position_ + 7) >> 3;
    position_ = (at + 1) * 8;
    if (at >= size_) {
      ran_out_ = true;
      return 0;
    }
    return data_[at];
  }
  // The next flag bit of a 16-bit field read, low byte first, from the
  // bytes; the next field is read as soon as the last bit of one is taken.
  int flag() {
    if (flags_left_ == 0)
      next_field();
    int b = static_cast<int>(field_ & 1);
    field_ >>= 1;
    if (--flags_left_ == 0)
      next_field();
    return b;
  }
  // True once a read went past the end.
  bool ran_out() const { return ran_out_; }

private:
  void next_field() {
    uint32_t low = byte();
    field_ = low | static_cast<uint32_t>(byte()) << 8;
    flags_left_ = 16;
  }

  const uint8_t *data_;
  size_t size_;
  size_t position_ = 0; // in bits
  bool ran_out_ = false;
  uint32_t field_ = 0;
  int flags_left_ = 0;
};

#endif
