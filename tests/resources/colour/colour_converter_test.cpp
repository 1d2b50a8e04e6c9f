/*
 * Checks how colours move between colour models, how they are displayed, formatted and named, and
 * how far apart two of them are. ConvertColor goes through a table of routes and hands a colour
 * back unchanged when there is no route, while ColorToRGB gives the on-screen look and may differ
 * from the table. Most tests are lists of cases with worked values, run against one converter from
 * the fixture. Spot colours come from a list that is attached to the converter and shared by
 * reference count.
 */
#include "resources/colour/colour_converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "resources/colour/spot_colour_list.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

using TC = TStandardColorConverter;

// Channels left out of a short list are zero, so Rec(cmGrayScale, {0.25f}) has five zero channels
// after the first.
TUniColorRec Rec(uint8_t model, std::array<float, 6> channels, uint8_t index = 0) {
  TUniColorRec c;
  c.Model = model;
  c.Index = index;
  c.Channels = channels;
  return c;
}

// Compares the full set of channels, including those the model does not use, so a conversion must
// leave the spare ones at the expected zero. The index is not compared.
void ExpectChannels(const TUniColorRec& c, const TUniColorRec& expected, float tolerance) {
  EXPECT_EQ(c.Model, expected.Model);
  for (int i = 0; i < kColorChannelCount; ++i) EXPECT_NEAR(c.Channels[i], expected.Channels[i], tolerance) << i;
}

// The name is stored with its length in byte 0 and the text from byte 1, without a terminator:
// "Gold \xE9" gives a length of 6. The text must fit the record's array.
TSpotColorRec SpotRec(int32_t id, const char* name, TRGBFloat display) {
  TSpotColorRec rec;
  rec.ID = id;
  rec.Name[0] = static_cast<uint8_t>(std::strlen(name));
  std::memcpy(&rec.Name[1], name, rec.Name[0]);
  rec.DisplayColor = display;
  return rec;
}

class ColourConverterTest : public testing::Test {
 protected:
  TRef<TStandardColorConverter> converter_ = MakeRef<TStandardColorConverter>();
  // FormatColor writes the decimal sign of the current number locale, so the expected texts need a
  // known one during each test.
  TNumberLocaleGuard locale_;
};

TEST_F(ColourConverterTest, InkModelShowsCmykButTheTableConvertsIt) {
  TUniColorRec black;
  TC::MakeCMYKColor(black, 0, 0, 0, 1);
  TRGBFloat shown;
  converter_->ColorToRGB(black, shown);
  EXPECT_NEAR(shown.R, 0.1373f, 1e-6);
  EXPECT_NEAR(shown.G, 0.1216f, 1e-6);
  EXPECT_NEAR(shown.B, 0.1255f, 1e-6);
  TUniColorRec rgb;
  // Display and table differ on purpose for this colour: the screen shows a dark ink tone, while
  // the table gives exact zeros.
  converter_->ConvertColor(black, cmRGB, rgb);
  ExpectChannels(rgb, Rec(cmRGB, {0, 0, 0}), 0);

  TUniColorRec paper;
  TC::MakeCMYKColor(paper, 0, 0, 0, 0);
  converter_->ColorToRGB(paper, shown);
  EXPECT_EQ(shown, (TRGBFloat{1, 1, 1}));
}

TEST_F(ColourConverterTest, ModelsWithoutRoutesStayAsTheyAre) {
  const TUniColorRec spot = Rec(cmSpotColor, {0.5f}, 9);
  const TUniColorRec system = Rec(cmSystem, {1}, 2);
  const TUniColorRec unknown = Rec(12, {0.1f, 0.2f, 0.3f});
  TUniColorRec out;
  for (const TUniColorRec& c : {spot, system, unknown}) {
    converter_->ConvertColor(c, cmRGB, out);
    // The whole record is compared, so the index has to come through along with the model and
    // channels.
    EXPECT_EQ(out, c);
    TRGBFloat shown{1, 1, 1};
    converter_->ColorToRGB(c, shown);
    EXPECT_EQ(shown, TRGBFloat{});
  }
  // A target without a route acts like a source without one. 200 lies outside the known models and
  // must not be used to index the table.
  converter_->ConvertColor(Rec(cmRGB, {1, 0, 0}), cmSpotColor, out);
  EXPECT_EQ(out, Rec(cmRGB, {1, 0, 0}));
  converter_->ConvertColor(Rec(cmRGB, {1, 0, 0}), 200, out);
  EXPECT_EQ(out, Rec(cmRGB, {1, 0, 0}));
  // The top bit of the model number is ignored in the lookup, so both calls find the same route.
  EXPECT_EQ(converter_->GetConversion(cmRGB | 0x80, cmCMY).Proc, converter_->GetConversion(cmRGB, cmCMY).Proc);
  EXPECT_EQ(converter_->GetConversion(cmSpotColor, cmRGB).Proc, nullptr);
  EXPECT_EQ(converter_->GetConversion(9, cmRGB).Proc, nullptr);
}

TEST_F(ColourConverterTest, RulesOfTheTable) {
  struct TCase {
    TUniColorRec from;
    uint8_t target;
    TUniColorRec expected;
  };
  // RGB to CMYK takes the complements and moves their minimum into black: 0.2, 0.5, 0.4 gives 0.8,
  // 0.5, 0.6, so black is 0.5 and 0.3, 0, 0.1 remain. The minimum is taken before clamping: red
  // 1.5 gives -0.5, which raises the others to 1 and 1.1, and only then are the parts held to
  // 0..1. Back to RGB, each channel is 1 minus ink minus black, so 0.5 with black 0.6 ends at 0.
  // Grey weighs red, green and blue by 0.3, 0.59 and 0.11.
  const TCase cases[] = {
      {Rec(cmGrayScale, {0.25f}), cmRGB, Rec(cmRGB, {0.25f, 0.25f, 0.25f})},
      {Rec(cmGrayScale, {0.25f}), cmCMY, Rec(cmCMY, {0.75f, 0.75f, 0.75f})},
      {Rec(cmGrayScale, {0.25f}), cmCMYK, Rec(cmCMYK, {0, 0, 0, 0.75f})},
      {Rec(cmGrayScale, {0.25f}), cmExtraInk, Rec(cmExtraInk, {0, 0, 0, 0.75f})},
      {Rec(cmGrayScale, {0}), cmCieLab, Rec(cmCieLab, {0, 0, 0})},
      {Rec(cmGrayScale, {1}), cmCieLab, Rec(cmCieLab, {100, 0, 0})},
      {Rec(cmCieLab, {0, 0, 0}), cmGrayScale, Rec(cmGrayScale, {0})},
      {Rec(cmCieLab, {100, 0, 0}), cmGrayScale, Rec(cmGrayScale, {1})},
      {Rec(cmCieLab, {150, 0, 0}), cmGrayScale, Rec(cmGrayScale, {1})},  // held to 0..1
      {Rec(cmRGB, {1, 0.5f, 0}), cmGrayScale, Rec(cmGrayScale, {0.3f + 0.295f})},
      {Rec(cmRGB, {1, 0.5f, 0}), cmCMY, Rec(cmCMY, {0, 0.5f, 1})},
      {Rec(cmRGB, {0.2f, 0.5f, 0.4f}), cmCMYK, Rec(cmCMYK, {0.3f, 0, 0.1f, 0.5f})},
      {Rec(cmRGB, {1.5f, 0.5f, 0.4f}), cmCMYK, Rec(cmCMYK, {0, 1, 1, 0})},  // each part clamped
      {Rec(cmCMY, {0.1f, 0.2f, 0.3f}), cmGrayScale, Rec(cmGrayScale, {0.3f * 0.9f + 0.59f * 0.8f + 0.11f * 0.7f})},
      {Rec(cmCMY, {0.1f, 0.2f, 0.3f}), cmCMYK, Rec(cmCMYK, {0.1f, 0.2f, 0.3f, 0})},
      {Rec(cmCMYK, {0.5f, 0.2f, 0, 0.6f}), cmRGB, Rec(cmRGB, {0, 0.2f, 0.4f})},
      {Rec(cmCMYK, {0.5f, 0.2f, 0, 0.6f}), cmCMY, Rec(cmCMY, {1, 0.8f, 0.6f})},
      {Rec(cmCMYK, {0.5f, 0.5f, 0.5f, 0.6f}), cmGrayScale, Rec(cmGrayScale, {0})},
      {Rec(cmCMYK, {0.1f, 0.2f, 0.3f, 0.4f}, 0x33), cmExtraInk, Rec(cmExtraInk, {0.1f, 0.2f, 0.3f, 0.4f})},
      // Ink 12 (magenta and yellow) at full coverage takes green and blue;
      // ink 5 (cyan 0.6) at half coverage takes 30% of the red.
      {Rec(cmExtraInk, {0, 0, 0, 0, 1, 0.5f}, 0xC5), cmRGB, Rec(cmRGB, {0.7f, 0, 0})},
      {Rec(cmExtraInk, {0, 0, 0, 0, 0.5f, 0}, 0x40), cmRGB, Rec(cmRGB, {0.75f, 1, 1})},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TUniColorRec out;
    // A leftover value makes the check below meaningful: the conversion has to write index 0
    // itself, even when the source carries one such as 0x33.
    out.Index = 77;
    converter_->ConvertColor(cases[i].from, cases[i].target, out);
    ExpectChannels(out, cases[i].expected, 1e-5f);
    EXPECT_EQ(out.Index, 0) << "case " << i;
    // FAIL leaves the test at the first bad row and names it, which the channel comparison cannot
    // do.
    if (HasFailure()) FAIL() << "case " << i;
  }
}

// Every model with routes reaches every other and comes back to the same
// colour (compared in RGB, as a model may hold one colour in several ways:
// CMYK black moves into C, M and Y through CMY): greys through all six
// models, colourful values through the five that can hold them.
TEST_F(ColourConverterTest, ModelsRoundTrip) {
  const uint8_t models[] = {cmGrayScale, cmRGB, cmCieLab, cmCMY, cmCMYK, cmExtraInk};
  // A constant seed repeats the same samples on each run, so a failing sample number can be looked
  // up again.
  std::mt19937 random(34);
  std::uniform_real_distribution<float> unit(0, 1);
  // The reference is the colour after its first conversion to a, so what is lost on entering a
  // does not count. Only the trip to b and back is measured.
  const auto expectRoundTrip = [&](const TUniColorRec& source, uint8_t a, uint8_t b) {
    TUniColorRec start, there, back, startRGB, backRGB;
    converter_->ConvertColor(source, a, start);
    converter_->ConvertColor(start, b, there);
    converter_->ConvertColor(there, a, back);
    EXPECT_EQ(back.Model, a);
    converter_->ConvertColor(start, cmRGB, startRGB);
    converter_->ConvertColor(back, cmRGB, backRGB);
    ExpectChannels(backRGB, startRGB, 1e-3f);
  };
  for (int sample = 0; sample < 300; ++sample) {
    // The first three samples are exactly 0, 0.5 and 1, so both ends of the range are covered
    // before the random greys.
    const float grey = sample < 3 ? sample * 0.5f : unit(random);
    TUniColorRec colourful;
    TC::MakeRGBColor(colourful, unit(random), unit(random), unit(random));
    for (const uint8_t a : models)
      for (const uint8_t b : models) {
        expectRoundTrip(Rec(cmGrayScale, {grey}), a, b);
        // Grey keeps no hue, so a colourful value could not come back from it.
        if (a != cmGrayScale && b != cmGrayScale) expectRoundTrip(colourful, a, b);
        if (HasFailure()) FAIL() << "sample " << sample << " models " << int(a) << " -> " << int(b);
      }
  }
}

TEST_F(ColourConverterTest, FormatsColoursAtDisplayScale) {
  struct TCase {
    TUniColorRec color;
    bool withModel;
    const char* text;
  };
  // Channels are multiplied by their display scale: grey 0.255 becomes 25.5 and RGB 1 becomes 255.
  // Lab values are printed as they are with one decimal, and -20.25 rounds away from zero to
  // -20.3. A wider gap sets the two extra ink channels apart.
  const TCase cases[] = {
      {Rec(cmRGB, {1, 0, 0}), true, "RGB (255,0,0)"},
      {Rec(cmCMYK, {0, 0, 0, 1}), true, "CMYK (0,0,0,100)"},
      {Rec(cmCMYK, {0, 0, 0, 1}), false, "0,0,0,100"},
      {Rec(cmGrayScale, {0.255f}), true, "GrayScale (25.5)"},
      {Rec(cmCieLab, {50, -20.25f, 3}), true, "CieLab (50.0, -20.3, 3.0)"},
      {Rec(cmCMY, {0.1f, 0.5f, 1}), false, "10,50,100"},
      {Rec(cmExtraInk, {0, 0.2f, 0, 0, 0.5f, 1}, 0x12), true, "ExtraInk (0,20,0,0,  50,100)"},
      {Rec(cmSystem, {1}, 3), true, "System (1.00)"},
      {Rec(cmSpotColor, {0.5f}, 3), true, "SpotColor (50.00)"},
      {Rec(9, {0.5f, 1}), true, "<Unknown> (0.5, 1.0, 0.0, 0.0,  0.0, 0.0)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(converter_->FormatColor(c.color, c.withModel), c.text);
  // This guard replaces the fixture's decimal sign until the test ends.
  TNumberLocaleGuard comma(u',');
  EXPECT_EQ(converter_->FormatColor(Rec(cmGrayScale, {0.255f}), false), "25,5");
}

TEST_F(ColourConverterTest, NamesRangesAndSwatchesOfChannels) {
  // The index packs two ink numbers: the high four bits belong to channel 4 and the low four to
  // channel 5, so 0xA3 means inks 10 and 3.
  EXPECT_EQ(TC::GetChannelName(cmExtraInk, 4, 0xA3), "Ink: 10");
  EXPECT_EQ(TC::GetChannelName(cmExtraInk, 5, 0xA3), "Ink: 3");
  EXPECT_EQ(TC::GetChannelName(cmRGB, 3, 0), "");
  EXPECT_EQ(TC::GetChannelName(cmCMYK, 3, 0), "Black");
  EXPECT_EQ(TC::GetChannelName(cmCieLab, 1, 0), "a*");
  EXPECT_EQ(TC::GetChannelName(20, 0, 0), "");

  float min, max, scale;
  TC::GetChannelRange(cmCieLab, 1, min, max, scale);
  EXPECT_EQ((std::array{min, max, scale}), (std::array{-128.0f, 128.0f, 1.0f}));
  TC::GetChannelRange(cmRGB, 2, min, max, scale);
  EXPECT_EQ((std::array{min, max, scale}), (std::array{0.0f, 1.0f, 255.0f}));
  // RGB has no channel 3; the range falls back to 0..1 with scale 1 instead of leaving the outputs
  // unset.
  TC::GetChannelRange(cmRGB, 3, min, max, scale);
  EXPECT_EQ((std::array{min, max, scale}), (std::array{0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(TC::GetChannelCount(cmExtraInk), 6);
  EXPECT_EQ(TC::GetChannelCount(8), 0);

  // The result is packed as alpha, red, green, blue from the top byte down, so this is opaque
  // green.
  EXPECT_EQ(converter_->GetChannelColor(cmRGB, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(converter_->GetChannelColor(cmCMYK, 3, 0), 0xFF000000u);
  EXPECT_EQ(converter_->GetChannelColor(cmCMY, 5, 0), 0xFF000000u);
  // With no spot list attached, a spot colour's swatch is a middle grey.
  EXPECT_EQ(converter_->GetChannelColor(cmSpotColor, 0, 4), 0xFF7F7F7Fu);
  // Ink 0 is no ink: paper white, opaque.
  EXPECT_EQ(converter_->GetChannelColor(cmExtraInk, 5, 0x10), 0xFFFFFFFFu);
  EXPECT_EQ(converter_->GetChannelColor(cmExtraInk, 4, 0x10) >> 24, 0xFFu);
  EXPECT_NE(converter_->GetChannelColor(cmExtraInk, 4, 0x10), 0xFFFFFFFFu);

  EXPECT_EQ(converter_->GetModelName(cmGrayScale, 0), "GrayScale");
  EXPECT_EQ(converter_->GetModelName(8, 0), "<Unknown>");
}

TEST_F(ColourConverterTest, AttachedSpotColoursNameAndColourTheirModel) {
  auto spots = MakeRef<TSpotColorList>();
  spots->Add(SpotRec(4, "Gold \xE9", {1, 0.5f, 0}), true);
  converter_->SetSpotColors(spots.get());
  // Count gives the references beyond the first, so 1 means two holders, and 0 further down means
  // that only this test still holds the list.
  EXPECT_EQ(spots->TReleaseObj::Count(), 1);  // the converter holds a reference of its own
  // The stored name has one byte, E9, for the accented letter; the result is UTF-8, where it takes
  // two.
  EXPECT_EQ(converter_->GetModelName(cmSpotColor, 4), "SpotColor [Gold \xC3\xA9]");
  EXPECT_EQ(converter_->GetModelName(cmSpotColor, 5), "SpotColor");
  EXPECT_EQ(converter_->GetChannelColor(cmSpotColor, 0, 4), 0xFFFF8000u);
  EXPECT_EQ(converter_->FindSpotColor(4)->ID, 4);
  // Attaching the same list again must neither add a reference nor release the one already held.
  converter_->SetSpotColors(spots.get());
  EXPECT_EQ(spots->TReleaseObj::Count(), 1);
  converter_->SetSpotColors(nullptr);
  EXPECT_EQ(spots->TReleaseObj::Count(), 0);
  EXPECT_EQ(converter_->FindSpotColor(4), nullptr);
}

TEST(ColourKinds, DistanceOnlyBetweenColoursOfOneKind) {
  // Two to the power 31 marks colours of different kinds, far above the distances of colours that
  // can be compared.
  const float apart = 2147483648.0f;
  struct TCase {
    TUniColorRec a, b;
    float distance;
  };
  // Distance is the sum of squared channel differences, not its root: 0.5 in red and 0.5 in blue
  // give 0.25 + 0.25 = 0.5. Spot and system colours must also share their index. For extra ink the
  // index is ignored when both ink channels are zero, as with 3 against 5 here.
  const TCase cases[] = {
      {Rec(cmRGB, {1, 0, 0}), Rec(cmCMY, {0, 1, 1}), apart},
      {Rec(cmRGB, {1, 0, 0}), Rec(cmRGB, {0.5f, 0, 0.5f}), 0.5f},
      {Rec(cmSpotColor, {1}, 1), Rec(cmSpotColor, {1}, 2), apart},
      {Rec(cmSpotColor, {1}, 2), Rec(cmSpotColor, {0.5f}, 2), 0.25f},
      {Rec(cmSystem, {1}, 1), Rec(cmSystem, {1}, 3), apart},
      {Rec(cmExtraInk, {0, 0, 0, 0, 0.1f, 0}), Rec(cmExtraInk, {0, 0, 0, 0, 0.1f, 0}), apart},
      {Rec(cmExtraInk, {0.5f, 0, 0, 0, 0, 0}, 3), Rec(cmExtraInk, {0, 0, 0, 0, 0, 0}, 5), 0.25f},
      // Channels the model does not have do not count.
      {Rec(cmGrayScale, {0.5f, 9}), Rec(cmGrayScale, {0.5f, 0}), 0},
  };
  for (const TCase& c : cases) {
    // Exact comparison works because the finite distances listed are sums that a float holds
    // without rounding.
    EXPECT_EQ(ColorDistance(c.a, c.b), c.distance);
    EXPECT_EQ(SameColorKind(c.a, c.b), c.distance != apart);
  }
}

}  // namespace
}  // namespace zn
