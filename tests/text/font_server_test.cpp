/*
 * Checks the font catalogue and its ties to open documents. A server builds its list from a family
 * lister and a font maker, both replaced by fakes, so that changing the fake families and calling
 * UpdateFontList imitates fonts coming and going on the host. A document's local server holds
 * entries that refer to catalogue fonts by small numbers and stay valid when the catalogue
 * changes. One default text style is shared through the text state, and activating a document
 * saves it for the old document and loads it for the new one.
 */
#include "text/font_server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "font_server_test_support.h"
#include "foundation/data/data_values.h"
#include "text/local_font_server.h"
#include "text/text_state.h"

namespace zn {
namespace {

using test::LocalOf;
using test::MakeFakeServer;

class FontServerTest : public test::TFontServerFixture {
 protected:
  // Returns the names in catalogue order and not sorted, so comparisons see the order itself.
  static std::vector<std::string> Names(const TFontObjServer& server) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < server.GetChoiceCount(); ++i) names.push_back(server.GetChoiceName(i));
    return names;
  }
};

TEST_F(FontServerTest, CataloguesFamiliesOnceInNameOrder) {
  auto server = MakeFakeServer({"beta", "Alpha", "ALPHA", "Gamma"});
  // Names that differ just in case count as one family, and the first spelling is kept. Sorting
  // ignores case too, which puts "beta" between the capitals.
  EXPECT_EQ(Names(*server), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  EXPECT_EQ(server->GetServerID(), kFontServerID);
  EXPECT_EQ(TextState()->GlobalFontList(), static_cast<IZnFontList*>(server.get()));
  // Lookups by index compare exactly.
  EXPECT_EQ(server->IndexOfFont("beta"), 1);
  EXPECT_EQ(server->IndexOfFont("Beta"), -1);
  EXPECT_EQ(server->IndexOfFont("ALPHA"), -1);
  // Clearing also takes the server out of the text state, which would otherwise go on pointing to
  // it.
  server->ClearServer();
  EXPECT_EQ(TextState()->GlobalFontList(), nullptr);
}

TEST_F(FontServerTest, ReportsProgress) {
  struct TSeen {
    std::vector<std::pair<int32_t, std::string>> Calls;
  } seen;
  auto server = MakeFakeServer({"A", "B", "C", "D", "E", "F", "G", "H", "I"});
  // Loads the catalogue a second time, now with a callback; the pointer to the record is handed
  // back to it as the form.
  server->LoadFonts(
      [](void* form, int32_t phase, const std::string& text, int32_t percent) {
        static_cast<TSeen*>(form)->Calls.emplace_back(phase, text + ":" + std::to_string(percent));
      },
      &seen);
  // Nine fonts give steps for positions 0 and 8 and none for those between. The last one is 8 of
  // 9, or 88.9 percent, rounded to 89.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {kProgressStart, std::string(kLoadingFontsCaption) + ":0"}, {kProgressStep, "A:0"}, {kProgressStep, "I:89"},
      {kProgressEnd, ":0"}};
  EXPECT_EQ(seen.Calls, expected);
}

TEST_F(FontServerTest, FindTextAndSymbolFonts) {
  struct TCase {
    const char* What;
    std::vector<std::string> Families;
    bool Symbol;
    const char* Face;
    const char* Expected;  // face of the answered ID; "" for 0
  };
  // A text search takes an exact text font first, then a metric alias, then a neighbour. For
  // "Dings" between Alpha and Zeta it gives Alpha, the text font before it, while an unknown name
  // gives the last text font. A symbol search takes the exact font, then the last symbol font, and
  // without any symbol font it becomes a text search for Arial.
  const TCase cases[] = {
      {"exact text font", {"Alpha", "Beta", "Gamma"}, false, "Beta", "Beta"},
      {"unknown: the last text font", {"Alpha", "Beta", "Dings|6"}, false, "Nope", "Beta"},
      {"metric alias", {"Alpha", "Liberation Sans", "Zeta"}, false, "Arial", "Liberation Sans"},
      {"no text font at all", {"Dings|6"}, false, "Dings", ""},
      {"a symbol name: the text font before it", {"Alpha", "Dings|6", "Zeta"}, false, "Dings", "Alpha"},
      {"exact symbol font", {"Alpha", "Dings|6", "Marks|6"}, true, "Dings", "Dings"},
      {"unknown symbol: the last symbol font", {"Dings|6", "Marks|6", "Zeta"}, true, "Wingdings", "Marks"},
      {"no symbol font: the text font for Arial", {"Alpha", "Liberation Sans", "Zeta"}, true, "Wingdings",
       "Liberation Sans"},
  };
  for (const auto& c : cases) {
    auto server = MakeFakeServer(c.Families);
    const int32_t id = c.Symbol ? server->FindSymbolFont(c.Face) : server->FindTextFont(c.Face);
    const int32_t index = server->IndexOfChoiceID(id);
    // ID 0 means no font was found, so the catalogue is not asked for a name in that case.
    EXPECT_EQ(id == 0 ? std::string() : server->GetChoiceName(index), c.Expected) << c.What;
  }
}

TEST_F(FontServerTest, UpdateFollowsTheHostAndEntriesKeepTheirFonts) {
  auto server = MakeFakeServer({"Alpha", "Beta", "Gamma"});
  auto local = LocalOf(*server);
  const int32_t entry = local->GetActiveList()->Activate(server->GetChoiceItem(server->IndexOfFont("Beta")));
  // Plain pointer kept across the update, to show later that the entry still holds the very same
  // object and not a new one.
  TZNFontObj* beta = local->GetFontObj(entry);
  // The counter tells lists built on the catalogue that they are out of date, so an update must
  // raise it.
  const int32_t changes = server->GetChoiceChangeCount();

  test::FakeFamilies() = {"Alpha", "Delta", "Gamma"};
  server->UpdateFontList();
  // Fonts that stay keep their order and Delta is appended behind them; an update does not sort
  // the catalogue again.
  EXPECT_EQ(Names(*server), (std::vector<std::string>{"Alpha", "Gamma", "Delta"}));
  EXPECT_GT(server->GetChoiceChangeCount(), changes);
  // Beta has left the catalogue, but the document's entry keeps its font alive and usable.
  EXPECT_EQ(local->GetFontObj(entry), beta);
  EXPECT_EQ(beta->GetFaceName(), "Beta");
}

TEST_F(FontServerTest, UnknownEntriesGiveTheDefaultFont) {
  auto server = MakeFakeServer({"Alpha"});
  auto local = LocalOf(*server);
  TZNFontObj* fallback = &TextState()->DefaultFontObj();
  EXPECT_EQ(server->GetFontObj(0), fallback);  // no current document
  local->Activate();
  // The document is current but has no entries yet. An unknown entry gives the default font and
  // not null, so callers can draw without a check.
  EXPECT_EQ(server->GetFontObj(5), fallback);
  local->GetActiveList()->Activate(server->GetChoiceItem(0));
  EXPECT_EQ(server->GetFontObj(0)->GetFaceName(), "Alpha");
}

TEST_F(FontServerTest, DefaultFontAndStyleOfANewDocument) {
  auto server = MakeFakeServer({"Alpha", "Liberation Sans", "Zeta"});
  auto local = LocalOf(*server);
  local->SetDefaultFont();
  ASSERT_EQ(local->GetCount(), 1);
  EXPECT_EQ(local->GetEntry(0)->GetName(), "Liberation Sans");
  EXPECT_EQ(local->SavedTextStyle, NewTextStyleValues(0, 50.0f));

  local->SetDefaultStyle("Zeta", 24.0f);
  EXPECT_EQ(local->GetEntry(1)->GetName(), "Zeta");
  EXPECT_EQ(local->SavedTextStyle, NewTextStyleValues(1, 24.0f));
  // An empty name leads back to entry 0, with the given size.
  local->SetDefaultStyle("", 12.0f);
  EXPECT_EQ(local->SavedTextStyle, NewTextStyleValues(0, 12.0f));

  auto empty = MakeFakeServer({"Dings|6"});
  auto none = LocalOf(*empty);
  // Values that no default would produce, so that any write to the style would show.
  none->SavedTextStyle = NewTextStyleValues(3, 9.0f);
  none->SetDefaultFont();  // no text font: nothing changes
  EXPECT_EQ(none->GetCount(), 0);
  EXPECT_EQ(none->SavedTextStyle, NewTextStyleValues(3, 9.0f));
}

TEST_F(FontServerTest, DocumentSwitchSwapsTheDefaultTextStyle) {
  auto server = MakeFakeServer({"Alpha", "Beta"});
  auto a = LocalOf(*server);
  auto b = LocalOf(*server);
  TTextStyle& style = TextState()->DefaultTextStyle();
  a->Activate();
  // Changes the shared style and not the document; the values reach the document when another one
  // takes over.
  style.SetIntVar(kStyleFontEntry, 1);
  style.SetFloatVar(kStyleSize, 30.0f);
  const TTextStyleValues aStyle = style.Values();
  // Set while b is not current, so it takes effect on activation.
  b->SavedTextStyle = NewTextStyleValues(0, 12.0f);

  // Saves the shared style into a before loading b's values. In the reverse order, a would lose
  // its changes and receive b's style.
  b->Activate();
  EXPECT_EQ(a->SavedTextStyle, aStyle);
  EXPECT_EQ(style.Values(), b->SavedTextStyle);
  a->Activate();
  EXPECT_EQ(style.Values(), aStyle);

  // Detaching saves a's style as a switch does, then resets the shared one: its entry goes from 1
  // back to 0, since no document is left for an entry to refer to.
  server->AttachLocal(nullptr);
  EXPECT_EQ(server->GetCurrentLocal(), nullptr);
  EXPECT_EQ(style.GetIntVar(kStyleFontEntry), 0);
  EXPECT_EQ(a->SavedTextStyle, aStyle);
}

TEST_F(FontServerTest, TranslatesTheFontPropertyFromIDToEntry) {
  auto server = MakeFakeServer({"Alpha", "Beta"});
  auto local = LocalOf(*server);
  local->Activate();
  const int32_t betaID = server->GetChoiceItem(1)->GetID();
  // Nothing has been activated in this document, so the translation itself must add Beta to its
  // list and answer with the new entry number.
  const auto translated = local->TranslateData(TDataInt(kFontDataID, betaID));
  ASSERT_TRUE(translated);
  int32_t entry = -1;
  ASSERT_TRUE(translated->GetInt(entry));
  EXPECT_EQ(local->GetEntry(entry)->GetName(), "Beta");
  // Another property, or an ID that is not in the catalogue, gives an empty result and not a
  // guessed entry.
  EXPECT_FALSE(local->TranslateData(TDataInt(kFontDataID + 1, betaID)));
  EXPECT_FALSE(local->TranslateData(TDataInt(kFontDataID, 12345)));
}

TEST_F(FontServerTest, StoredFontsEqualBySameFaceAndStyle) {
  auto a = MakeRef<TStoredFont>(MakeRef<test::TFakeFont>("Alpha", kFamilySwiss));
  auto same = MakeRef<TStoredFont>(MakeRef<test::TFakeFont>("Alpha", kFamilyRoman));
  auto other = MakeRef<TStoredFont>(MakeRef<test::TFakeFont>("alpha", kFamilySwiss));
  // The kinds differ, Swiss against Roman, and the fonts still count as equal. Case matters here,
  // unlike when the catalogue drops repeated families.
  EXPECT_TRUE(a->Equals(*same));
  EXPECT_FALSE(a->Equals(*other));
  a->UsageCount = 3;
  const auto copy = a->MakeCopy();
  // The copy shares the font object and takes over the usage count and the ID, so it stands for
  // the same font.
  EXPECT_EQ(static_cast<TStoredFont*>(copy.get())->FontObj, a->FontObj);
  EXPECT_EQ(copy->UsageCount, 3);
  EXPECT_EQ(copy->GetID(), a->GetID());
}

// A 3-D font file loads when it holds "ok".
TRef<TZNFontObj> LoadFake3DFont(const std::string& fileName) {
  // Reads the first word. A missing file leaves the text empty and so gives null, just as the
  // content "damaged" does.
  std::string text;
  std::ifstream(fileName) >> text;
  return text == "ok" ? MakeRef<test::TFakeFont>("Shaded", kFamily3D) : nullptr;
}

TEST_F(FontServerTest, TheThreeDTestFontLeadsTheCatalogueUntilAnUpdate) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("zn_3d_" + std::to_string(::getpid()));
  fs::create_directories(folder / "3dFonts");
  for (const char* content : {"ok", "damaged"}) {
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before LoadFonts reads it.
    std::ofstream(folder / k3DTestFontFile) << content;
    test::FakeFamilies() = {"Alpha"};
    auto server = MakeRef<TFontObjServer>();
    // The server is wired by hand because the 3-D loader and the font folder must be set before
    // the first load.
    server->FamilyLister = test::ListFakeFamilies;
    server->FontMaker = test::MakeFakeFont;
    server->Load3DFont = LoadFake3DFont;
    server->FontFolder = folder.string();
    server->LoadFonts();
    const bool loads = std::string(content) == "ok";
    const std::vector<std::string> expected =
        loads ? std::vector<std::string>{"Shaded", "Alpha"} : std::vector<std::string>{"Alpha"};
    // The 3-D font stands first, ahead of Alpha, outside the order by name. A file that does not
    // load is skipped and the rest of the catalogue is unaffected.
    EXPECT_EQ(Names(*server), expected);
    server->UpdateFontList();
    // The update follows the family lister, which does not know the 3-D font, so it disappears.
    EXPECT_EQ(Names(*server), std::vector<std::string>{"Alpha"});
  }
  fs::remove_all(folder);
}

// A font whose strip is plain white.
class TWhiteStripFont : public test::TFakeFont {
 public:
  TWhiteStripFont() : TFakeFont("Strip", kFamilySwiss) {}
  // With a blank strip, every other colour in the finished preview must have been added by the
  // server.
  std::unique_ptr<TBitmap32> GetPreviewBitmap(const std::string&) const override {
    auto bitmap = std::make_unique<TBitmap32>(223, 26);
    bitmap->Clear(0xFFFFFFFF);
    return bitmap;
  }
};

TEST_F(FontServerTest, CatalogueStripsGetCellLinesAndTheSelectionGradient) {
  auto server = MakeFakeServer({});
  const auto item = MakeRef<TStoredFont>(MakeRef<TWhiteStripFont>());
  const auto plain = server->GetItemPreview(item.get(), false);
  ASSERT_TRUE(plain);
  // The cell lines run along the edge of the 223 by 26 strip; the pixel at (100, 10) inside must
  // stay as the font delivered it.
  EXPECT_EQ(plain->Pixel(0, 0), kPreviewLineColour);
  EXPECT_EQ(plain->Pixel(0, 25), kPreviewLineColour);
  EXPECT_EQ(plain->Pixel(222, 25), kPreviewLineColour);
  EXPECT_EQ(plain->Pixel(100, 10), 0xFFFFFFFFu);
  const auto selected = server->GetItemPreview(item.get(), true);
  // A light blue: red lowered most, blue least.
  EXPECT_LT(RedComponent(selected->Pixel(100, 10)), BlueComponent(selected->Pixel(100, 10)));
  EXPECT_GT(BlueComponent(selected->Pixel(100, 10)), 240);
  // A missing item and a font without a large picture both give null, so callers must be ready for
  // no preview.
  EXPECT_EQ(server->GetItemPreview(nullptr, true), nullptr);
  EXPECT_EQ(server->GetStyledItemPreview(nullptr), nullptr);
  EXPECT_EQ(server->GetStyledItemPreview(item.get()), nullptr);  // the font has no large preview
}

}  // namespace
}  // namespace zn
