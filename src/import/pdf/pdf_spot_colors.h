#pragma once
// Named spot colours of a page: "Separation" colour spaces with a CMYK
// alternate, each shown in the colour of its full tint. Content that
// selects such a space ("cs"/"CS") paints in that colour; tints given with
// "sc"/"scn" are not applied.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/pdf/pdf_file.h"

namespace zn {

// The longest calculator (type 4) tint function read.
inline constexpr size_t kMaxTintTransformSize = 1000;

struct TPDFSpotColor {
  float C = 0, M = 0, Y = 0, K = 0;  // at full tint
  std::string Name;                   // the colorant, "#20" read as a blank
  uint32_t Color = 0;                 // ARGB display colour
  int32_t ObjNum = 0;                 // the colour space array's object
};

class TPDFSpotColorTable {
 public:
  // Throws EPdfError for a name already present.
  void Add(const std::string& name, std::unique_ptr<TPDFSpotColor> spot);
  // Case-insensitive; -1 when absent.
  int32_t IndexOf(const std::string& name) const;
  // Null for an invalid index.
  const TPDFSpotColor* Get(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(spots_.size()); }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TPDFSpotColor>>> spots_;
};

class TPDFColorExtractor {
 public:
  explicit TPDFColorExtractor(const TPDF_File& file) : file_(file) {}

  // Every indirect colour space of the page's resources that is a supported
  // separation, under its resource name.
  void ExtractPageSpots(const TPDFAtom* resources, TPDFSpotColorTable& table) const;
  // [/Separation name /DeviceCMYK function-link]: the colorant name and the
  // function's object number.
  bool ReadSeparation(int32_t objNum, std::string& name, int32_t& functionObjNum) const;
  // Null when not a supported separation.
  std::unique_ptr<TPDFSpotColor> ExtractSpot(int32_t objNum) const;
  // The four factors of "{dup c mul exch dup m mul exch dup y mul exch k mul }".
  static bool ParseTintTransform(const std::string& text, float& c, float& m, float& y, float& k);

 private:
  const TPDF_File& file_;
};

}  // namespace zn
