#pragma once
// Advance widths a PDF font dictionary gives by character code. They win
// over the widths of the font program: the page was laid out with them,
// and a subset program may carry other widths, or none that fit.
//
// A simple font gives "Widths" for the codes from "FirstChar" on, and its
// descriptor "MissingWidth" for the others (0 when absent). A composite
// font's descendant gives "W" (entries "c [w1 w2 ...]" for consecutive
// codes and "cfirst clast w" for a range) and "DW" (the width of every
// other code, 1000 when absent). All are in thousandths of an em.
#include <cstdint>
#include <memory>
#include <vector>

namespace zn {

class TPDF_File;
class TPDFDic;

// The highest two-byte code.
inline constexpr uint32_t kMaxPdfCid = 0xFFFF;
// The width of codes "W" does not list when "DW" is absent.
inline constexpr double kDefaultCidWidth = 1000;

class TPdfCodeWidths {
 public:
  explicit TPdfCodeWidths(double defaultWidth) : default_(defaultWidth) {}
  // Sets the width (em) of codes First..Last; codes above kMaxPdfCid are
  // left out. A later entry replaces an earlier one.
  void Set(uint32_t first, uint32_t last, double width);
  // The width of Code in em.
  double Of(uint32_t code) const;

 private:
  double default_;
  std::vector<float> widths_;  // by code; NaN: the default
};

// The widths of a simple font; null without "FirstChar" and a "Widths"
// array that gives at least one width. Entries past code 255, and from the
// first that is no number on, are left out.
std::unique_ptr<TPdfCodeWidths> ReadSimpleWidths(const TPDF_File& file, const TPDFDic& font);

// The widths of a composite font's descendant; malformed "W" entries end
// the list where they stand, and so do entries past a bound on the codes
// all of them may set. Links to the arrays are followed.
std::unique_ptr<TPdfCodeWidths> ReadCidWidths(const TPDF_File& file, const TPDFDic& descendant);

}  // namespace zn
