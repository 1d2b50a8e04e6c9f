/*
 * Feeds hand-built SANE frames to AssembleScannedPage and checks the tightly packed 8-bit page
 * that comes out. The helpers build frames from raw bytes, so each case controls depth, row length
 * and padding directly. One table holds layouts that must convert, the other frames that must be
 * refused without touching the page.
 */
#include "platform/scanner/scan_frames.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// A frame of Width × Height with the given row length; Bytes row after row.
TScanFrame ScanFramesTestFrame(SANE_Frame format, int32_t depth, int32_t width, int32_t bytesPerLine,
                               std::vector<uint8_t> bytes) {
  TScanFrame frame;
  frame.Params.format = format;
  frame.Params.last_frame = SANE_TRUE;
  frame.Params.depth = depth;
  frame.Params.pixels_per_line = width;
  frame.Params.bytes_per_line = bytesPerLine;
  // Only whole rows count: two bytes at four per row give 0 lines, which the "no whole row" case
  // relies on. The check keeps a zero row length from dividing by zero.
  frame.Params.lines = bytesPerLine > 0 ? int32_t(bytes.size()) / bytesPerLine : 0;
  frame.Bytes = std::move(bytes);
  return frame;
}

// The low byte is filled so that picking the wrong half shows: 1 becomes 0x017F, which must come
// out as 1, not 127.
uint16_t ScanFramesTestSample16(uint8_t high) { return static_cast<uint16_t>(high << 8 | 0x7F); }

std::vector<uint8_t> ScanFramesTestBytes16(std::initializer_list<uint8_t> highs) {
  std::vector<uint8_t> bytes;
  for (uint8_t h : highs) {
    const uint16_t v = ScanFramesTestSample16(h);
    const auto* p = reinterpret_cast<const uint8_t*>(&v);  // the host's byte order, as SANE sends
    bytes.insert(bytes.end(), p, p + 2);
  }
  return bytes;
}

TEST(ScanFrames, EveryLayoutBecomesEightBitRows) {
  struct TCase {
    const char* Name;
    std::vector<TScanFrame> Frames;
    TScannedPage::TKind Kind;
    std::vector<uint8_t> Pixels;
  };
  // In the line art the highest bit is the leftmost pixel: 0b10100000 blackens pixels 0 and 2, and
  // 0b01000000 in the second byte blackens pixel 9. The three passes are interleaved by pixel, so
  // pixel 0 is {1, 3, 5}.
  const TCase cases[] = {
      // Two rows of two grey pixels; the rows carry a padding byte.
      {"grey", {ScanFramesTestFrame(SANE_FRAME_GRAY, 8, 2, 3, {10, 20, 0, 30, 40, 0})}, TScannedPage::Grey8,
       {10, 20, 30, 40}},
      // Line art: a set bit is black; 10 pixels need two bytes a row.
      {"line art", {ScanFramesTestFrame(SANE_FRAME_GRAY, 1, 10, 2, {0b10100000, 0b01000000})}, TScannedPage::Grey8,
       {0, 255, 0, 255, 255, 255, 255, 255, 255, 0}},
      {"16-bit colour", {ScanFramesTestFrame(SANE_FRAME_RGB, 16, 1, 6, ScanFramesTestBytes16({1, 2, 3}))},
       TScannedPage::RGB24, {1, 2, 3}},
      {"three passes",
       {ScanFramesTestFrame(SANE_FRAME_RED, 8, 2, 2, {1, 2}), ScanFramesTestFrame(SANE_FRAME_GREEN, 8, 2, 2, {3, 4}),
        ScanFramesTestFrame(SANE_FRAME_BLUE, 8, 2, 2, {5, 6})},
       TScannedPage::RGB24, {1, 3, 5, 2, 4, 6}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScannedPage page;
    std::string error;
    ASSERT_TRUE(AssembleScannedPage(c.Frames, 1000, page, error)) << error;
    EXPECT_EQ(page.Kind, c.Kind);
    EXPECT_EQ(page.Pixels, c.Pixels);
    // Holds only if row padding is gone, since the grey case sends 6 bytes for 4 pixels.
    EXPECT_EQ(size_t(page.Width) * size_t(page.Height) * (c.Kind == TScannedPage::RGB24 ? 3 : 1), c.Pixels.size());
  }
}

TEST(ScanFrames, FramesThatCannotBeTrustedAreRefused) {
  struct TCase {
    const char* Name;
    std::vector<TScanFrame> Frames;
    int64_t MaxPixels;
  };
  // Most cases break one rule. Four RGB pixels need 12 bytes a row but get 6, and 4 x 4 pixels is
  // one more than the limit of 15. The grey and colour frames are both 2 x 1, so the mix of
  // formats is what gets them refused.
  const TCase cases[] = {
      {"no frame", {}, 1000},
      {"rows shorter than their samples", {ScanFramesTestFrame(SANE_FRAME_RGB, 8, 4, 6, std::vector<uint8_t>(12))}, 1000},
      {"an unreadable depth", {ScanFramesTestFrame(SANE_FRAME_GRAY, 4, 2, 2, std::vector<uint8_t>(4))}, 1000},
      {"no whole row", {ScanFramesTestFrame(SANE_FRAME_GRAY, 8, 4, 4, {1, 2})}, 1000},
      {"channels of different sizes",
       {ScanFramesTestFrame(SANE_FRAME_RED, 8, 2, 2, {1, 2}), ScanFramesTestFrame(SANE_FRAME_GREEN, 8, 3, 3, {3, 4, 5}),
        ScanFramesTestFrame(SANE_FRAME_BLUE, 8, 2, 2, {5, 6})},
       1000},
      {"a colour frame after a grey one",
       {ScanFramesTestFrame(SANE_FRAME_GRAY, 8, 2, 2, {1, 2}), ScanFramesTestFrame(SANE_FRAME_RGB, 8, 2, 6, std::vector<uint8_t>(6))},
       1000},
      {"more pixels than allowed", {ScanFramesTestFrame(SANE_FRAME_GRAY, 8, 4, 4, std::vector<uint8_t>(16))}, 15},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScannedPage page;
    // A marker value that shows whether a refused call wrote to the page.
    page.Width = 7;
    std::string error;
    EXPECT_FALSE(AssembleScannedPage(c.Frames, c.MaxPixels, page, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(page.Width, 7) << "the page is left as it was";
  }
}

}  // namespace
}  // namespace zn
