#pragma once
// Checksums of stored bytes: a table-driven CRC-32 over the reflected
// polynomial constant 0xBA0DC66B (not the common 0xEDB88320) and the 32-bit
// FNV-1a hash.
//
// The CRC comes in two forms that both appear in files:
// - running form: start 0, no final complement (CRC blocks of TDataStream,
//   object checksums): CrcInit, CrcUpdate, CrcAddInteger, CrcUpdateBuffer;
// - one-shot form: start 0xFFFFFFFF and final complement (document data
//   blocks): CrcOfBuffer.
//
// The tables are compile-time constants, so painter threads may checksum
// concurrently without any first-use race.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zn {

inline constexpr uint32_t kCrcPolynomial = 0xBA0DC66B;

using TCrcTable = std::array<uint32_t, 256>;

// Entry i is i run through eight least-significant-bit-first shift steps of
// the polynomial.
constexpr TCrcTable MakeCrcTable() {
  TCrcTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kCrcPolynomial : c >> 1;
    table[i] = c;
  }
  return table;
}

inline constexpr TCrcTable kCrcTable = MakeCrcTable();

// Start updated with Count bytes of Buffer: for each byte b,
// c := table[(c xor b) and 0xFF] xor (c shr 8).
uint32_t CrcUpdateBuffer(uint32_t start, const void* buffer, size_t count);

// One-shot form: start 0xFFFFFFFF, update, complement. 0 for no bytes.
inline uint32_t CrcOfBuffer(const void* buffer, size_t count) {
  return ~CrcUpdateBuffer(0xFFFFFFFF, buffer, count);
}

inline void CrcInit(uint32_t& crc) { crc = 0; }

inline void CrcUpdate(const void* buffer, size_t count, uint32_t& crc) {
  crc = CrcUpdateBuffer(crc, buffer, count);
}

// Adds the four bytes of Value, low byte first.
void CrcAddInteger(int32_t value, uint32_t& crc);

// ---- FNV-1a, 32 bits -------------------------------------------------------

inline constexpr uint32_t kFnvOffsetBasis = 0x811C9DC5;
inline constexpr uint32_t kFnvPrime = 16777619;

// A hash kept inside a record of its own, as the first field.
struct TFnvHash {
  uint32_t Hash = kFnvOffsetBasis;
};

inline void FnvStart(uint32_t& hash) { hash = kFnvOffsetBasis; }

inline void FnvAddByte(uint32_t& hash, uint8_t b) { hash = (hash ^ b) * kFnvPrime; }

// The four bytes of Value, low byte first.
void FnvAddInteger(uint32_t& hash, int32_t value);

void FnvAddBuffer(uint32_t& hash, const void* buffer, size_t count);

inline void FnvAddBytes(TFnvHash& record, const void* buffer, size_t count) {
  FnvAddBuffer(record.Hash, buffer, count);
}

}  // namespace zn
