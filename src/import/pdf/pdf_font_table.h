#pragma once
// The fonts a page names in its resources, in the order of its "Font"
// dictionary: "Tf" refers to a font by its position here. Glyph outlines
// are not read from the file: text takes its outlines from a font source
// handed to the page loader.
#include <cstdint>
#include <string>
#include <vector>

#include "import/pdf/pdf_file.h"

namespace zn {

class TPDFFontTable {
 public:
  // The names of the "Font" dictionary of Resources (resolved when a link).
  void LoadPageFonts(const TPDF_File& file, const TPDFAtom* resources);
  // The position of the resource name, -1 when absent.
  int32_t IndexOf(const std::string& name) const;
  const std::vector<std::string>& Names() const { return names_; }
  void Clear() { names_.clear(); }

 private:
  std::vector<std::string> names_;
};

}  // namespace zn
