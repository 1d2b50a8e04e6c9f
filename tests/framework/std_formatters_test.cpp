/*
 * Checks the standard formatters' texts and drawings against values and properties built on the
 * spot. A case names a formatter and the property data it reads; MakeProp turns that into a
 * property, and Text fetches the formatter from the registry and asks for the text. Drawings are
 * compared as whole images: Cell paints the formatter's output and a hand-made expected picture on
 * equal canvases.
 */
#include "framework/properties/std_formatters.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "support/number_locale_guard.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

struct TFormatCase {
  int32_t FormatterID;
  TPropertyType Type;
  std::string FormatText;  // the property's format text
  int32_t Precision;
  float Scale;
  std::string Items;  // comma text
  // Makes a new value on each call, so one case can be formatted several times, as the length case
  // is after a unit change.
  std::function<std::unique_ptr<TData>()> Value;
  std::string Expected;
};

std::unique_ptr<TProperty> MakeProp(const TFormatCase& c) {
  TPropStoreData store;
  store.PID = 9;
  store.PropType = c.Type;
  store.Precision = c.Precision;
  store.Scale = c.Scale;
  return std::make_unique<TProperty>(9, "Caption", c.Items, c.FormatText, &store);
}

auto Int(int32_t v) {
  return [v] { return std::make_unique<TDataInt>(9, v); };
}
auto Float(float v) {
  return [v] { return std::make_unique<TDataFloat>(9, v); };
}
auto Bool(bool v) {
  return [v] { return std::make_unique<TDataBool>(9, v); };
}
auto Str(std::u16string v) {
  return [v] { return std::make_unique<TDataString>(9, v); };
}

class StdFormatters : public ::testing::Test {
 protected:
  StdFormatters() { registry.RegisterStdFormatters(nullptr, &units); }
  std::string Text(const TFormatCase& c) {
    const auto prop = MakeProp(c);
    const auto value = c.Value();
    return registry.GetFormatter(c.FormatterID)->GetValueText(value.get(), prop.get());
  }
  // Fixes the decimal mark to a point, so texts such as "1.50" do not depend on the machine's
  // locale.
  TNumberLocaleGuard locale{u'.', 0};
  TWorkSpace units;
  TPropRegistry registry;
};

// A format text made for another type is ignored: "%d" leaves a string as "abc" and "%s" an
// integer as "7". For floats, scale 100 turns 0.125 into 12.5 and "@" becomes a percent sign;
// scale 0 means unscaled. Without a format text the precision sets the decimals, so 1.5 at 2 gives
// "1.50" and 2.6 at 0 rounds to "3".
TEST_F(StdFormatters, TextsOfValues) {
  // List items count from 0, so 1 in "Left,Right" is "Right" and 3 gives nothing, while an empty
  // list names the item by number. The boolean formatter reads the integer 5 as true and gives no
  // text for -2; with its own items it needs one for the state, so "No" alone has no text for
  // true.
  const TFormatCase cases[] = {
      {kStringFormatterID, ptString, "", 0, 0, "", Str(u"abc"), "abc"},
      {kStringFormatterID, ptString, "[%s]", 0, 0, "", Str(u"abc"), "[abc]"},
      {kStringFormatterID, ptString, "%d", 0, 0, "", Str(u"abc"), "abc"},
      {kStringFormatterID, ptString, "", 0, 0, "", Int(3), ""},
      {kIntegerFormatterID, ptInteger, "", 0, 0, "", Int(-42), "-42"},
      {kIntegerFormatterID, ptInteger, "%d px", 0, 0, "", Int(7), "7 px"},
      {kIntegerFormatterID, ptInteger, "%s", 0, 0, "", Int(7), "7"},
      {kFloatFormatterID, ptFloat, "%.1f@", 0, 100, "", Float(0.125f), "12.5%"},
      {kFloatFormatterID, ptFloat, "", 2, 0, "", Float(1.5f), "1.50"},
      {kFloatFormatterID, ptFloat, "", 0, 0, "", Float(2.6f), "3"},
      {kFloatFormatterID, ptFloat, "%d", 0, 0, "", Float(1.5f), "1.5"},
      {kOrdListFormatterID, ptOrdList, "", 0, 0, "Left,Right", Int(1), "Right"},
      {kOrdListFormatterID, ptOrdList, "", 0, 0, "Left,Right", Int(3), ""},
      {kOrdListFormatterID, ptOrdList, "", 0, 0, "", Int(3), "(Item 3.)"},
      {kOrdListFormatterID, ptOrdList, "", 0, 0, "", Int(-1), ""},
      {kBoolFormatterID, ptBoolean, "", 0, 0, "", Int(5), "On"},
      {kBoolFormatterID, ptBoolean, "", 0, 0, "", Bool(false), "Off"},
      {kBoolFormatterID, ptBoolean, "", 0, 0, "", Int(-2), ""},
      {kBoolFormatterID, ptBoolean, "", 0, 0, "No,Yes", Bool(true), "Yes"},
      {kBoolFormatterID, ptBoolean, "", 0, 0, "No", Bool(true), ""},
  };
  for (const TFormatCase& c : cases)
    EXPECT_EQ(Text(c), c.Expected) << c.FormatterID << " " << c.FormatText << " " << c.Items;
}

TEST_F(StdFormatters, WithoutPropertyOrValue) {
  const TDataInt three(9, 3);
  const TDataFloat half(9, 0.5f);
  // With no property to give a precision, two decimals are used; the list, boolean and size
  // formatters need the property and return empty text.
  EXPECT_EQ(registry.GetFormatter(kFloatFormatterID)->GetValueText(&half), "0.50");
  EXPECT_EQ(registry.GetFormatter(kOrdListFormatterID)->GetValueText(&three), "");
  EXPECT_EQ(registry.GetFormatter(kBoolFormatterID)->GetValueText(&three), "");
  EXPECT_EQ(registry.GetFormatter(kSizeFormatterID)->GetValueText(&half), "");
  for (int32_t id = kStringFormatterID; id <= kBoolFormatterID; ++id)
    EXPECT_EQ(registry.GetFormatter(id)->GetValueText(nullptr), "") << id;
}

TEST_F(StdFormatters, SizesUseTheUnitsHandedInWithSuffix) {
  const TFormatCase length{kSizeFormatterID, ptSize, "", 0, 0, "", Float(12.5f), ""};
  const std::string inMillimetres = Text(length);
  EXPECT_EQ(inMillimetres, MillimetreWorkSpace().FormatLength(kFormatAddSuffix, 12.5));
  // The formatter follows the work space itself, not its unit at registration, so the same value
  // gets a new text at once.
  units.SetUnitType(kUnitInches);
  EXPECT_EQ(Text(length), units.FormatLength(kFormatAddSuffix, 12.5));
  EXPECT_NE(Text(length), inMillimetres) << "follows the unit the user picks";
  EXPECT_NE(Text(length).find(units.GetUnitSuffix()), std::string::npos);
  // The same formatter serves lengths and angles; the property type decides which.
  const TFormatCase angle{kSizeFormatterID, ptAngle, "", 0, 0, "", Float(1.0f), ""};
  EXPECT_EQ(Text(angle), units.FormatAngle(0, 1.0f));
}

QImage Cell(const std::function<void(QPainter&)>& paint) {
  QImage image(80, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  paint(painter);
  return image;
}

// Has only ICON_YES, a red square; logs what it is asked for.
class TRecordingIcons final : public IIconResources {
 public:
  TRecordingIcons() : Yes(16, 16, QImage::Format_ARGB32) { Yes.fill(Qt::red); }
  QImage LoadIcon(const std::string& name, int32_t size) const override {
    Asked.push_back(name);
    return name == kIconYes && size == 16 ? Yes : QImage();
  }
  QImage Yes;
  mutable std::vector<std::string> Asked;
};

TEST_F(StdFormatters, BooleanDrawsItsIconBeforeTheText) {
  // Declared before the registry, so the icons outlive the formatters that draw with them.
  TRecordingIcons icons;
  const QImage& yes = icons.Yes;
  std::vector<std::string>& asked = icons.Asked;
  TPropRegistry withIcons;
  RegisterStdPropFormatters(
      [](TPropRegistry& r, int32_t id, TRef<IPropFormatter> f) { r.RegisterFormatter(id, std::move(f)); },
      withIcons, &icons, nullptr);
  const auto prop = MakeProp({kBoolFormatterID, ptBoolean, "", 0, 0, "", Int(0), ""});
  const TRect rect{0, 0, 80, 20};
  const TDataBool on(9, true);
  const TDataBool off(9, false);
  const auto formatter = withIcons.GetFormatter(kBoolFormatterID);

  const QImage drawn = Cell([&](QPainter& c) { formatter->DrawValue(c, rect, &on, 0, prop.get()); });
  // The icon sits at the left edge one pixel down, and the text moves right by
  // kCellIconTextIndent.
  const QImage expected = Cell([&](QPainter& c) {
    DrawPropText(c, rect, "On", kCellIconTextIndent);
    c.drawImage(0, 1, yes);
  });
  EXPECT_EQ(drawn, expected);
  // No icon of that name: the text alone at indent 0.
  const QImage plain = Cell([&](QPainter& c) { formatter->DrawValue(c, rect, &off, 0, prop.get()); });
  EXPECT_EQ(plain, Cell([&](QPainter& c) { DrawPropText(c, rect, "Off", 0); }));
  EXPECT_EQ(asked, (std::vector<std::string>{kIconYes, kIconNo}));
}

TEST_F(StdFormatters, NothingIsDrawnForAnItemBeyondTheList) {
  const auto prop = MakeProp({kOrdListFormatterID, ptOrdList, "", 0, 0, "A,B", Int(0), ""});
  // "A,B" has items 0 and 1, so 2 is the first index past the end.
  const TDataInt beyond(9, 2);
  const QImage blank = Cell([](QPainter&) {});
  EXPECT_EQ(Cell([&](QPainter& c) {
              registry.GetFormatter(kOrdListFormatterID)->DrawValue(c, TRect{0, 0, 80, 20}, &beyond, 0, prop.get());
            }),
            blank);
}

TEST(PropIcons, TheProgramsYesAndNoIconsLoad) {
  const TIconFolder icons(zn::test::TestDataDir() + "/../../data/icons");
  EXPECT_EQ(LoadIconByName(&icons, kIconYes, 16).size(), QSize(16, 16));
  EXPECT_FALSE(LoadIconByName(&icons, kIconNo, 16).isNull());
  // An unknown name or no icon source gives a null image rather than a failure, which lets a
  // caller fall back to text alone.
  EXPECT_TRUE(LoadIconByName(&icons, "NO_SUCH_ICON", 16).isNull());
  EXPECT_TRUE(LoadIconByName(nullptr, kIconYes, 16).isNull());
}

}  // namespace
}  // namespace zn
