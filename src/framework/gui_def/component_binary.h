#pragma once
// Components in the class library's binary streaming form, the form ".bui"
// tool stores are kept in:
//
//   "TPF0"                      signature
//   component:
//     [F0|flags]                optional prefix: 1 inherited, 2 child
//                               position (an integer value follows), 4 inline
//     short string class name, short string component name
//     properties: short string name, typed value; a 0 byte ends them
//     children: components; a 0 byte ends them
//
// A typed value is one type byte (TValueType) and its data, little-endian:
// integers of 1, 2, 4 or 8 bytes, 80-bit extended, single, double, currency
// (8-byte integer in 1/10000), date (double), short strings (length byte),
// long, UTF-8 and wide strings (32-bit length; wide strings count UTF-16
// units), identifiers, False, True, nil, binary data (32-bit length), sets
// (short strings up to an empty one), lists (values up to a 0 byte) and
// collections (items, each an optional integer order and a property list).
//
// The reader trusts nothing: every length is checked against the bytes
// left, nesting is bounded, names must be identifiers, and floats must be
// finite, so whatever it returns also writes as text and parses back.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/component_text.h"

namespace zn {

enum TValueType : uint8_t {
  vaNull,
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,
  vaString,
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
  vaDouble,
};

inline constexpr std::string_view kBinaryComponentSignature = "TPF0";

// The component of a binary stream (beginning with the signature). Throws
// EReadError naming what is wrong ("Invalid stream format", "Stream read
// error", ...); nothing after the component is read.
TComponentText ParseComponentBinary(std::string_view bytes);

// The binary stream of Component. Throws EWriteError for what the binary
// form cannot hold (a name longer than 255 bytes, a float that is not
// finite, a set element that is no identifier).
std::string FormatComponentBinary(const TComponentText& component);

}  // namespace zn
