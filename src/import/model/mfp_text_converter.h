#pragma once
// Text runs of the intermediate vector model become text objects. Their
// fonts need a document: TImportFonts stands in for the one the bundle will
// be pasted into, a document server whose local font server takes the faces
// the texts name. The bundle's resource list carries those fonts over, and
// pasting maps the entries onto the target document's own.
#include <cstdint>
#include <string>

#include "document/doc_resource_list.h"
#include "import/model/mfp_text.h"
#include "text/local_font_server.h"
#include "text/object/text_box.h"

namespace zn {

class TImportFonts {
 public:
  // Without a process font server there are no fonts, and no text.
  TImportFonts();
  ~TImportFonts();
  TImportFonts(const TImportFonts&) = delete;
  TImportFonts& operator=(const TImportFonts&) = delete;

  // The entry of FaceName (or of the face the font catalogue gives for
  // it); -1 without fonts.
  int32_t AddFontEntry(const std::string& faceName);
  // Null without fonts.
  IZnFontList* GetFontList() const { return fonts_; }
  TDocServer* GetDocServer() const { return docServer_.get(); }

 private:
  TRef<TDocServer> docServer_ = MakeRef<TDocServer>();
  TLocalFontServer* fonts_ = nullptr;
};

// The text object of one run: its base line starts at the run's origin at
// the font's escapement, placed by Placement, in the run's font, size,
// letter orientation and colour; the font
// entry is recorded in Resources (attached to Fonts' document server).
// Null for a null item or when there is no font.
TRef<TznTextBox> ConvertTextChunk(const TmfpTextChunk* item, const TAffineMatrix& placement, TImportFonts& fonts,
                                  TDocResourceList& resources);

}  // namespace zn
