// ctest-label: platform_scanner
// Frames a scanner backend sends for one page: a header of six bytes per
// frame (format, last frame, depth, lines, pixels and bytes per line, each
// one byte) and the frames' bytes shared out in order. A page that is put
// together holds exactly the pixels it says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/scanner/scan_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t frameCount = 1 + data[0] % 3;
  size_t at = 1;
  if (size < at + 6 * frameCount) return 0;
  std::vector<zn::TScanFrame> frames(frameCount);
  for (zn::TScanFrame& frame : frames) {
    SANE_Parameters& p = frame.Params;
    p.format = static_cast<SANE_Frame>(data[at] % 5);
    p.last_frame = data[at + 1] & 1;
    p.depth = data[at + 2] % 17;
    p.lines = data[at + 3];
    p.pixels_per_line = data[at + 4];
    p.bytes_per_line = data[at + 5];
    at += 6;
  }
  const size_t share = (size - at) / frameCount;
  for (zn::TScanFrame& frame : frames) {
    frame.Bytes.assign(data + at, data + at + share);
    at += share;
  }
  zn::TScannedPage page;
  std::string error;
  if (!zn::AssembleScannedPage(frames, 1 << 20, page, error)) return 0;
  const size_t channels = page.Kind == zn::TScannedPage::RGB24 ? 3 : 1;
  ZN_FUZZ_CHECK(page.Width > 0 && page.Height > 0);
  ZN_FUZZ_CHECK(page.Pixels.size() == size_t(page.Width) * size_t(page.Height) * channels);
  return 0;
}
