#pragma once
// TPDFFontExtractor turns PDF font dictionaries into glyph sources: Type 1
// and CFF programs (bare or as the "CFF " table of an OpenType program) are
// decoded into outlines (TMultiFont_Generic), TrueType programs (also as
// OpenType) are read by the font engine (TMultiFont_embeddedTTF). The
// widths the font dictionary gives ("Widths" of a simple font, "W" and "DW"
// of a composite font's descendant) set its advances.
// A font without an embedded program, or one whose program does not read,
// gives none; the page loader then draws its text with an installed
// stand-in.
#include <memory>
#include <string>
#include <string_view>

#include "import/pdf/fonts/pdf_multi_font.h"
#include "import/pdf/fonts/pdf_unicode_map.h"
#include "import/pdf/pdf_file.h"

namespace zn {

// Font subtypes by their position in the name table; 0 for an unknown name.
enum : uint8_t {
  kFontUnknown = 0,
  kFontType0 = 1,
  kFontType1 = 2,
  kFontType1C = 3,
  kFontMMType1 = 4,
  kFontType3 = 5,
  kFontTrueType = 6,
  kFontCIDType0 = 7,
  kFontCIDType0C = 8,
  kFontCIDType2 = 9,
};
uint8_t FontSubtypeOfName(const std::string& name);

class TPDFFontExtractor {
 public:
  explicit TPDFFontExtractor(const TPDF_File& file) : file_(file) {}

  // The glyph source of font object ObjNum; null when it cannot be built.
  // Errors of the file's syntax throw EPdfError.
  std::unique_ptr<TMultiFont> CreateFont(int32_t objNum) const;
  // The font's "Encoding" as a table of Unicode values; null when absent or
  // an "Identity" encoding. BuiltIn is the embedded program's own encoding
  // (null: none or the standard one): it applies when the font names no
  // encoding, and is what "Differences" change when no "BaseEncoding" is
  // named.
  std::unique_ptr<TPdfEncodingTable> LoadEncoding(const TPDFDic& font,
                                                  const TPdfEncodingTable* builtIn = nullptr) const;
  std::unique_ptr<TUnicodeMap> LoadToUnicode(const TPDFDic& font) const;
  static void ReadDescriptorMetrics(const TPDFDic& descriptor, TPDFFontMetrics& metrics);

 private:
  // A Type 1 or CFF program of the descriptor as a generic font; Composite
  // for the descendant of a "Type0" font, whose glyphs are keyed by CID.
  std::unique_ptr<TGenericFont> LoadDescriptorFont(const TPDFDic& font, uint8_t subtype, const TUnicodeMap* toUnicode,
                                                   bool composite) const;
  std::unique_ptr<TGenericFont> LoadCff(std::string_view program, const TPDFDic& descriptor,
                                        const TUnicodeMap* toUnicode, bool composite) const;
  std::unique_ptr<TGenericFont> LoadType1(const std::string& program, const TPDFStream& stream,
                                          const TPDFDic& descriptor) const;
  std::unique_ptr<TMultiFont> LoadTrueType(const TPDFDic& font, bool composite, int32_t objNum) const;
  // The decoded data of the descriptor's stream under Key.
  std::optional<std::string> ProgramOf(const TPDFDic& descriptor, const std::string& key,
                                       std::unique_ptr<TPDFStream>* stream = nullptr) const;

  const TPDF_File& file_;
};

}  // namespace zn
