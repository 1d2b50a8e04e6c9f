#pragma once
// The fill-data block: a self-contained record of one fill reference and
// the resource it names, so that a fill can travel from one document (or
// process) to another. Written with the data stream's primitives:
//
//   "~BeginFillData"  AnsiString
//   fill kind 0..8    int32
//   kind data         0: int32 0; 1: int32 RGB value; 2: the 28-byte colour
//                     record and its name (wide string); 3: the gradient's
//                     stream form; 4: int32 texture resource id and the
//                     file name without folder (AnsiString)
//   0                 int32
//   "~EndFillData"    AnsiString
//
// Colours, gradients and textures are taken from, and on reading activated
// in, the current document through the global servers 100, 130 and 120.
#include <cstdint>

namespace zn {

class TDataStream;

inline constexpr char kBeginFillDataTag[] = "~BeginFillData";
inline constexpr char kEndFillDataTag[] = "~EndFillData";

// False for logos, masks, inherited fills and system colours, and when the
// resource cannot be found; the stream then holds an incomplete block, so
// callers write into a stream of their own and discard it on failure.
bool WriteFillData(int32_t ref, TDataStream& stream);
// False, never throwing, for a block that is malformed, cut short, holds
// numbers that are not finite, or whose resource cannot be taken into the
// current document; Ref starts as -1 and
// keeps what was set. What was activated before a failure stays.
bool ReadFillData(TDataStream& stream, int32_t& ref);

}  // namespace zn
