#pragma once
// The block-table file of a split project: a run of DataRef sections, one
// per quick save that stored new blocks, each the opening tag, an int32
// count (above 0), that many 36-byte block records and the closing tag.
// Later sections override earlier ones for the same block number.
//
// A save interrupted while appending leaves a cut section at the end, and
// the next save appends after it. The reader therefore takes a section only
// when it is whole (its closing tag stands where the count says) and, after
// a broken one, goes on at the next opening tag, so no later section is lost
// and no half-written record is trusted.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/stream/data_store.h"

namespace zn {

// Appends one section with the records of Blocks to Stream; nothing (true)
// for no blocks. False when a write fell short.
bool WriteBlockTableSection(TDataStream& stream, const std::vector<TDataBlockRef*>& blocks);

struct TBlockTableScan {
  // Every record of the whole sections, the later one per block number.
  std::map<int32_t, TDataBlockRec> Blocks;
  int32_t Sections = 0;        // whole sections taken
  int32_t DamagedStretches = 0;  // stretches of bytes that formed no whole section
};

TBlockTableScan ScanBlockTable(const uint8_t* data, size_t size);

}  // namespace zn
