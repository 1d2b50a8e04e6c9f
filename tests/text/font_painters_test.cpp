/*
 * Drives the font pick lists and the font value formatter over a fake server whose catalogue is
 * given as strings; in "Dings|6" the number after the bar sets the family kind. A painter keeps a
 * list of positions over that catalogue, which Refresh or SetCategoryIndex builds and the fixture
 * reads back in display order. The similar-fonts tests first activate a local server, because the
 * reference passed to Refresh is an entry number in the current document's list, not a catalogue
 * index. Drawing goes into a QImage whose pixels are then inspected.
 */
#include "text/font_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "font_server_test_support.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "text/font_obj_ttf.h"
#include "text/font_prop_formatter.h"

namespace zn {
namespace {

using test::LocalOf;
using test::MakeFakeServer;

class FontPaintersTest : public test::TFontServerFixture {
 protected:
  // Walks the list positions and not the catalogue, so one comparison covers both which fonts pass
  // the filter and the order they appear in.
  static std::vector<std::string> Shown(const TFontBigPainter& painter) {
    std::vector<std::string> names;
    for (int32_t pos = 0; pos < painter.GetChoiceCount(); ++pos) names.push_back(painter.GetItemName(MakeChoiceRef(pos)));
    return names;
  }
};

TEST_F(FontPaintersTest, LayoutCaptionAndCategoryNames) {
  auto server = MakeFakeServer({"Alpha"});
  TFontBigPainter big(TRef<IDynamicServer>(server), 24, 2);
  EXPECT_EQ(big.GetItemWidth(), 220);
  EXPECT_EQ(big.GetItemHeight(), 26);
  EXPECT_EQ(big.GetPreviewWidth(), 450);
  EXPECT_EQ(big.GetPreviewHeight(), 418);
  EXPECT_EQ(big.GetChoiceRows(), 24);
  EXPECT_EQ(big.GetColumns(), 2);
  EXPECT_EQ(big.GetMoreItemsText(), "Font Manager");
  EXPECT_EQ(big.GetCategoryCount(), 11);
  EXPECT_EQ(big.GetCategoryIndex(), kFontCategoryAll);
  EXPECT_EQ(big.GetCategoryName(1), "Font Library");
  EXPECT_EQ(big.GetCategoryName(9), "Shaded / 3D Fonts");
  EXPECT_EQ(big.GetCategoryName(10), "Show Similar Fonts");
  EXPECT_EQ(big.GetCategoryName(11), "?? 11");
  EXPECT_EQ(big.GetCategoryName(-1), "?? -1");
  TFontSmallPainter small(TRef<IDynamicServer>(server), 18, 2);
  EXPECT_EQ(small.GetCategoryIndex(), kFontCategorySymbol);
}

TEST_F(FontPaintersTest, CategoriesFilterAndSortSymbolAndShadedFontsLast) {
  auto server = MakeFakeServer({"zeta", "Dings|6", "Alpha", "Block|7", "Roma|3", "Lib"});
  // Library membership goes by this set of names and not by the family kind, so the font is
  // entered by hand. It still appears in the list of all fonts.
  server->LibraryNames.insert("Lib");
  TFontBigPainter painter(TRef<IDynamicServer>(server), 24, 2);
  // The -1 stands for no reference font. The order ignores case, so "zeta" follows "Roma"; Block
  // (7) and Dings (6) form the tail, sorted by name between themselves.
  painter.Refresh(-1);
  EXPECT_EQ(Shown(painter), (std::vector<std::string>{"Alpha", "Lib", "Roma", "zeta", "Block", "Dings"}));
  // Changing the category rebuilds the list by itself; no Refresh is needed after it.
  painter.SetCategoryIndex(kFontCategoryLibrary);
  EXPECT_EQ(Shown(painter), (std::vector<std::string>{"Lib"}));
  // Each kind category sits at the first-kind index plus the family kind, so a new kind must keep
  // that offset.
  painter.SetCategoryIndex(kFontCategoryFirstKind + int32_t{kFamilyRoman});
  EXPECT_EQ(Shown(painter), (std::vector<std::string>{"Roma"}));
  painter.SetCategoryIndex(kFontCategoryFirstKind + int32_t{kFamilyScript});
  EXPECT_EQ(painter.GetChoiceCount(), 0);
  painter.SetCategoryIndex(kFontCategorySymbol);
  EXPECT_EQ(Shown(painter), (std::vector<std::string>{"Dings"}));
  // Hints name the catalogue index behind the list position.
  EXPECT_EQ(painter.GetItemHint(MakeChoiceRef(0)), "Choice: " + std::to_string(server->IndexOfFont("Dings")));
}

TEST_F(FontPaintersTest, FindByNameIgnoresCase) {
  auto server = MakeFakeServer({"Beta", "Alpha", "Gamma"});
  TFontBigPainter painter(TRef<IDynamicServer>(server), 24, 2);
  // The catalogue is sorted by name as Alpha, Beta, Gamma, so Gamma has index 2 here and position
  // 2 after the refresh below.
  EXPECT_EQ(painter.FindChoiceByName(0, "GAMMA"), server->IndexOfFont("Gamma"));  // no map yet: catalogue index
  painter.Refresh(-1);
  EXPECT_EQ(painter.FindChoiceByName(0, "gamma"), 2);  // list position
  EXPECT_EQ(painter.FindChoiceByName(0, "alpha"), 0);
  // The first argument is the position to start from. Alpha stands at 0, so a search from 1 misses
  // it and does not wrap round.
  EXPECT_EQ(painter.FindChoiceByName(1, "alpha"), -1);
  EXPECT_EQ(painter.FindChoiceByName(0, "Delta"), -1);
}

// A reference without signature (a 3-D font, or TrueType without one)
// lists everything in the normal order.
TEST_F(FontPaintersTest, ShowSimilarWithoutSignatureListsAllFonts) {
  auto server = MakeFakeServer({"Gamma", "Alpha", "Block|7"});
  // This is a real TrueType font object, unlike the fakes around it. It is added after the
  // catalogue was sorted, yet the painter shows it in its place by name.
  server->AddChoice(MakeRef<TStoredFont>(TZNFontObjTTF::Create("DejaVu Sans", 0)));
  auto local = LocalOf(*server);
  // Makes this document the current one, so that the entry numbers given to Refresh can be
  // resolved.
  local->Activate();
  const int32_t shaded = local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("Block")));
  const int32_t trueType = local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("DejaVu Sans")));
  TFontBigPainter painter(TRef<IDynamicServer>(server), 24, 2);
  painter.SetCategoryIndex(kFontCategorySimilar);
  const std::vector<std::string> normal{"Alpha", "DejaVu Sans", "Gamma", "Block"};
  // Besides the two real entries, -1 means no reference and 99 an entry that the document does not
  // have. All four must fall back to the same list.
  for (const int32_t reference : {shaded, trueType, -1, 99}) {
    painter.Refresh(reference);
    EXPECT_EQ(Shown(painter), normal) << reference;
  }
}

// Signatures by name: the same face 0, a face of the same first word 1,
// others 2.
class TNameSignatures : public IFontSignatures {
 public:
  // Carries just the face name, which lets the comparison below work without looking at glyph
  // shapes.
  TRef<TFontSigObj> MakeSignature(const TZNFontObjTTF& font, const std::string&) override {
    auto signature = MakeRef<TFontSigObj>();
    signature->Name = font.GetFaceName();
    return signature;
  }
  // A lower result means more alike. Against "DejaVu Sans", "DejaVu Serif" shares the first word
  // and gives 1, while "Liberation Sans" gives 2. In a name without a space, find returns npos and
  // substr keeps the whole name. The check on the groups runs for every comparison made.
  float CompareSignatures(const TFontSigObj& a, const TFontSigObj& b, uint8_t groups) override {
    EXPECT_EQ(groups, kSignatureLetterGroups);
    if (a.Name == b.Name) return 0;
    return a.Name.substr(0, a.Name.find(' ')) == b.Name.substr(0, b.Name.find(' ')) ? 1.0f : 2.0f;
  }
};

TEST_F(FontPaintersTest, ShowSimilarOrdersTrueTypeFontsByLikeness) {
  auto server = MakeFakeServer({"Alpha"});
  for (const char* face : {"Liberation Sans", "DejaVu Serif", "DejaVu Sans"})
    server->AddChoice(MakeRef<TStoredFont>(TZNFontObjTTF::Create(face, 0)));
  TNameSignatures signatures;
  server->Signatures = &signatures;
  auto local = LocalOf(*server);
  local->Activate();
  const int32_t reference = local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("DejaVu Sans")));
  TFontBigPainter painter(TRef<IDynamicServer>(server), 24, 2);
  painter.SetCategoryIndex(kFontCategorySimilar);
  painter.Refresh(reference);
  // The distances are 0, 1 and 2 in this order. Alpha is a fake font and not a TrueType one, so
  // with a usable reference it is left out of the list.
  EXPECT_EQ(Shown(painter), (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif", "Liberation Sans"}));
}

TEST_F(FontPaintersTest, FormatterNamesEntriesThenCatalogueIDs) {
  auto server = MakeFakeServer({"Alpha", "Beta"});
  TFont_PropFormatter formatter{TRef<IDynamicServer>(server)};
  // No document open: an entry names nothing and shows as nothing.
  EXPECT_EQ(formatter.ValueName(0), "");
  auto local = LocalOf(*server);
  local->Activate();
  // Beta becomes entry 0 although it is item 1 of the catalogue, which keeps the two numberings
  // apart in the checks below.
  local->GetActiveList()->Activate(server->GetChoiceItem(1));
  EXPECT_EQ(formatter.GetValueText(nullptr), "");
  const TDataInt seven(kFontDataID, 7);
  EXPECT_EQ(formatter.GetValueText(&seven), "FNO: 7");
  EXPECT_EQ(formatter.ValueName(0), "Beta");
  // A value that is no entry is looked up as a catalogue ID next. When that fails too, it is shown
  // as eight hex digits, so -2 reads as its unsigned 32-bit pattern.
  EXPECT_EQ(formatter.ValueName(server->GetChoiceItem(0)->GetID()), "Alpha");
  EXPECT_EQ(formatter.ValueName(0xABCD), "$0000ABCD");
  EXPECT_EQ(formatter.ValueName(-2), "$FFFFFFFE");

  QImage image(200, 24, QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it needs the fill before a search for ink means
  // anything.
  image.fill(Qt::white);
  QPainter canvas(&image);
  const TDataInt value(kFontDataID, 0);
  formatter.DrawValue(canvas, {0, 0, 200, 24}, &value, 0);
  // The painter has to finish with the image before its pixels are read.
  canvas.end();
  bool inked = false;
  for (int x = 20; x < 200 && !inked; ++x)
    for (int y = 0; y < 24 && !inked; ++y) inked = image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(inked);
}

TEST_F(FontPaintersTest, ItemsWithoutCachedStripShowTheirName) {
  auto server = MakeFakeServer({"DejaVu Sans"});
  TFontBigPainter painter(TRef<IDynamicServer>(server), 24, 2);
  painter.Refresh(-1);
  QImage image(220, 26, QImage::Format_ARGB32);
  // Red is a colour the item does not use as background, so white at (200, 2) shows that the
  // painter filled the area itself.
  image.fill(Qt::red);
  QPainter canvas(&image);
  painter.DrawItem(MakeChoiceRef(0), canvas, {0, 0, 220, 26}, false, false, false);
  canvas.end();
  EXPECT_EQ(image.pixel(200, 2), qRgb(255, 255, 255));
  // The server has no strip for this fake font, so the item above was drawn without one.
  EXPECT_EQ(server->GetItemPreview(server->GetChoiceItem(0), true), nullptr);
}

}  // namespace
}  // namespace zn
