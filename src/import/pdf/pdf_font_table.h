#pragma once
// The fonts a page names in its resources, in the order of its "Font"
// dictionary: "Tf" refers to a font by its position here. The page loader
// makes a glyph source of each (fonts/pdf_font_extractor.h), or an
// installed stand-in when the font program is not embedded or unreadable.
#include <cstdint>
#include <string>
#include <vector>

#include "import/pdf/pdf_file.h"

namespace zn {

struct TPDFFontEntry {
  std::string Name;      // the resource name
  std::string BaseFont;  // "BaseFont" of the font dictionary, empty when unknown
  std::string Subtype;   // "Type1", "TrueType", "Type0" ...
  int32_t ObjNum = 0;    // the font dictionary's object, 0 when written in place
};

// The positions [First, End) of the fonts one resource dictionary names.
struct TPDFFontRange {
  int32_t First = 0;
  int32_t End = 0;
};

class TPDFFontTable {
 public:
  // The entries of the "Font" dictionary of Resources (resolved when a
  // link); a font dictionary that cannot be read leaves its names empty.
  void LoadPageFonts(const TPDF_File& file, const TPDFAtom* resources) {
    Clear();
    AppendFonts(file, resources);
  }
  // The fonts of a form's own resources after those already read: their
  // names may repeat the page's and mean other fonts.
  TPDFFontRange AppendFonts(const TPDF_File& file, const TPDFAtom* resources);
  // The position of the resource name, -1 when absent.
  int32_t IndexOf(const std::string& name) const { return IndexOf(name, {0, Count()}); }
  int32_t IndexOf(const std::string& name, TPDFFontRange range) const;
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const std::vector<TPDFFontEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<TPDFFontEntry> entries_;
};

}  // namespace zn
