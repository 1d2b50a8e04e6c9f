#pragma once
// The record a second start of the program hands to the running instance:
// its first command-line argument, so that the running instance can open
// that document. On the wire (little-endian):
//
//   uint32  tag      always 1
//   uint32  length   payload bytes, the terminating zero included (1..limit)
//   bytes   payload  the argument's bytes, then one zero byte
//
// Without an argument the payload is the single zero byte. A receiver takes
// exactly one record per connection and trusts nothing: the tag, the length
// bound, the terminating zero and the absence of other zero bytes are all
// checked before the text is used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

inline constexpr uint32_t kHandOffTag = 1;
inline constexpr size_t kHandOffHeaderSize = 8;
// A path longer than the host's limit (4096 bytes with its zero) names no
// file, so no longer payload is ever accepted.
inline constexpr uint32_t kMaxHandOffPayload = 4096;

// The bytes of the record for Argument; none when the argument holds a zero
// byte or is too long to be a path.
std::optional<std::vector<uint8_t>> EncodeHandOff(std::string_view argument);

enum class THandOffParse : uint8_t {
  hpIncomplete,  // more bytes may still complete the record
  hpComplete,    // Text holds the argument
  hpInvalid,     // Error says why; the connection should be dropped
};

struct THandOffResult {
  THandOffParse Status = THandOffParse::hpIncomplete;
  std::string Text;   // the argument, without its terminating zero
  std::string Error;  // why the bytes are no hand-off record
};

// Reads the bytes received so far. A header that is already wrong, or bytes
// beyond the one record, make the result invalid at once.
THandOffResult ParseHandOff(const uint8_t* data, size_t size);

}  // namespace zn
