// Trace modes: the INI text round trip, refusal of damaged presets, and how
// the smoothing and corner sliders map onto the advanced settings.
#include "images/trace/trace_presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "images/trace/vectorize_session.h"

namespace zn::test {
namespace {

// An empty path and a path to no file both count as having no presets, not as a problem, so the
// list falls back to the built-in preset at index 0.
TEST(TracePresets, WithoutFilesTheListHoldsDefaultOnly) {
  const TTracePresetList list = LoadAllTracePresets("", "/nonexistent/TracePresets.ini");
  ASSERT_EQ(list.Presets.size(), 1u);
  EXPECT_EQ(list.Presets[0].Name, "Default");
  EXPECT_EQ(list.Presets[0].Index, 0);
  EXPECT_TRUE(list.Problems.empty());
}

// Index is the number in the section's name, not the place in the list: with Preset_01 skipped for
// lack of Def_Name, Photo stands second but keeps index 2. A skipped section adds no entry to
// Problems.
TEST(TracePresets, NamelessSectionsAreSkippedAndIndicesKept) {
  // The last header also shows that spaces inside the brackets and lower case still match a preset
  // section.
  const TTracePresetList list = ReadTracePresets(
      "[Presets]\nCount=3\n[Preset_00]\nDef_Name=Logo\nRS_Max=12\n[Preset_01]\nDef_Hint=no name\n"
      "[ preset_02 ]\nDef_Name=Photo\nDef_Smooth=0.75\n");
  ASSERT_EQ(list.Presets.size(), 2u);
  EXPECT_EQ(list.Presets[0].Index, 0);
  EXPECT_EQ(list.Presets[1].Index, 2);
  EXPECT_FLOAT_EQ(list.Presets[0].RawSmoothRange.Max, 12);
  EXPECT_FLOAT_EQ(list.Presets[0].RawSmoothRange.Mid, 1) << "missing keys keep the built-in value";
  EXPECT_FLOAT_EQ(list.Presets[1].DefSmooth, 0.75f);
  EXPECT_TRUE(list.Problems.empty());
}

TEST(TracePresets, TextRoundTripKeepsEveryField) {
  TTracePreset a;
  a.Name = "Lettering";
  a.Hint = "Brush strokes";
  a.DefSmooth = 0.25f;
  a.DefCorner = 0.8f;
  a.DefDetail = 0.1f;
  a.RawSmoothRange = {0.5f, 2, 12};
  a.SplineRange = {2, 5, 19.5f};
  a.LineTolRange = {0.01f, 0.02f, 0.05f};
  a.CornerSepRange = {1, 6, 20};
  a.CornerDevRange = {0, 1.5f, 10};
  // The default preset goes first so that the one under test is written as section 1, and the
  // index read back comes from that place, since a.Index is never set.
  const TTracePresetList back = ReadTracePresets(TracePresetsText({TTracePreset{}, a}));
  ASSERT_EQ(back.Presets.size(), 2u);
  const TTracePreset& b = back.Presets[1];
  EXPECT_EQ(b.Index, 1);
  EXPECT_EQ(b.Name, a.Name);
  EXPECT_EQ(b.Hint, a.Hint);
  // Exact comparison on purpose: 0.8f and 0.1f have no short binary form, so the text must carry
  // enough digits to give back the same float.
  EXPECT_EQ(b.DefSmooth, a.DefSmooth);
  EXPECT_EQ(b.DefCorner, a.DefCorner);
  EXPECT_EQ(b.DefDetail, a.DefDetail);
  for (auto range : {&TTracePreset::RawSmoothRange, &TTracePreset::SplineRange, &TTracePreset::LineTolRange,
                     &TTracePreset::CornerSepRange, &TTracePreset::CornerDevRange}) {
    EXPECT_EQ((b.*range).Min, (a.*range).Min);
    EXPECT_EQ((b.*range).Mid, (a.*range).Mid);
    EXPECT_EQ((b.*range).Max, (a.*range).Max);
  }
}

TEST(TracePresets, UserFileRoundTripAndFollowsProgramPresets) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "trace_presets_test";
  // Clears what an interrupted earlier run may have left. Neither this folder nor its Settings
  // subfolder exists afterwards, so saving has to create the missing parent folders.
  std::filesystem::remove_all(dir);
  const std::string program = (dir / "program.ini").string(), user = (dir / "Settings" / "own.ini").string();
  TTracePreset logo;
  logo.Name = "Logo";
  TTracePreset mine;
  mine.Name = "Mine";
  mine.DefSmooth = 0.9f;
  SaveTracePresetFile(program, {logo});
  SaveTracePresetFile(user, {mine});
  const TTracePresetList all = LoadAllTracePresets(program, user);
  // Two entries, not three: the built-in Default is not added once the files supply presets.
  ASSERT_EQ(all.Presets.size(), 2u);
  EXPECT_EQ(all.Presets[0].Name, "Logo");
  // Neither preset sets UserPreset before saving; loading marks it according to which of the two
  // files the preset came from.
  EXPECT_FALSE(all.Presets[0].UserPreset);
  EXPECT_EQ(all.Presets[1].Name, "Mine");
  EXPECT_TRUE(all.Presets[1].UserPreset);
  EXPECT_FLOAT_EQ(all.Presets[1].DefSmooth, 0.9f);
  std::filesystem::remove_all(dir);
}

TEST(TracePresets, DamagedPresetsAreRefusedWithAMessage) {
  // A sound section precedes each damaged one, to show that a refusal drops only its own section.
  const std::string good = "[Preset_00]\nDef_Name=Good\n";
  struct Case {
    const char* What;
    std::string Section;
  };
  // Each section has a Def_Name, so it is refused for its bad value and not silently skipped as
  // nameless. The last name is one character over the limit.
  const Case cases[] = {
      {"not a number", "Def_Name=Bad\nRS_Max=ten\n"},
      {"above the spin range", "Def_Name=Bad\nSL_Max=1e9\n"},
      {"negative", "Def_Name=Bad\nCD_Min=-1\n"},
      {"slider beyond 1", "Def_Name=Bad\nDef_Cnr=1.5\n"},
      {"not finite", "Def_Name=Bad\nLT_Mid=nan\n"},
      {"name too long", "Def_Name=" + std::string(kMaxTracePresetName + 1, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    const TTracePresetList list = ReadTracePresets("[Presets]\nCount=2\n" + good + "[Preset_01]\n" + c.Section);
    ASSERT_EQ(list.Presets.size(), 1u) << c.What;
    EXPECT_EQ(list.Presets[0].Name, "Good") << c.What;
    ASSERT_EQ(list.Problems.size(), 1u) << c.What;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the section's name.
    EXPECT_EQ(list.Problems[0].rfind("Preset_01: ", 0), 0u) << c.What;
  }
}

TEST(TracePresets, DamagedFilesGiveNoPresets) {
  // Here one problem stands for the whole text. In the last case the semicolons alone fill the
  // size limit, so the header pushes the text over it and even its well-formed preset is lost.
  for (const std::string& text : {std::string("[Presets]\nCount=5000\n"), std::string("[Presets]\nCount=-1\n"),
                                  std::string("[Presets]\nCount=many\n"),
                                  "[Presets]\nCount=1\n[Preset_00]\nDef_Name=A\n" +
                                      std::string(kMaxTracePresetText, ';')}) {
    const TTracePresetList list = ReadTracePresets(text);
    EXPECT_TRUE(list.Presets.empty());
    EXPECT_EQ(list.Problems.size(), 1u);
  }
}

TEST(TracePresets, BuiltInRangesMapTheSliders) {
  const TTracePreset p;
  struct Case {
    float S, RawSmooth, Spline;
  };
  // Slider 0 gives a range's Min, 0.5 its Mid and 1 its Max: 0, 1, 10 for RawSmooth and 1, 3, 20
  // for SplineLevel.
  for (const Case& c : {Case{0.5f, 1, 3}, Case{1, 10, 20}, Case{0, 0, 1}}) {
    TTraceSettings s;
    MapSmoothing(p, c.S, s);
    EXPECT_NEAR(s.RawSmooth, c.RawSmooth, 1e-4) << c.S;
    EXPECT_NEAR(s.SplineLevel, c.Spline, 1e-4) << c.S;
  }
  TTraceSettings s;
  MapCorners(p, 0.5f, s);
  EXPECT_FLOAT_EQ(s.LineTolerance, 0.015f) << "a constant range interpolates straight";
  EXPECT_EQ(s.MaxCornerSep, 8);
  EXPECT_NEAR(s.MaxCornerDev, 2.1f, 1e-5);
}

TEST(TracePresets, RangeWithMiddleAtOrBelowMinimumIsStraight) {
  // Straight from Min to Max: 2 + 0.25 * (10 - 2) = 4. The next range ignores its middle of 1 in
  // the same way: 2 + 0.5 * 8 = 6.
  EXPECT_FLOAT_EQ(MapRange({2, 2, 10}, 0.25f), 4);
  EXPECT_FLOAT_EQ(MapRange({2, 1, 10}, 0.5f), 6);
  EXPECT_FLOAT_EQ(MapRange({0, 0, 10}, 0.5f), 5) << "a middle of 0 gives no curve";
  // This middle lies above the minimum, so the straight rule does not apply, yet slider 0 must
  // still land on Min.
  EXPECT_FLOAT_EQ(MapRange({0, 3, 4}, 0), 0);
}

TEST(TracePresets, AppliedPresetDrivesTheTraceSettings) {
  auto bitmap = std::make_shared<TBitmap32>(8, 8);
  bitmap->Clear(0xFFFFFFFFu);
  TVectorizeSession session(bitmap, TAffineMatrix{});
  TTracePreset smooth;
  smooth.Name = "Smooth";
  smooth.DefSmooth = 1;
  smooth.DefCorner = 0;
  smooth.SplineRange = {2, 4, 16};
  session.SetPresets({TTracePreset{}, smooth});
  ASSERT_TRUE(session.ApplyPreset(1));
  const TTraceSettings s = session.TraceSettings();
  // Only SplineRange was changed, so slider 1 yields the built-in RawSmooth maximum of 10 beside
  // the preset's own 16.
  EXPECT_FLOAT_EQ(s.RawSmooth, 10);
  EXPECT_FLOAT_EQ(s.SplineLevel, 16);
  EXPECT_EQ(s.MaxCornerSep, 0);
  EXPECT_FLOAT_EQ(s.MaxCornerDev, 0);
  session.SetSmoothing(0.5f);
  EXPECT_NEAR(session.TraceSettings().SplineLevel, 4, 1e-4) << "the slider follows the applied preset's range";
  EXPECT_FALSE(session.ApplyPreset(5));
  // The requested index is kept even when no such preset exists, so PresetIndex can lie past the
  // list; only the return value tells whether a preset was applied.
  EXPECT_EQ(session.PresetIndex(), 5);
}

}  // namespace
}  // namespace zn::test
