// Documents whose objects use fonts, saved and read back with the font
// server of this host: the font is found again by name, or rebuilt from the
// glyphs the file carries when the name is nowhere to be found.
#include <gtest/gtest.h>

#include "document/file/doc_file_fixture.h"
#include "document/file/resource_link_fake.h"
#include "foundation/stream/byte_order.h"
#include "text/doc_file_fonts.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"
#include "text/local_font_server.h"

namespace zn::test {
namespace {

// Shows the letters of Text in its font, as a text object counts them
// before a save.
class TLetteringLink : public TResourceLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  void PrepareResources() override {
    if (!Font) return;
    for (const char16_t ch : Text)
      if (const TRef<TGlyphBox> box = Font->GetCharGlyph(ch, 0)) box->AddUse(1);
  }
  TZNFontObj* Font = nullptr;
  std::u16string Text;
};
inline const TLinkClass TLetteringLink::LinkClass{"TLetteringLink", &TResourceLink::LinkClass,
                                                 NewLinkOf<TLetteringLink>};

class DocFileFontRoundTrip : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterLinkClass<TResourceLink>(kResourceTypeCode);
    fonts->LoadFonts();
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(fonts));
    service.Storage = MakeRef<TFontStorage>(std::string(), std::string());  // an empty store
    service.Fonts = fonts.get();
    SetFileFontService(&service);
  }
  void TearDown() override {
    SetFileFontService(nullptr);
    DocFileFixture::TearDown();
  }

  static TLocalFontServer* FontsOf(TZnDocument* doc) {
    return dynamic_cast<TLocalFontServer*>(doc->DocServer->FindLocalServer(kFontServerID));
  }
  // A document whose one object shows "Ab" in DejaVu Sans.
  TZnDocument* LetteredDocument() {
    TZnDocument* doc = NewDocument();
    TLocalFontServer* local = FontsOf(doc);
    const int32_t entry = local->GetActiveList()->Activate(fonts->GetChoiceItem(fonts->IndexOfFont("DejaVu Sans")));
    auto* link = new TLetteringLink;
    link->Values[0] = 0x10000000;
    link->Values[2] = entry;
    link->Font = local->GetFontObj(entry);
    link->Text = u"Ab";
    doc->AddPage({210, 297})->AddChild(link, -1, false);
    return doc;
  }
  static TResourceLink* FirstLink(TZnDocument* doc) {
    return dynamic_cast<TResourceLink*>(TznDocSaver::ListPages(*doc)[0]->GetChildObj(0));
  }

  TRef<TFontObjServer> fonts = MakeRef<TFontObjServer>();
  TDocFileFontService service;
};

TEST_F(DocFileFontRoundTrip, InstalledFontIsFoundAgainAndTheFileStaysTheSame) {
  const std::vector<uint8_t> first = SavedBytes(LetteredDocument());
  EXPECT_TRUE(Contains(first, OpeningTag(kSecFontDat)));
  TZnDocument* loaded = Load(first);
  ASSERT_TRUE(loaded);
  TResourceLink* link = FirstLink(loaded);
  ASSERT_TRUE(link);
  const TStoredFont* entry = FontsOf(loaded)->GetEntry(link->FontID());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetName(), "DejaVu Sans");
  EXPECT_FALSE(dynamic_cast<TZNFontObjTTF*>(entry->FontObj.get())->CacheOnly());

  const std::vector<uint8_t> second = SavedBytes(loaded);
  TZnDocument* again = Load(second);
  ASSERT_TRUE(again);
  EXPECT_EQ(WithoutTimes(SavedBytes(again)), WithoutTimes(second));
}

TEST_F(DocFileFontRoundTrip, UnknownFontIsRebuiltFromTheGlyphsItShowed) {
  std::vector<uint8_t> bytes = SavedBytes(LetteredDocument());
  // The face renamed in the font table to one no host has (same length).
  const std::string face = "DejaVu Sans", gone = "Gone Face Z";
  const auto at = std::search(bytes.begin(), bytes.end(), face.begin(), face.end());
  ASSERT_NE(at, bytes.end());
  std::copy(gone.begin(), gone.end(), at);
  TZnDocument* loaded = Load(bytes);
  ASSERT_TRUE(loaded);
  const TStoredFont* entry = FontsOf(loaded)->GetEntry(FirstLink(loaded)->FontID());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetName(), gone);
  const auto* font = dynamic_cast<TZNFontObjTTF*>(entry->FontObj.get());
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->CacheOnly());
  EXPECT_TRUE(font->GetCharGlyph(u'A', 0));
  EXPECT_TRUE(font->GetCharGlyph(u'b', 0));
  EXPECT_EQ(font->GetCharGlyph(u'c', 0), nullptr) << "a glyph not shown when saved is missing";
}

}  // namespace
}  // namespace zn::test
