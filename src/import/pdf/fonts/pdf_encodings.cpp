/*
 * Maps PDF encoding names to table numbers and hands out copies of those tables, which a caller
 * can then change entry by entry.
 */
#include "import/pdf/fonts/pdf_encodings.h"

#include <algorithm>

#include "import/fontprog/font_name_tables.h"

namespace zn {

uint8_t EncodingOfName(std::string_view name) {
  // The order must match kStandardEncoding to kMacExpertEncoding, since the position found is the
  // result: "MacRomanEncoding" gives 1.
  static constexpr std::string_view kNames[] = {"StandardEncoding", "MacRomanEncoding", "WinAnsiEncoding",
                                                "PDFDocEncoding", "MacExpertEncoding"};
  const auto* it = std::find(std::begin(kNames), std::end(kNames), name);
  return it == std::end(kNames) ? static_cast<uint8_t>(kWinAnsiEncoding) : static_cast<uint8_t>(it - std::begin(kNames));
}

TPdfEncodingTable FillEncoding(uint8_t code) {
  if (code >= kPdfEncodingCount) code = kWinAnsiEncoding;
  TPdfEncodingTable table;
  std::copy(std::begin(kPdfEncodings[code]), std::end(kPdfEncodings[code]), table.begin());
  return table;
}

}  // namespace zn
