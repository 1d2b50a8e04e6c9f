#pragma once
// The frames SANE sends for one page put together into 8-bit rows: colour in
// one frame or in three of one channel each, grey, 16-bit samples cut to
// their high byte, and line art (a set bit is black) turned into grey.
#include <sane/sane.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scanner/sane_scanner.h"

namespace zn {

// One frame's bytes as SANE sends them, with the parameters it reported.
struct TScanFrame {
  SANE_Parameters Params{};
  std::vector<uint8_t> Bytes;
};

// True when the rows of a frame with these parameters hold every sample they
// claim, in a depth that can be read (1, 8 or 16 bits).
bool ScanFrameReadable(const SANE_Parameters& params);

// False with Error set when the frames are empty, disagree in size, hold no
// whole row, or make more than MaxPixels pixels; Page is untouched then.
bool AssembleScannedPage(const std::vector<TScanFrame>& frames, int64_t maxPixels, TScannedPage& page,
                         std::string& error);

}  // namespace zn
