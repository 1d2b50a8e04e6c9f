/*
 * Encodes and parses the record as bytes. The parser keeps no state: it takes everything received
 * so far and can be called again with a longer buffer until it answers complete or invalid.
 */
#include "platform/hand_off_record.h"

#include <cstring>

namespace zn {
namespace {

void PutUInt32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t GetUInt32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

THandOffResult Invalid(std::string error) {
  THandOffResult result;
  result.Status = THandOffParse::hpInvalid;
  result.Error = std::move(error);
  return result;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeHandOff(std::string_view argument) {
  if (argument.find('\0') != std::string_view::npos) return std::nullopt;
  // The added 1 is the closing zero, so the longest accepted argument has 4095 bytes.
  if (argument.size() + 1 > kMaxHandOffPayload) return std::nullopt;
  const auto length = static_cast<uint32_t>(argument.size() + 1);
  std::vector<uint8_t> bytes;
  bytes.reserve(kHandOffHeaderSize + length);
  PutUInt32(bytes, kHandOffTag);
  PutUInt32(bytes, length);
  bytes.insert(bytes.end(), argument.begin(), argument.end());
  bytes.push_back(0);
  return bytes;
}

THandOffResult ParseHandOff(const uint8_t* data, size_t size) {
  // The tag is judged from four bytes on, so a wrong one is refused without waiting for the
  // length.
  if (size >= 4 && GetUInt32(data) != kHandOffTag) return Invalid("Unknown hand-off tag");
  if (size < kHandOffHeaderSize) return {};
  const uint32_t length = GetUInt32(data + 4);
  // Bounds the length before it is used; a nonzero length also keeps payload[length - 1] inside
  // the payload.
  if (length == 0 || length > kMaxHandOffPayload) return Invalid("Hand-off length out of range");
  const size_t total = kHandOffHeaderSize + length;
  if (size > total) return Invalid("Bytes after the hand-off record");
  if (size < total) return {};
  const uint8_t* payload = data + kHandOffHeaderSize;
  if (payload[length - 1] != 0) return Invalid("Hand-off text not terminated");
  // For an empty argument length is 1, so no bytes are searched.
  if (std::memchr(payload, 0, length - 1) != nullptr) return Invalid("Zero byte inside the hand-off text");
  THandOffResult result;
  result.Status = THandOffParse::hpComplete;
  result.Text.assign(reinterpret_cast<const char*>(payload), length - 1);
  return result;
}

}  // namespace zn
