/*
 * Turns raw SANE frames into one page of 8-bit grey or RGB rows. ScanFrameReadable checks each
 * frame's parameters first, and the later arithmetic depends on that: it rules out a zero row
 * length and rows too short for their samples. The first frame then fixes the width and height,
 * the others have to fit it, and Sample reduces each value to 8 bits. The page is built in a local
 * result and moved out only at the end.
 */
#include "platform/scanner/scan_frames.h"

#include <cstring>

namespace zn {
namespace {

// Sample X of Channel (of Channels) in a row, as 8 bits.
uint8_t Sample(const uint8_t* row, int32_t depth, int32_t channels, int32_t x, int32_t channel) {
  // Counts samples, not bytes: x 2, channel 1 of 3 gives 2 * 3 + 1 = 7.
  const size_t i = size_t(x) * size_t(channels) + size_t(channel);
  switch (depth) {
    // The leftmost pixel is the highest bit: sample 10 is in byte 1, shifted down by 7 - 2 = 5.
    case 1: return (row[i >> 3] >> (7 - (i & 7))) & 1 ? 0 : 255;  // a set bit is black
    case 16: {
      // Copied rather than read through a pointer, as the row need not be aligned for 16-bit
      // access. 0x1234 becomes 0x12.
      uint16_t v;
      std::memcpy(&v, row + 2 * i, 2);  // the host's byte order
      return static_cast<uint8_t>(v >> 8);
    }
    default: return row[i];
  }
}

int32_t ChannelsOf(const SANE_Parameters& p) { return p.format == SANE_FRAME_RGB ? 3 : 1; }

}  // namespace

bool ScanFrameReadable(const SANE_Parameters& p) {
  if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16)) return false;
  // Rounded up to whole bytes: 10 line-art pixels need (10 + 7) / 8 = 2 bytes. Longer rows are
  // accepted as padded. The 64-bit product cannot overflow.
  const int64_t bits = int64_t(p.pixels_per_line) * ChannelsOf(p) * p.depth;
  return (bits + 7) / 8 <= p.bytes_per_line;
}

bool AssembleScannedPage(const std::vector<TScanFrame>& frames, int64_t maxPixels, TScannedPage& page,
                         std::string& error) {
  if (frames.empty()) {
    error = "The scanner sent no picture";
    return false;
  }
  for (const TScanFrame& frame : frames)
    if (!ScanFrameReadable(frame.Params)) {
      error = "The scanner sends a picture format that cannot be read";
      return false;
    }
  const SANE_Parameters& first = frames.front().Params;
  const int32_t width = first.pixels_per_line;
  // The height comes from the bytes received, not from the reported line count, and a partial last
  // row is dropped: 1050 bytes at 100 a row make 10 rows.
  const int64_t height = int64_t(frames.front().Bytes.size() / size_t(first.bytes_per_line));
  if (height <= 0 || int64_t(width) * height > maxPixels) {
    error = height <= 0 ? "The scanner sent no picture" : "The scanned page is too large";
    return false;
  }
  TScannedPage result;
  result.Width = width;
  result.Height = static_cast<int32_t>(height);
  result.Kind = first.format == SANE_FRAME_RGB || frames.size() == 3 ? TScannedPage::RGB24 : TScannedPage::Grey8;
  const int32_t outChannels = result.Kind == TScannedPage::RGB24 ? 3 : 1;
  result.Pixels.assign(size_t(width) * size_t(height) * size_t(outChannels), 0);
  for (const TScanFrame& frame : frames) {
    const SANE_Parameters& p = frame.Params;
    // Each frame has its own row length, so rows are compared and not bytes. Rows beyond the first
    // frame's height are ignored.
    if (p.pixels_per_line != width || frame.Bytes.size() / size_t(p.bytes_per_line) < size_t(height)) {
      error = "The scanner sent channels of different sizes";
      return false;
    }
    const int32_t inChannels = ChannelsOf(p);
    // A colour frame cannot go into a grey page (one grey frame followed by
    // a colour frame, for example).
    if (inChannels > outChannels) {
      error = "The scanner sends a picture format that cannot be read";
      return false;
    }
    // A separate channel frame fills its own channel only.
    const int32_t target = p.format == SANE_FRAME_GREEN ? 1 : p.format == SANE_FRAME_BLUE ? 2 : 0;
    for (int64_t y = 0; y < height; ++y) {
      const uint8_t* row = frame.Bytes.data() + size_t(y) * size_t(p.bytes_per_line);
      uint8_t* out = result.Pixels.data() + size_t(y) * size_t(width) * size_t(outChannels);
      for (int32_t x = 0; x < width; ++x) {
        // Here the frame and the page have the same number of channels, since a colour frame for a
        // grey page was refused above.
        if (inChannels == 3 || outChannels == 1) {
          for (int32_t c = 0; c < inChannels; ++c) out[x * outChannels + c] = Sample(row, p.depth, inChannels, x, c);
        } else {
          // The format picks the channel, so the three frames may come in any order.
          out[x * 3 + target] = Sample(row, p.depth, 1, x, 0);
        }
      }
    }
  }
  page = std::move(result);
  return true;
}

}  // namespace zn
