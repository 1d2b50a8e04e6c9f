// The PDF stream filters: names to kinds and the four decoders, each with
// its limit on the output.
#include <gtest/gtest.h>

#include "import/pdf/pdf_atoms.h"
#include "import/pdf/pdf_filters.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

std::string Decode(uint8_t kind, const std::string& data, size_t limit = 1 << 20) {
  std::string out;
  CreateFilter(kind)->Decode(data, out, limit);
  return out;
}

// LZW codes of the given widths packed most significant bit first.
std::string PackCodes(const std::vector<std::pair<int, int>>& codes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    bits = bits << width | static_cast<uint32_t>(code);
    count += width;
    while (count >= 8) {
      out += static_cast<char>(bits >> (count - 8));
      count -= 8;
    }
  }
  if (count > 0) out += static_cast<char>(bits << (8 - count));
  return out;
}

TEST(PdfFilters, NamesGiveKinds) {
  EXPECT_EQ(FilterKindOfName("FlateDecode"), kPdfFilterFlate);
  EXPECT_EQ(FilterKindOfName("RunLengthDecode"), kPdfFilterRunLength);
  EXPECT_EQ(FilterKindOfName("Crypt"), kPdfFilterCrypt);
  EXPECT_EQ(FilterKindOfName("flatedecode"), kPdfFilterRaw);
  EXPECT_EQ(FilterKindOfName("CCITTFaxDecode"), kPdfFilterRaw);
  EXPECT_EQ(FilterKindOfName(""), kPdfFilterRaw);
  EXPECT_NE(CreateFilter(kPdfFilterFlate), nullptr);
  EXPECT_EQ(CreateFilter(kPdfFilterRunLength), nullptr);
}

TEST(PdfFilters, AsciiHexAndAscii85) {
  EXPECT_EQ(Decode(kPdfFilterAsciiHex, "48656C6C6F>"), "Hello");
  EXPECT_EQ(Decode(kPdfFilterAsciiHex, "4>"), "\x40");
  EXPECT_EQ(Decode(kPdfFilterAsciiHex, "4 8\n6 5>00"), "He");
  EXPECT_EQ(Decode(kPdfFilterAscii85, "z~>"), std::string(4, '\0'));
  EXPECT_EQ(Decode(kPdfFilterAscii85, "87cURD]i,\"Ebo80~>"), "Hello World!");
  EXPECT_EQ(Decode(kPdfFilterAscii85, "87cUR~>"), "Hell");
  EXPECT_EQ(Decode(kPdfFilterAscii85, "87~>"), "H");
  EXPECT_EQ(Decode(kPdfFilterAscii85, "8~>"), "");
  EXPECT_EQ(Decode(kPdfFilterAscii85, "!!!!!z"), std::string(8, '\0'));
  EXPECT_THROW(Decode(kPdfFilterAscii85, "!!z"), EPdfError);
}

TEST(PdfFilters, LzwWithEarlyChange) {
  // The sample of the format's reference: codes 256 45 258 258 65 259 66 257.
  EXPECT_EQ(Decode(kPdfFilterLZW, "\x80\x0B\x60\x50\x22\x0C\x0C\x85\x01"), "\x2D\x2D\x2D\x2D\x2D\x41\x2D\x2D\x2D\x42");
  // Without a clear code the table fills up and 12-bit codes go on.
  std::vector<std::pair<int, int>> codes = {{'x', 9}};
  int nextFree = 258, width = 9;
  for (int i = 0; i < 5000; ++i) {
    codes.push_back({'x', width});
    if (nextFree < 4096) ++nextFree;
    if ((nextFree == 511 || nextFree == 1023 || nextFree == 2047) && width < 12) ++width;
  }
  codes.push_back({257, width});
  EXPECT_EQ(Decode(kPdfFilterLZW, PackCodes(codes)), std::string(5001, 'x'));
  // A code beyond the next free entry ends the output.
  EXPECT_EQ(Decode(kPdfFilterLZW, PackCodes({{'a', 9}, {300, 9}, {'b', 9}})), "a");
}

TEST(PdfFilters, FlateAndOutputLimits) {
  const std::string text(100000, 'a');
  EXPECT_EQ(Decode(kPdfFilterFlate, Deflate(text)), text);
  EXPECT_THROW(Decode(kPdfFilterFlate, Deflate(text), 1000), EPdfError);
  EXPECT_THROW(Decode(kPdfFilterFlate, "not zlib data"), EPdfError);
  // A cut stream keeps what was decoded.
  const std::string packed = Deflate(text);
  EXPECT_LE(Decode(kPdfFilterFlate, packed.substr(0, packed.size() / 2)).size(), text.size());
  EXPECT_THROW(Decode(kPdfFilterAsciiHex, std::string(100, 'A'), 10), EPdfError);
}

}  // namespace
}  // namespace zn::test
