/*
 * Tests the global colour server together with the local servers that hold one document's colours
 * each. The global server owns the palette library and passes new colours to whichever local
 * server is active, so adding fails without one. Choosing a palette makes its colours the
 * catalogue, from which added colours take their name and ID. Activating another document also
 * swaps the current fill style and the converter's spot colours. The save tests read the stored
 * header directly to tell full saves from incremental ones.
 */
#include "resources/colour/uni_color_server.h"

#include <gtest/gtest.h>

#include "resources/colour/colour_test_support.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"
#include "resources/colour/local_colour_server.h"

namespace zn {
namespace {

using test::RGBItem;

TUniColorRec RGB(float r, float g, float b) {
  TUniColorRec c;
  TStandardColorConverter::MakeRGBColor(c, r, g, b);
  return c;
}

// Gives each test a library of two palettes with IDs 0 and 1, both holding Red and Other, and one
// active empty document. No palette is selected yet, so tests that need a catalogue must choose
// one first.
class ColourServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t p = 0; p < 2; ++p) {
      auto palette = MakeRef<TUniColorPalette>();
      palette->SetID(p);
      palette->AddColor(RGBItem(1, 0, 0, u"Red").get());
      palette->AddColor(RGBItem(0, p, 1, u"Other").get());
      server->GetColorLib()->AddPalette(palette.get());
    }
    local = NewLocal();
    local->Activate();
  }
  void TearDown() override {
    // The document is let go before the server it came from is cleared.
    local.Reset();
    server->ClearServer();
  }
  TRef<TLocalUniColorServer> NewLocal() {
    // The temporary reference lives until the end of the statement, so the object survives the
    // cast until the new reference holds it.
    return TRef<TLocalUniColorServer>(dynamic_cast<TLocalUniColorServer*>(server->CreateLocalServer().get()));
  }

  TRef<TGlobalUniColorServer> server = MakeRef<TGlobalUniColorServer>();
  TRef<TLocalUniColorServer> local;
};

TEST_F(ColourServerTest, PaletteIndexChoosesTheCatalogue) {
  EXPECT_EQ(server->GetID(), 100);
  EXPECT_EQ(local->GetID(), 100);
  EXPECT_EQ(server->GetCurrentPaletteIndex(), -1);
  server->SetCurrentPaletteIndex(1);
  EXPECT_EQ(server->GetCurrentPaletteIndex(), 1);
  EXPECT_EQ(server->GetChoiceCount(), 2);
  server->SetCurrentPaletteIndex(2);  // the palette count: nothing
  EXPECT_EQ(server->GetCurrentPaletteIndex(), 1);
  EXPECT_EQ(server->GetChoiceCount(), 2);
  // -1 is a valid choice that deselects the palette, unlike 2, which is out of range and leaves
  // the selection alone.
  server->SetCurrentPaletteIndex(-1);
  EXPECT_EQ(server->GetCurrentPaletteIndex(), -1);
  EXPECT_EQ(server->GetChoiceCount(), 0);
  EXPECT_EQ(server->GetCurrentPalette(), nullptr);
  server->SetCurrentPaletteIndex(0);
  EXPECT_EQ(server->GetCurrentPalette(), server->GetColorLib()->GetPalette(0));
  EXPECT_EQ(server->GetChoiceCount(), 2);
}

TEST_F(ColourServerTest, AddColorTakesTheNamedCatalogueColour) {
  server->SetCurrentPaletteIndex(0);
  const int32_t catalogueID = server->GetChoiceItem(0)->GetID();
  // The colour differs from catalogue Red by only 0.0005 in green, so it takes that entry's name
  // and ID. Adding exact red next finds the same document colour, which brings its usage count to
  // 2.
  const int32_t index = server->AddColor(RGB(1, 0.0005f, 0), true);  // squared distance 2.5e-7
  EXPECT_EQ(server->AddColor(RGB(1, 0, 0), true), index);
  ASSERT_TRUE(server->GetActiveColor(index));
  EXPECT_EQ(server->GetActiveColor(index)->GetName(), "Red");
  EXPECT_EQ(server->GetActiveColor(index)->GetID(), catalogueID);
  EXPECT_EQ(server->GetActiveColor(index)->UsageCount, 2);
  // With false the colour is added without counting a use. No catalogue colour is close to this
  // grey, so its name stays empty.
  const int32_t fresh = server->AddColor(RGB(0.5f, 0.5f, 0.5f), false);
  EXPECT_EQ(server->GetActiveColor(fresh)->GetName(), "");
  EXPECT_EQ(server->GetActiveColor(fresh)->UsageCount, 0);
  // Named colours are appended even when equal.
  EXPECT_EQ(server->AddNamedColor(RGB(0.5f, 0.5f, 0.5f), u"Grey"), fresh + 1);
  local->Detach();
  // Without an active document there is nowhere to put a colour, and both ways of adding return
  // kNoItemRef.
  EXPECT_EQ(server->AddColor(RGB(1, 0, 0), true), kNoItemRef);
  EXPECT_EQ(server->AddNamedColor(RGB(1, 0, 0), u"X"), kNoItemRef);
}

TEST_F(ColourServerTest, FindColorTakesTheFirstWithinToleranceNotTheNearest) {
  const int32_t near = server->AddNamedColor(RGB(0.5f, 0.5f, 0.59f), u"Near");  // squared distance 0.0081
  server->AddNamedColor(RGB(0.5f, 0.5f, 0.5f), u"Exact");
  // Near is 0.09 away in blue, inside the tolerance of 0.1, and was added first, so it wins over
  // the exact match behind it. The result is a colour ID, not an index.
  EXPECT_EQ(server->FindColor(RGB(0.5f, 0.5f, 0.5f), 0.1f), server->GetActiveColor(near)->GetID());
  EXPECT_EQ(server->FindColor(RGB(0, 0, 0), 0.1f), -1);
}

TEST_F(ColourServerTest, ColoursAsTextAnd32Bits) {
  TUniColorRec c;
  server->Color32ToColor(0xFFFF8000, c);
  // The top byte does not survive the round trip: 0xFFFF8000 comes back as 0x00FF8000.
  EXPECT_EQ(server->GetColor32(c), 0x00FF8000u);
  EXPECT_EQ(server->GetColorText(nullptr), "");
  EXPECT_EQ(server->GetColorText(RGBItem(1, 0, 0, u"Red").get()), "Red");
  EXPECT_EQ(server->GetColorText(RGBItem(1, 0, 0).get()), "RGB (255,0,0)");
  EXPECT_EQ(local->GetColor32(0), kMissingColor32);
  local->AddDefaultColor();
  // The second call finds the default colour already there and adds nothing.
  local->AddDefaultColor();
  EXPECT_EQ(local->GetCount(), 1);
  EXPECT_EQ(local->GetColorName(0), "Default");
  EXPECT_EQ(local->GetColorName(5), "");
  EXPECT_FALSE(server->LoadPaletteFile(1));  // no resource map
}

TEST_F(ColourServerTest, TranslateDataMakesLocalIndexes) {
  server->SetCurrentPaletteIndex(0);
  const int32_t id = server->GetChoiceItem(1)->GetID();
  // The first pass copies the catalogue colour into the document at index 0. Later passes find it
  // there, which is why the count is still 1 after the loop.
  for (int32_t dataID : kColourDataIDs) {
    const auto answer = local->TranslateData(TDataInt(dataID, id));
    ASSERT_TRUE(answer) << dataID;
    int32_t value;
    ASSERT_TRUE(answer->GetInt(value));
    EXPECT_EQ(answer->ID, dataID);
    EXPECT_EQ(value, 0);  // the catalogue colour became the document's first
  }
  EXPECT_EQ(local->GetCount(), 1);
  EXPECT_FALSE(local->TranslateData(TDataInt(10210, 0x40000000 | id)));  // a gradient reference
  // The data ID is not one of the colour IDs, so the value is not translated even though it names
  // a real colour.
  EXPECT_FALSE(local->TranslateData(TDataInt(100129, id)));
  // The data ID is right this time, but no colour has this ID.
  EXPECT_FALSE(local->TranslateData(TDataInt(10210, 0x0777777)));
}

// The six header integers of a saved local server.
std::vector<int32_t> Header(const std::string& bytes) {
  std::vector<int32_t> h(6);
  // Each integer is put together from little-endian bytes. The highest byte is made unsigned
  // before its shift, because a value of 0x80 or more shifted by 24 would not fit an int.
  for (size_t i = 0; i < 6; ++i)
    h[i] = static_cast<int32_t>(uint8_t(bytes[4 * i]) | uint8_t(bytes[4 * i + 1]) << 8 |
                                uint8_t(bytes[4 * i + 2]) << 16 | uint32_t(uint8_t(bytes[4 * i + 3])) << 24);
  return h;
}

TEST_F(ColourServerTest, FullAndIncrementalSaves) {
  server->AddNamedColor(RGB(1, 0, 0), u"A");
  server->AddNamedColor(RGB(0, 1, 0), u"B");
  TSpotColorRec spot;
  spot.ID = 7;
  local->SpotColors->Add(spot, true);

  test::TMemoryWriter full;
  ASSERT_TRUE(local->SaveToStream(full.Stream()));
  const auto h = Header(full.Bytes());
  EXPECT_EQ(h[0], 1);
  // h[3] is the index of the first colour saved, h[4] the number of colours and h[5] the number of
  // spot colours.
  EXPECT_EQ((std::vector<int32_t>{h[3], h[4], h[5]}), (std::vector<int32_t>{0, 2, 1}));

  test::TMemoryWriter none;
  // Both colours were already marked by the full save, so the incremental one starts at 2 and
  // holds none.
  local->SaveNewToStream(none.Stream(), 2);
  EXPECT_EQ((std::vector<int32_t>{Header(none.Bytes())[3], Header(none.Bytes())[4]}), (std::vector<int32_t>{2, 0}));

  server->AddNamedColor(RGB(0, 0, 1), u"C");
  server->AddNamedColor(RGB(1, 1, 0), u"D");
  test::TMemoryWriter two;
  // Only C and D are new. They are stored from index 2 and get mark 3, which is also the first
  // header integer, while A keeps mark 1 from the full save.
  local->SaveNewToStream(two.Stream(), 3);
  const auto h2 = Header(two.Bytes());
  EXPECT_EQ((std::vector<int32_t>{h2[0], h2[3], h2[4]}), (std::vector<int32_t>{3, 2, 2}));
  EXPECT_EQ(local->GetColor(0)->SaveMark, 1);
  EXPECT_EQ(local->GetColor(3)->SaveMark, 3);

  // The full form loads into a new document as it was.
  auto other = NewLocal();
  auto& stream = full.Stream();
  // Writing left the position at the end, so the stream must be rewound before it is read.
  stream.SetPosition(0);
  other->LoadFromStream(stream);
  ASSERT_EQ(other->GetCount(), 2);
  EXPECT_EQ(other->GetColorName(1), "B");
  EXPECT_EQ(other->GetColor(1)->GetID(), local->GetColor(1)->GetID());
  ASSERT_EQ(other->SpotColors->GetCount(), 1);
  EXPECT_EQ(other->SpotColors->GetRecord(0)->ID, 7);
}

TEST_F(ColourServerTest, CutShortStreamFailsItsReadAssertion) {
  server->AddNamedColor(RGB(1, 0, 0), u"A");
  test::TMemoryWriter full;
  local->SaveToStream(full.Stream());
  // The six header integers take 24 bytes, so the cut falls shortly after them while the header
  // still promises a colour.
  const std::string bytes = full.Bytes().substr(0, 30);
  test::TMemoryWriter cut;
  cut.Stream().WriteBuffer(bytes.data(), bytes.size());
  cut.Stream().SetPosition(0);
  auto other = NewLocal();
  EXPECT_THROW(other->LoadFromStream(cut.Stream()), EAssertionFailed);
}

TEST_F(ColourServerTest, SwitchingDocumentsSwapsTheDefaultFill) {
  TFillStyle current;
  server->SetCurrentFillStyle([&current] { return &current; });
  EXPECT_EQ(local->DefaultFill[0], kNewDocumentFillRef);
  EXPECT_EQ(local->DefaultFill[kLineStyleSlot], 0);
  EXPECT_EQ(local->DefaultFill[kLineColorSlot], kNoLineColorRef);

  // SetUp activated the document before the fill style was registered, so it has to be activated
  // again for its default fill to be loaded.
  local->Detach();
  local->Activate();  // A: its default fill is loaded
  EXPECT_EQ(current.GetValues(), local->DefaultFill);
  TFillStyleValues a = current.GetValues();
  a[0] = 0x10FF0000;
  a[kLineStyleSlot] = 1;
  current.SetValues(a);

  auto b = NewLocal();
  // Activating B first stores the current fill in A and then loads B's own. In the other order A's
  // edits would be lost.
  b->Activate();  // A keeps its edited fill, B brings its own
  EXPECT_EQ(local->DefaultFill, a);
  EXPECT_EQ(current.GetValues()[0], kNewDocumentFillRef);
  local->Activate();
  EXPECT_EQ(current.GetValues(), a);
  EXPECT_EQ(server->GetConverter()->SpotColors.get(), local->SpotColors.get());

  // With no document the current fill returns to the values of a fresh TFillStyle, and the
  // converter lets go of the document's spot colours.
  server->AttachLocal(nullptr);
  EXPECT_EQ(current.GetValues(), TFillStyle().GetValues());
  EXPECT_EQ(server->GetConverter()->SpotColors.get(), nullptr);
}

TEST_F(ColourServerTest, ClearedServerMakesNoColours) {
  local->Detach();
  // Clearing drops both the converter and the library. Making a colour object then asserts, while
  // asking for a 32-bit value just gives the missing colour. TearDown clears the server a second
  // time, so repeating the call has to work.
  server->ClearServer();
  EXPECT_EQ(server->GetConverter(), nullptr);
  EXPECT_FALSE(server->GetColorLib());
  EXPECT_THROW(server->MakeColorObj(RGB(1, 0, 0), u""), EAssertionFailed);
  EXPECT_EQ(server->GetColor32(RGB(1, 0, 0)), kMissingColor32);
}

}  // namespace
}  // namespace zn
