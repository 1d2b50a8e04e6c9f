#pragma once
// The decoders of PDF stream filters, chosen by the filter names of a
// stream dictionary. Kinds 5 to 10 have no decoder here: they end a filter
// chain, and the image reader hands the still-compressed data of the last
// four to the image loader.
//
// Every decoder appends to its output and refuses (EPdfError) to let the
// output grow beyond the limit it is given, so that a small damaged or
// hostile stream cannot inflate without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zn {

enum : uint8_t {
  kPdfFilterRaw = 0,
  kPdfFilterAsciiHex = 1,
  kPdfFilterAscii85 = 2,
  kPdfFilterLZW = 3,
  kPdfFilterFlate = 4,
  kPdfFilterRunLength = 5,
  kPdfFilterCCITT = 6,
  kPdfFilterJBIG2 = 7,
  kPdfFilterDCT = 8,
  kPdfFilterJPX = 9,
  kPdfFilterCrypt = 10,
};

// The kind of a filter name (exact, case-sensitive); 0 for any other name.
uint8_t FilterKindOfName(std::string_view name);

class TPDFFilter {
 public:
  virtual ~TPDFFilter() = default;
  virtual uint8_t GetKind() const = 0;
  // Appends the decoding of Source to Dest and answers the number of bytes
  // written. Throws EPdfError for invalid data or when Dest would grow
  // beyond Limit bytes.
  virtual size_t Decode(std::string_view source, std::string& dest, size_t limit) const = 0;
};

// The decoder of kinds 0 to 4, null for the others.
std::unique_ptr<TPDFFilter> CreateFilter(uint8_t kind);

}  // namespace zn
