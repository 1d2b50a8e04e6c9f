/*
 * Turns the width entries of a PDF font dictionary into TPdfCodeWidths, a table by character code
 * with a default for the gaps. One reader serves simple fonts and one the descendants of composite
 * fonts; both scale to em and store through Set. Only ReadSimpleWidths can return null, which
 * makes the font use the widths of its program.
 */
#include "import/pdf/fonts/pdf_font_widths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "import/pdf/pdf_file.h"

namespace zn {
namespace {

constexpr double kWidthUnit = 0.001;
// The most codes all entries of one "W" may set together: a few times every
// two-byte code, so a list of ranges that each span them all stays cheap.
constexpr int64_t kMaxWidthCodes = int64_t{16} << 16;
// Simple fonts use one-byte codes.
constexpr uint32_t kMaxSimpleCode = 255;

// A code of a "W" entry: a whole number 0..kMaxPdfCid.
bool CharCodeOf(const TPDFAtom* atom, uint32_t& code) {
  const auto* number = PdfAs<TPDFNumber>(atom);
  int64_t value = 0;
  if (!number || !number->AsInt64(value) || value < 0 || value > kMaxPdfCid) return false;
  code = static_cast<uint32_t>(value);
  return true;
}

bool WidthOf(const TPDFAtom* atom, double& width) {
  const auto* number = PdfAs<TPDFNumber>(atom);
  return number && number->AsDouble(width) && std::isfinite(width);
}

}  // namespace

void TPdfCodeWidths::Set(uint32_t first, uint32_t last, double width) {
  // Drops reversed ranges too, and ensures that the fill below starts inside the table.
  if (first > kMaxPdfCid || last < first) return;
  last = std::min(last, kMaxPdfCid);
  // The table grows only to the highest code set, with new slots unset: Set(65, 66, 0.5) on an
  // empty table makes 67 entries, of which 0 to 64 stay NaN.
  if (widths_.size() <= last) widths_.resize(size_t{last} + 1, std::numeric_limits<float>::quiet_NaN());
  std::fill(widths_.begin() + first, widths_.begin() + last + 1, static_cast<float>(width));
}

double TPdfCodeWidths::Of(uint32_t code) const {
  const float width = code < widths_.size() ? widths_[code] : std::numeric_limits<float>::quiet_NaN();
  // NaN marks an unset code because 0 is a valid width.
  return std::isnan(width) ? default_ : width;
}

std::unique_ptr<TPdfCodeWidths> ReadSimpleWidths(const TPDF_File& file, const TPDFDic& font) {
  TPDFAtomPtr ownedList;
  const auto* list = PdfAs<TPDFArray>(file.GetLinkedObject(font, "Widths", ownedList));
  if (!list) return nullptr;
  double missing = 0;
  TPDFAtomPtr ownedDescriptor, ownedMissing;
  if (const TPDFDic* descriptor = file.GetLinkedDictionary(font, "FontDescriptor", ownedDescriptor))
    WidthOf(file.GetLinkedObject(*descriptor, "MissingWidth", ownedMissing), missing);
  auto widths = std::make_unique<TPdfCodeWidths>(missing * kWidthUnit);
  uint32_t first = 0;
  TPDFAtomPtr ownedFirst;
  if (!CharCodeOf(file.GetLinkedObject(font, "FirstChar", ownedFirst), first)) return nullptr;
  const auto count = static_cast<uint32_t>(list->Count());
  uint32_t code = first;
  // With "FirstChar" 32 and three widths this sets codes 32 to 34. A "FirstChar" above 255 sets
  // nothing, and the result is null.
  for (; code <= kMaxSimpleCode && code - first < count; ++code) {
    double width = 0;
    if (!WidthOf(list->Get(static_cast<int32_t>(code - first)), width)) break;
    widths->Set(code, code, width * kWidthUnit);
  }
  // Without one width read, the program's own serve better than the default.
  return code > first ? std::move(widths) : nullptr;
}

std::unique_ptr<TPdfCodeWidths> ReadCidWidths(const TPDF_File& file, const TPDFDic& descendant) {
  double defaultWidth = kDefaultCidWidth;
  TPDFAtomPtr ownedDefault;
  WidthOf(file.GetLinkedObject(descendant, "DW", ownedDefault), defaultWidth);
  auto widths = std::make_unique<TPdfCodeWidths>(defaultWidth * kWidthUnit);
  TPDFAtomPtr ownedList;
  const auto* list = PdfAs<TPDFArray>(file.GetLinkedObject(descendant, "W", ownedList));
  // Counts codes, not entries: sixteen ranges of 0 to 65535 use it up, and a seventeenth is not
  // read. It is checked only between entries, so the entry that exhausts it is still finished.
  int64_t budget = kMaxWidthCodes;
  for (int32_t i = 0; list && i + 1 < list->Count() && budget > 0;) {
    uint32_t first = 0;
    if (!CharCodeOf(list->Get(i), first)) break;
    TPDFAtomPtr ownedRun;
    const TPDFAtom* next = list->Get(i + 1);
    if (const auto* link = PdfAs<TPDFLink>(next)) {
      ownedRun = file.GetObject(link->ObjNum);
      next = ownedRun.get();
    }
    if (const auto* run = PdfAs<TPDFArray>(next)) {
      // "c [w1 w2 ...]": widths of consecutive codes from c.
      for (int32_t k = 0; k < run->Count() && first + static_cast<uint32_t>(k) <= kMaxPdfCid; ++k, --budget) {
        double width = 0;
        // A break would leave only the inner loop and go on with the next entry.
        if (!WidthOf(run->Get(k), width)) return widths;
        widths->Set(first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k), width * kWidthUnit);
      }
      i += 2;
      continue;
    }
    // "cfirst clast w": one width for the range.
    uint32_t last = 0;
    double width = 0;
    if (i + 2 >= list->Count() || !CharCodeOf(next, last) || !WidthOf(list->Get(i + 2), width)) break;
    widths->Set(first, last, width * kWidthUnit);
    // A reversed range sets nothing but still costs 1, and reading continues after it.
    budget -= last >= first ? int64_t{last} - first + 1 : 1;
    i += 3;
  }
  return widths;
}

}  // namespace zn
