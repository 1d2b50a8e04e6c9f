/*
 * Checks how a 32-bit fill reference becomes a color and a display name. In the table of cases the
 * top hex digit selects the kind, such as an RGB value, a system color, a gradient or a texture,
 * and the low bits hold the value or index. One test runs that table against the fixture
 * document's color server. The others take the server away, reach it through a link or the current
 * document, or read the built-in tables directly.
 */
#include "document/fill_ref_names.h"

#include <gtest/gtest.h>

#include "document_fixture.h"

namespace zn {
namespace {

using test::DocumentFixture;

// Color is compared even where HasColor is false, because a failed lookup still writes a
// placeholder.
struct TNameCase {
  int32_t Ref;
  uint32_t Color;
  bool HasColor;
  const char* Name;
};

class FillRefNames : public DocumentFixture {};

TEST_F(FillRefNames, ColoursAndNamesOfEveryKind) {
  const int32_t red = AddColor(1, 0, 0, u"Signal Red");
  // The rows for 0x00000000 and 0x00000005 rest on this: index 0 is the added red, and index 5
  // does not exist.
  ASSERT_EQ(red, 0);
  const TNameCase cases[] = {
      {0x10FF8040, 0xFFFF8040, true, "(255,128,64)"},
      {0x10FFFFFF, 0xFFFFFFFF, true, "White"},
      {0x10000000, 0xFF000000, true, "Black"},  // entry 4, not entry 36
      {0x10000002, 0xFF000002, true, "Registration Color"},
      {0x20000001, 0xFF0080FF, true, "(Contour Cut Color)"},
      {0x20000002, 0xFF808080, true, "(Registration Color)"},
      {0x20000003, 0xFFF0F0F0, true, "(Under base Color)"},
      {0x20000007, kResourceColorPlaceholder, true, "*System: 7)"},
      {0x00000000, 0xFFFF0000, true, "Signal Red"},
      {0x00000005, kMissingColorPlaceholder, false, ""},
      {0x4000002A, kResourceColorPlaceholder, false, "Graident 42"},
      {0x60000003, kResourceColorPlaceholder, false, "Texture  3"},
      {0x70000001, kResourceColorPlaceholder, false, "Logo 1"},
      {0x30000000, kNoColorPlaceholder, false, ""},
      {0x50000000, kNoColorPlaceholder, false, ""},
      {static_cast<int32_t>(0x80000000), kNoColorPlaceholder, false, "Clear"},
      {static_cast<int32_t>(0xC0000000), kNoColorPlaceholder, false, "Mask"},
      {static_cast<int32_t>(0xD0000000), kNoColorPlaceholder, false, "Default"},
      {-1, kNoColorPlaceholder, false, ""},
  };
  const TLocalUniColorServer* server = Colors(document);
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Ref);
    uint32_t color = 0;
    EXPECT_EQ(FillRefToColor(server, c.Ref, color), c.HasColor);
    EXPECT_EQ(color, c.Color);
    // The old text shows that rows expecting an empty name really have it cleared.
    std::string name = "old";
    EXPECT_TRUE(FillRefToName(server, c.Ref, name));
    EXPECT_EQ(name, c.Name);
  }
}

TEST_F(FillRefNames, WithoutServerNothingIsKnown) {
  uint32_t color = 0;
  // This reference carries its own RGB value, yet the lookup still fails without a server.
  EXPECT_FALSE(FillRefToColor(nullptr, 0x10FF8040, color));
  EXPECT_EQ(color, kNoColorPlaceholder);
  std::string name = "old";
  EXPECT_FALSE(FillRefToName(nullptr, 0x10FF8040, name));
  EXPECT_EQ(name, "");
}

TEST_F(FillRefNames, LinksAndTheCurrentDocumentFindTheirColourServer) {
  AddColor(0, 0, 1);
  TZnLink* object = test::AddLink<TZnLink>(*document);
  uint32_t color = 0;
  EXPECT_TRUE(LinkFillRefToColor(object, 0, color));
  EXPECT_EQ(color, 0xFF0000FFu);
  EXPECT_FALSE(LinkFillRefToColor(object, -1, color));
  EXPECT_EQ(color, kNoColorPlaceholder);

  auto loose = MakeRef<TZnLink>();  // in no document
  EXPECT_FALSE(LinkFillRefToColor(loose.get(), 0x10FF8040, color));
  EXPECT_EQ(GetLinkDocument(loose.get()), nullptr);

  EXPECT_TRUE(ActiveFillRefToColor(0, color));
  EXPECT_EQ(color, 0xFF0000FFu);
  GlobalServerRegistry()->SetDocServer(nullptr);
  color = 7;
  EXPECT_FALSE(ActiveFillRefToColor(0, color));
  EXPECT_EQ(color, 7u) << "untouched without a current document";
}

TEST(FillRefTables, BuiltInColoursAndRgbText) {
  EXPECT_EQ(BuiltInColorIndex(0x10000000), 4);
  EXPECT_EQ(BuiltInColorIndex(0x100000FF), 31);
  EXPECT_EQ(BuiltInColorIndex(0x10123456), -1);
  EXPECT_EQ(kBuiltInColors[36].Name, "Hue Left");
  // 0x0A, 0x14 and 0x1E are 10, 20 and 30; the alpha byte is left out.
  EXPECT_EQ(ColorToRgbText(0xFF0A141E), "10,20,30");
  EXPECT_EQ(SystemColorLook(1).HatchStyle, kHatchDiagonalCross);
  EXPECT_EQ(SystemColorLook(3).HatchStyle, kHatchPercent50);
  EXPECT_EQ(SystemColorLook(9).BrushColor, 0xFFC0C0C0u);
}

}  // namespace
}  // namespace zn
