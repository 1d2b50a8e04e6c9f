#pragma once
// Byte streams that persistent data is written to and read from, and the
// little-endian reads and writes of single numbers on them.
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/read_error.h"

namespace zn {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;

  // Up to Count bytes; the number actually read or written.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // The new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t GetSize() = 0;

  int64_t GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  // Bytes between the position and the end.
  int64_t Remaining() { return GetSize() - GetPosition(); }

  // Exactly Count bytes, or EReadError "Stream read error" /
  // EWriteError "Stream write error".
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
};

// A stream over a growing block of memory.
class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  // Positions are kept inside 0..size.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Cuts the stream or pads it with zeros; the position stays inside.
  void SetSize(int64_t size);
  void Clear() { SetSize(0); }

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};

// The unsigned integer that carries the bits of a number of type T.
template <class T>
using TLittleEndianBits = std::make_unsigned_t<std::conditional_t<
    std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;

// One integer or floating-point number as its little-endian bytes.
template <class T>
void WriteLE(TStream& stream, T value) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using U = TLittleEndianBits<T>;
  const U bits = std::bit_cast<U>(value);
  uint8_t bytes[sizeof(U)];
  for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  stream.WriteBuffer(bytes, sizeof(U));
}

template <class T>
T ReadLE(TStream& stream) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using U = TLittleEndianBits<T>;
  uint8_t bytes[sizeof(U)];
  stream.ReadBuffer(bytes, sizeof(U));
  U bits = 0;
  for (size_t i = 0; i < sizeof(U); ++i) bits = static_cast<U>(bits | static_cast<U>(bytes[i]) << (8 * i));
  return std::bit_cast<T>(bits);
}

}  // namespace zn
