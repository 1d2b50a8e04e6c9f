/*
 * Builds a glyph source from a PDF font object. CreateFont is the way in: it reads the font
 * dictionary, steps down to the first descendant of a composite font, and takes one of two routes
 * by subtype, the TrueType loader or the Type 1 and CFF decoders. Both routes get the embedded
 * data through ProgramOf and the metrics through ReadDescriptorMetrics. Encoding, byte width of
 * codes and advances are attached last, on top of what the program brought. When the chosen route
 * fails, the result is null and the other route is not tried.
 */
#include "import/pdf/fonts/pdf_font_extractor.h"

#include <algorithm>

#include "import/fontprog/cff_parser.h"
#include "import/fontprog/glyph_names.h"
#include "import/fontprog/sfnt_tables.h"
#include "import/fontprog/type1_decoder.h"
#include "import/pdf/fonts/pdf_font_widths.h"
#include "import/pdf/fonts/pdf_truetype_font.h"

namespace zn {
namespace {

constexpr float kThousandth = 0.001f;

// The dictionary under Key of Dic, or a link's object kept in Owned.
const TPDFDic* LinkedDic(const TPDF_File& file, const TPDFAtom& dic, const std::string& key, TPDFAtomPtr& owned) {
  return file.GetLinkedDictionary(dic, key, owned);
}

}  // namespace

uint8_t FontSubtypeOfName(const std::string& name) {
  // Kept in the order of the kFont constants, as the position is the result: "TrueType" is found
  // at 6. The comparison is exact, case included.
  static constexpr std::string_view kNames[] = {"Unknown",  "Type0",        "Type1",         "Type1C",      "MMtype1",
                                                "Type3",    "TrueType",     "CIDFontType0",  "CIDFontType0C",
                                                "CIDFontType2"};
  const auto* it = std::find(std::begin(kNames), std::end(kNames), name);
  return it == std::end(kNames) ? static_cast<uint8_t>(kFontUnknown) : static_cast<uint8_t>(it - std::begin(kNames));
}

void TPDFFontExtractor::ReadDescriptorMetrics(const TPDFDic& descriptor, TPDFFontMetrics& m) {
  const std::pair<const char*, float*> fields[] = {
      {"Ascent", &m.Ascent},          {"Descent", &m.Descent},         {"AvgWidth", &m.AvgWidth},
      {"MaxWidth", &m.MaxWidth},      {"Leading", &m.Leading},         {"ItalicAngle", &m.ItalicAngle},
      {"CapHeight", &m.CapHeight},    {"XHeight", &m.XHeight},
  };
  // A field is overwritten only when the descriptor holds a number for it, so whatever the caller
  // put there before stays as the fallback. An Ascent of 750 is stored as 0.75.
  for (const auto& [key, field] : fields) {
    float value = 0;
    if (PdfAs<TPDFNumber>(descriptor.Find(key)) && descriptor.GetSingleOf(key, value)) *field = value * kThousandth;
  }
  // Flags is a set of bits, not a length, and so is taken unscaled.
  descriptor.GetIntValue("Flags", m.Flags);
}

std::unique_ptr<TPdfEncodingTable> TPDFFontExtractor::LoadEncoding(const TPDFDic& font,
                                                                   const TPdfEncodingTable* builtIn) const {
  TPDFAtomPtr owned;
  const TPDFAtom* encoding = file_.GetLinkedObject(font, "Encoding", owned);
  if (const auto* name = PdfAs<TPDFName>(encoding)) {
    // Covers names such as "Identity-H". Without a table, TMultiFont_Generic::CharToUnicode looks
    // codes up as CIDs.
    if (name->Text.find("Identity") != std::string::npos) return nullptr;
    return std::make_unique<TPdfEncodingTable>(FillEncoding(EncodingOfName(name->Text)));
  }
  const auto* dic = PdfAs<TPDFDic>(encoding);
  // The built-in table is copied, as the caller still owns it.
  if (!dic) return builtIn ? std::make_unique<TPdfEncodingTable>(*builtIn) : nullptr;
  std::string base;
  // The condition groups as (base named, or no built-in table) ? named table : built-in table.
  // With neither of them, "StandardEncoding" is the start.
  auto table = std::make_unique<TPdfEncodingTable>(
      dic->GetText("BaseEncoding", base) || !builtIn ? FillEncoding(EncodingOfName(base.empty() ? "StandardEncoding" : base))
                                                     : *builtIn);
  TPDFAtomPtr ownedDifferences;
  if (const auto* differences = PdfAs<TPDFArray>(file_.GetLinkedObject(*dic, "Differences", ownedDifferences))) {
    // A number sets the current code, and each name takes that code and moves on by one: [65 /B
    // /C] puts "B" at 65 and "C" at 66. Items of other kinds are passed over without moving the
    // code.
    int64_t code = 0;
    for (int32_t i = 0; i < differences->Count(); ++i) {
      const TPDFAtom* item = differences->Get(i);
      if (const auto* number = PdfAs<TPDFNumber>(item)) {
        if (!number->AsInt64(code)) code = -1;
      } else if (const auto* glyph = PdfAs<TPDFName>(item)) {
        // The range check keeps the write inside the 256 entries; names that run past 255 are
        // counted but not stored.
        if (code >= 0 && code <= 255) (*table)[static_cast<size_t>(code)] = GlyphNameToUnicode(glyph->Text);
        ++code;
      }
    }
  }
  return table;
}

std::unique_ptr<TUnicodeMap> TPDFFontExtractor::LoadToUnicode(const TPDFDic& font) const {
  int32_t objNum = 0;
  // Only a link is followed, because the map is a stream and PDF streams are always indirect
  // objects.
  if (!font.GetLinkNum("ToUnicode", objNum)) return nullptr;
  return TUnicodeMap_Parser(file_).Parse(objNum);
}

std::optional<std::string> TPDFFontExtractor::ProgramOf(const TPDFDic& descriptor, const std::string& key,
                                                        std::unique_ptr<TPDFStream>* keep) const {
  int32_t objNum = 0;
  if (!descriptor.GetLinkNum(key, objNum)) return std::nullopt;
  std::unique_ptr<TPDFStream> stream = file_.GetStream(objNum);
  if (!stream) return std::nullopt;
  std::optional<std::string> data = file_.GetStreamData(*stream, true);
  // Handed over even when the data could not be decoded. A caller that gets data can therefore
  // rely on keep being set, as LoadDescriptorFont does when it dereferences the stream.
  if (keep) *keep = std::move(stream);
  return data;
}

std::unique_ptr<TGenericFont> TPDFFontExtractor::LoadCff(std::string_view program, const TPDFDic& descriptor,
                                                         const TUnicodeMap* toUnicode, bool composite) const {
  TBaseParser reader(program);
  TType1CParser parser(reader);
  if (!parser.Parse()) return nullptr;
  auto font = std::make_unique<TGenericFont>();
  // Set before the descriptor is read, so that an ItalicAngle given there wins over the program's.
  font->Metrics.ItalicAngle = parser.ItalicAngle() * kThousandth;
  ReadDescriptorMetrics(descriptor, font->Metrics);
  // A composite font shows glyphs by CID: the charset's CID in a CID-keyed
  // program, the glyph index in a program of named glyphs.
  const bool named = parser.HasEncoding() && !composite;
  // This mark has two effects later: CreateFont attaches no encoding table, and GetCodeGlyphPath
  // finds the glyphs of two-byte codes by code instead of by Unicode value.
  if (!named) font->CidKeyed = kEncodingCid;
  for (int32_t i = 0; i < parser.GlyphCount(); ++i) {
    auto glyph = std::make_unique<TGenericGlyph>();
    float width = 0;
    // A glyph without a readable outline is left out, but i still counts it. If glyph 3 is
    // skipped, glyph 4 gets Index 3 from AddGlyph and yet keeps 4 as its CID in a program that is
    // not CID-keyed.
    if (!parser.GetGlyphPath(i, glyph->Path, width)) continue;
    glyph->Advance = width * kThousandth;
    // Glyphs past the end of the charset are treated as having entry 0.
    const uint16_t charset = i < static_cast<int32_t>(parser.Charset().size()) ? parser.Charset()[static_cast<size_t>(i)] : 0;
    if (named) {
      // Subset fonts name their glyphs in the String INDEX too.
      const std::string name = parser.GetString(charset);
      glyph->Unicode = GlyphNameToUnicode(name);
      glyph->Code = static_cast<uint16_t>(parser.CodeOfName(name));
    } else {
      const uint16_t cid = parser.IsCidKeyed() ? charset : static_cast<uint16_t>(i);
      glyph->Code = cid;
      // Without a "ToUnicode" map the CID itself stands in as the Unicode value, which keeps the
      // glyph findable by FindByUnicode.
      glyph->Unicode = toUnicode ? toUnicode->UnicodeOf(cid) : cid;
    }
    font->AddGlyph(std::move(glyph));
  }
  // Must follow the last AddGlyph: the Find methods search by halving and need sorted lists.
  font->Sort();
  return font;
}

std::unique_ptr<TGenericFont> TPDFFontExtractor::LoadType1(const std::string& program, const TPDFStream& stream,
                                                           const TPDFDic& descriptor) const {
  int32_t length1 = 0;
  const bool known = stream.Dic && PdfAs<TPDFNumber>(stream.Dic->Find("Length1")) &&
                     stream.Dic->GetIntValue("Length1", length1) && length1 > 0;
  // Widened before the addition, so that the largest int32_t length does not overflow. Without a
  // positive "Length1" the decoder gets -1.
  TType1FontDecoder decoder(program, known ? int64_t{length1} + 1 : -1);
  decoder.Decode();
  if (decoder.GlyphCount() == 0) return nullptr;
  auto font = std::make_unique<TGenericFont>();
  ReadDescriptorMetrics(descriptor, font->Metrics);
  // A program with an encoding of its own (as subset fonts have) shows its
  // glyphs by that encoding, not by their names' Unicode values.
  if (!decoder.EncodingEntries().empty()) {
    font->Encoding = std::make_unique<TPdfEncodingTable>();
    // 0 means no character, so codes the program does not list stay unmapped.
    font->Encoding->fill(0);
    for (const TCharacterNameEncoding& entry : decoder.EncodingEntries()) {
      const uint16_t unicode = GlyphNameToUnicode(entry.Name);
      // Names without Unicode value go by their code, as their glyphs do.
      (*font->Encoding)[entry.Code] = unicode != 0 ? unicode : static_cast<uint16_t>(decoder.CodeOfName(entry.Name));
    }
  }
  for (int32_t i = 0; i < decoder.GlyphCount(); ++i) {
    const TGenericType1Glyph* source = decoder.GetGlyph(i);
    auto glyph = std::make_unique<TGenericGlyph>();
    // Both keys get the same value. CharToUnicode turns a shown code into it through the encoding
    // table, and GetGlyphPath then finds the glyph by it.
    glyph->Code = glyph->Unicode = source->Value;
    glyph->Advance = source->AdvanceWidth();
    glyph->Path = source->Path;
    font->AddGlyph(std::move(glyph));
  }
  font->Sort();
  return font;
}

std::unique_ptr<TGenericFont> TPDFFontExtractor::LoadDescriptorFont(const TPDFDic& font, uint8_t subtype,
                                                                    const TUnicodeMap* toUnicode,
                                                                    bool composite) const {
  TPDFAtomPtr owned;
  const TPDFDic* descriptor = LinkedDic(file_, font, "FontDescriptor", owned);
  if (!descriptor) return nullptr;
  // Once "FontFile" yields data, the outcome of LoadType1 is final: a null from it is returned,
  // and "FontFile3" is not tried. Without such data the function goes on to "FontFile3".
  if (subtype == kFontType1 || subtype == kFontMMType1) {
    std::unique_ptr<TPDFStream> stream;
    if (std::optional<std::string> program = ProgramOf(*descriptor, "FontFile", &stream))
      return LoadType1(*program, *stream, *descriptor);
  }
  if (subtype == kFontType1 || subtype == kFontMMType1 || subtype == kFontType1C || subtype == kFontCIDType0 ||
      subtype == kFontCIDType0C) {
    if (std::optional<std::string> program = ProgramOf(*descriptor, "FontFile3")) {
      // An OpenType program ("OpenType" stream) carries its CFF program as
      // the "CFF " table; bare programs ("Type1C", "CIDFontType0C") are one.
      if (!IsSfnt(*program)) return LoadCff(*program, *descriptor, toUnicode, composite);
      // The view points into *program, which has to stay alive until LoadCff has returned.
      if (const std::optional<std::string_view> cff = FindSfntTable(*program, SfntTag("CFF ")))
        return LoadCff(*cff, *descriptor, toUnicode, composite);
    }
  }
  return nullptr;
}

std::unique_ptr<TMultiFont> TPDFFontExtractor::LoadTrueType(const TPDFDic& font, bool composite,
                                                            int32_t objNum) const {
  TPDFAtomPtr owned;
  const TPDFDic* descriptor = LinkedDic(file_, font, "FontDescriptor", owned);
  std::optional<std::string> program = descriptor ? ProgramOf(*descriptor, "FontFile2") : std::nullopt;
  // An OpenType program ("FontFile3") of TrueType outlines reads the same.
  if (!program && descriptor) {
    program = ProgramOf(*descriptor, "FontFile3");
    // A bare CFF program is no sfnt file and is refused here.
    if (program && !IsSfnt(*program)) program.reset();
  }
  std::string family, style;
  // A program whose names cannot be read gives no font.
  if (!program || !GetTTFNames(*program, family, style)) return nullptr;
  std::vector<uint16_t> cidToGid;
  int32_t mapNum = 0;
  // The map is read as two bytes per CID, high byte first: 01 2C at offset 10 gives CID 5 the
  // glyph 300. The casts to uint8_t keep bytes from 0x80 up from being sign-extended, and an odd
  // last byte is dropped. The name "Identity" is no link and leaves cidToGid empty.
  if (composite && font.GetLinkNum("CIDToGIDMap", mapNum))
    if (const std::unique_ptr<TPDFStream> map = file_.GetStream(mapNum))
      if (const std::optional<std::string> bytes = file_.GetStreamData(*map, true))
        for (size_t i = 0; i + 1 < bytes->size(); i += 2)
          cidToGid.push_back(static_cast<uint16_t>(static_cast<uint8_t>((*bytes)[i]) << 8 |
                                                   static_cast<uint8_t>((*bytes)[i + 1])));
  // The program's bytes are moved out here, so *program must not be read afterwards.
  std::unique_ptr<TMultiFont> result = TMultiFont_embeddedTTF::Create(objNum, std::move(*program), composite,
                                                                      std::move(cidToGid));
  if (result && descriptor) {
    // Starting from the source's own metrics keeps them for the fields the descriptor lacks.
    TPDFFontMetrics metrics = result->GetMetrics();
    ReadDescriptorMetrics(*descriptor, metrics);
    result->SetMetrics(metrics);
  }
  return result;
}

std::unique_ptr<TMultiFont> TPDFFontExtractor::CreateFont(int32_t objNum) const {
  const std::unique_ptr<TPDFDic> font = file_.GetDictionary(objNum);
  std::string type, subtypeName, baseFont;
  // A dictionary without "Type" is accepted; only a different type is refused.
  if (!font || (font->GetText("Type", type) && type != "Font")) return nullptr;
  font->GetText("Subtype", subtypeName);
  font->GetText("BaseFont", baseFont);
  // Read from the outer dictionary, also for a composite font, since its descendant carries no
  // "ToUnicode".
  const std::unique_ptr<TUnicodeMap> toUnicode = LoadToUnicode(*font);
  const uint8_t subtype = FontSubtypeOfName(subtypeName);

  // A composite font draws with its first descendant.
  TPDFAtomPtr ownedArray, ownedDescendant;
  // May point into ownedArray or ownedDescendant, which therefore have to live as long as it is
  // used.
  const TPDFDic* descendant = nullptr;
  if (subtype == kFontType0) {
    if (const auto* list = PdfAs<TPDFArray>(file_.GetLinkedObject(*font, "DescendantFonts", ownedArray))) {
      const TPDFAtom* first = list->Get(0);
      if (const auto* link = PdfAs<TPDFLink>(first)) {
        ownedDescendant = file_.GetObject(link->ObjNum);
        first = ownedDescendant.get();
      }
      descendant = PdfAs<TPDFDic>(first);
    }
    if (!descendant) return nullptr;
  }
  // From here on, program is the dictionary that leads to the descriptor, and *font the one that
  // holds "Encoding" and "ToUnicode". For a simple font they are the same.
  const TPDFDic& program = descendant ? *descendant : *font;
  std::string programSubtypeName;
  program.GetText("Subtype", programSubtypeName);
  const uint8_t programSubtype = FontSubtypeOfName(programSubtypeName);

  std::unique_ptr<TMultiFont> result;
  if (programSubtype == kFontTrueType || programSubtype == kFontCIDType2) {
    result = LoadTrueType(program, descendant != nullptr, objNum);
  } else if (std::unique_ptr<TGenericFont> generic =
                 LoadDescriptorFont(program, programSubtype, toUnicode.get(), descendant != nullptr)) {
    generic->Name = baseFont;
    // LoadEncoding copies the built-in table before the assignment frees it, so passing the old
    // pointer is sound. A CID-keyed font must stay without a table, because CharToUnicode would
    // use it in place of the CID lookup.
    if (generic->CidKeyed != kEncodingCid) generic->Encoding = LoadEncoding(*font, generic->Encoding.get());
    result = std::make_unique<TMultiFont_Generic>(std::move(generic));
  }
  if (!result) return nullptr;
  result->ObjNum = objNum;
  result->Name = baseFont;
  result->SetTwoByteCodes(descendant != nullptr);
  // ReadCidWidths never returns null, so a composite font takes its advances from the dictionary
  // or its default. A null from ReadSimpleWidths leaves AdvanceOfCode with the glyphs' own
  // advances.
  result->SetCodeWidths(descendant ? ReadCidWidths(file_, *descendant) : ReadSimpleWidths(file_, *font));
  return result;
}

}  // namespace zn
