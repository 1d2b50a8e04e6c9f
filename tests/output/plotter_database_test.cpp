/*
 * Covers the cutter definitions from single text lines up to the stored list of user cutters. An
 * emulation is a set of key lines, while info and settings are tab-separated lines; a user cutter
 * needs all three, wrapped in begin and end lines. The database gathers emulations by name from a
 * built-in entry and a file, and the manager loads and saves whole cutters as binary values in a
 * settings file. Small helpers build valid text that a test then damages in one place. Many tests
 * format an object and parse it again, so parser and formatter have to change together.
 */
#include "output/cutting/plotter_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/cutting/plotter_manager.h"
#include "output/cutting/plotter_text.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using Lines = std::vector<std::string>;

// The required keys of a valid emulation named Name.
Lines EmulationLines(const std::string& name, const std::string& xu = "40") {
  // The XU value is passed as text so that tests can also hand in something that is not a usable
  // number. Lines appended after these override them, because a repeated key takes the later
  // value.
  return {"EN=" + name, "XU=" + xu, "YU=40", "MC=PU;PA%.0f,%.0f", "LC=;PD%.0f,%.0f", "PC=,%.0f,%.0f"};
}

Lines Block(const std::string& begin, const Lines& body, const std::string& end) {
  Lines lines = {begin};
  lines.insert(lines.end(), body.begin(), body.end());
  // An empty end line leaves the block open, which is how the tests build a truncated definition.
  if (!end.empty()) lines.push_back(end);
  return lines;
}

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The fields are the ID, two required texts, the media width and the media length, parted by tabs.
// The width of 610.5 shows whether fractions survive.
const std::string kInfoLine = "7\tCutter\tModel\t610.5\t5000";
// The two blank fields must stay: the fourth field is required, and without them the text would
// move to another place.
const std::string kSettingsLine = "Port\t\t\tDriver";

Lines Definition(const Lines& emulation, bool withEmulationEnd = true) {
  return Concat({Block(kBeginPlotterLine, {kInfoLine}, kEndPlotterLine),
                 Block(kBeginSettingsLine, {kSettingsLine}, kEndSettingsLine),
                 Block(kBeginEmulationLine, emulation, withEmulationEnd ? kEndEmulationLine : "")});
}

// Names are matched with their case, so the lower-case name fails, and a failed load leaves the
// object as it was. The built-in entry must also pass the template check.
TEST(PlotterEmulation, BuiltInHpglAndUnknownName) {
  TPlotterEmulation e;
  EXPECT_FALSE(e.LoadDefaults("hpgl"));
  EXPECT_EQ(e, TPlotterEmulation());
  ASSERT_TRUE(e.LoadDefaults("HPGL"));
  EXPECT_TRUE(e.BuiltIn && e.IsValid());
  EXPECT_EQ(e.XU, 40.0f);
  EXPECT_EQ(e.FU, 1.0f);
  EXPECT_EQ(e.HE, "IN;(TOOL)(FORCE)(SPEED)(UPSPEED)PU;PA0,0;");
  EXPECT_EQ(e.FD, "!PG%.2f;");
  EXPECT_TRUE(e.UC.empty() && e.Macros.empty());
  EXPECT_EQ(e.FindBadTemplate(), "");
}

TEST(PlotterEmulation, ParsesKeysValuesAndMacros) {
  TPlotterEmulation e;
  Lines lines = EmulationLines("Mine");
  // A line is split at its first equals sign, so the value of HE keeps the second one. Lines
  // without a key or without an equals sign are dropped, and keys in lower case do not count. PR=2
  // is true because it is not 0, while LR=x cannot be read and stays false. Between the macro
  // marks a line needs an equals sign to be kept, and after them normal keys go on, with the last
  // PU winning.
  lines.insert(lines.end(),
               {"HE=IN;A=B;", "=ignored", "no equals sign", "sc=lower case is no key", "PR=2", "LR=x", "FU=2.5",
                "BeginMacros", "TOOL=SP1;", "dropped without equals", "", "EndMacros", "PU=PU;", "PU=later wins"});
  ASSERT_TRUE(e.ParsePlotterEmulation(lines));
  EXPECT_FALSE(e.BuiltIn);
  EXPECT_EQ(e.HE, "IN;A=B;");
  EXPECT_EQ(e.SC, "");
  EXPECT_TRUE(e.PR);
  EXPECT_FALSE(e.LR);
  EXPECT_EQ(e.FU, 2.5f);
  EXPECT_EQ(e.Macros, Lines{"TOOL=SP1;"});
  EXPECT_EQ(e.PU, "later wins");
}

// A valid emulation needs a name, the move command and a scale that is finite and not 0. The text
// inf can be read as a number, so testing for 0 alone would let it through.
TEST(PlotterEmulation, Validity) {
  struct Case {
    const char* what;
    Lines lines;
    bool valid;
  };
  const Case cases[] = {
      {"complete", EmulationLines("A"), true},
      {"XU is 0", EmulationLines("A", "0"), false},
      {"XU unreadable", EmulationLines("A", "forty"), false},
      {"XU not finite", EmulationLines("A", "inf"), false},
      {"no name", EmulationLines(""), false},
      {"no move command", {"EN=A", "XU=1", "YU=1", "LC=x", "PC=y"}, false},
  };
  for (const Case& c : cases) {
    TPlotterEmulation e;
    EXPECT_EQ(e.ParsePlotterEmulation(c.lines), c.valid) << c.what;
  }
}

TEST(PlotterEmulation, FormatReadsBackAndFlagsBadTemplates) {
  TPlotterEmulation e;
  ASSERT_TRUE(e.LoadDefaults("HPGL"));
  e.Macros = {"TOOL=SP1;", "X=a=b"};
  // 0.1 has no exact binary form, so the round trip fails if the formatter writes too few digits.
  e.FU = 0.1f;
  TPlotterEmulation back;
  ASSERT_TRUE(back.ParsePlotterEmulation(e.FormatLines()));
  // Parsing marks an emulation as not built in. The flag is set by hand here so that the
  // comparison covers the remaining fields.
  back.BuiltIn = true;
  EXPECT_EQ(back, e);

  // The coordinates are floating-point numbers, so %d does not suit them. The check answers the
  // key of the offending template, and an empty text when there is none.
  e.LC = ";PD%d,%d";
  EXPECT_EQ(e.FindBadTemplate(), "LC");
  e.LC = ";PD%.0f,%.0f";
  e.SC = "VS%.0f%.0f";  // one number more than a speed has
  EXPECT_EQ(e.FindBadTemplate(), "SC");
}

// Three fields are the minimum; missing numbers read as 0 and missing triples as three zeros.
TEST(PlotterInfo, ShortLinesTakeDefaults) {
  TPlotterInfo info;
  ASSERT_TRUE(info.Parse("3\tA\tB"));
  EXPECT_EQ(info.PlotterID(), 3);
  EXPECT_EQ(info.MediaWidth(), 0.0f);
  EXPECT_EQ(info.Integer(13), 0);
  EXPECT_EQ(info.Triple(9), (TIntTriple{0, 0, 0}));

  // Fields count from 0, so 1,2 is field 9 and 4,x,6,7 is field 10. A short triple is filled with
  // 0, an unreadable part becomes 0 in its place, and a fourth number is ignored. An ID of 0 is
  // allowed, a negative one is not.
  ASSERT_TRUE(info.Parse("0\tA\tB\t610\tlong\t1\t\t\t\t1,2\t4,x,6,7\t"));
  EXPECT_EQ(info.MediaWidth(), 610.0f);
  EXPECT_EQ(info.MediaLength(), 0.0f);
  EXPECT_EQ(info.Triple(9), (TIntTriple{1, 2, 0}));
  EXPECT_EQ(info.Triple(10), (TIntTriple{4, 0, 6}));

  for (const char* bad : {"", "-1\tA\tB", "x\tA\tB", "1\t\tB", "1\tA"}) EXPECT_FALSE(info.Parse(bad)) << bad;
}

TEST(PlotterSettings, FieldKindsAndRequiredFields) {
  TPlotterSettings s;
  EXPECT_FALSE(s.Parse("A\t\t\t"));
  std::string line = "A\tB\tC\tD";
  // These values start at field 4, after A to D, and bring the line to 23 fields. Most of them
  // equal their own field number or lie near it, which makes a shifted field easy to spot.
  const char* rest[] = {"1.5", "2",   "3",  "4",    "5",  "6",     "7",  "",  "12",   "13",
                        "14",  "0.5", "16", "True", "-1", "maybe", "20", "0", "FALSE"};
  for (const char* field : rest) line += std::string("\t") + field;
  ASSERT_TRUE(s.Parse(line));
  EXPECT_EQ(s.FieldCount(), TPlotterSettings::kFieldCount);
  EXPECT_EQ(s.Float(4), 1.5f);
  EXPECT_EQ(s.Integer(8), 5);
  EXPECT_EQ(s.Float(11), 0.001f);  // empty: its own default
  // A flag is on for a number other than 0 or for the word true in mixed case. Unreadable text
  // such as maybe counts as off.
  EXPECT_TRUE(s.Flag(15));         // 0.5 is not 0
  EXPECT_TRUE(s.Flag(17) && s.Flag(18));
  EXPECT_FALSE(s.Flag(19) || s.Flag(21) || s.Flag(22));
  EXPECT_EQ(s.Integer(20), 20);

  TPlotterSettings back;
  ASSERT_TRUE(back.Parse(s.FormatLine()));
  EXPECT_EQ(back, s);
}

TEST(UserPlotter, NeedsAllThreeBlocks) {
  TUserPlotter p;
  ASSERT_TRUE(p.Parse(Definition(EmulationLines("E"))));
  EXPECT_EQ(p.Info->MediaWidth(), 610.5f);
  EXPECT_EQ(p.Emulation->EN, "E");

  // An emulation without its end line fails the whole cutter. The info and settings read on the
  // way are cleared too, as are the values left from the successful parse before.
  EXPECT_FALSE(p.Parse(Definition(EmulationLines("E"), false)));
  EXPECT_FALSE(p.Info || p.Settings || p.Emulation);

  // A later block replaces an earlier one, also with a failure.
  Lines later = Definition(EmulationLines("E"));
  const Lines badInfo = Block(kBeginPlotterLine, {"x\tA\tB"}, kEndPlotterLine);
  later.insert(later.end(), badInfo.begin(), badInfo.end());
  EXPECT_FALSE(p.Parse(later));
  // An empty block is harmless when a good one of the same kind follows, but in the opposite order
  // it wipes out the good one and the cutter is refused.
  EXPECT_TRUE(p.Parse(Concat({Block(kBeginPlotterLine, {}, kEndPlotterLine), Definition(EmulationLines("E"))})));
  EXPECT_FALSE(p.Parse(Concat({Definition(EmulationLines("E")), Block(kBeginSettingsLine, {}, kEndSettingsLine)})));
}

TEST(UserPlotter, FormatReadsBack) {
  TUserPlotter p;
  ASSERT_TRUE(p.Parse(Definition(EmulationLines("E"))));
  // The formatter turns the tab into a blank, so the object read back differs from the original in
  // this field. Giving the original the blank as well lets the comparison below cover the other
  // fields.
  p.Info->SetField(6, std::string("with\ttab"));
  TUserPlotter back;
  ASSERT_TRUE(back.Parse(p.FormatLines()));
  EXPECT_EQ(back.Info->Text(6), "with tab");  // a tab would split the line
  p.Info->SetField(6, std::string("with tab"));
  EXPECT_EQ(*back.Info, *p.Info);
  EXPECT_EQ(*back.Settings, *p.Settings);
  EXPECT_EQ(*back.Emulation, *p.Emulation);
}

// The file's HPGL entry replaces the built-in one, and the second abc replaces the first. Bad is
// refused for its scale of 0. Restarted has no end line, so the begin line of Zed discards it and
// starts afresh.
TEST(PlotterDatabase, FileReplacesBuiltInAndLaterDuplicateWins) {
  TPlotterDatabase db;
  db.AddDefaultHPGL();
  db.LoadEmulations(Concat({Block(kBeginEmulationLine, EmulationLines("HPGL", "10"), kEndEmulationLine),
                            Block(kBeginEmulationLine, EmulationLines("abc", "1"), kEndEmulationLine),
                            Block(kBeginEmulationLine, EmulationLines("abc", "2"), kEndEmulationLine),
                            Block(kBeginEmulationLine, EmulationLines("Bad", "0"), kEndEmulationLine),
                            Block(kBeginEmulationLine, {"EN=Restarted"}, ""),
                            Block(kBeginEmulationLine, EmulationLines("Zed"), kEndEmulationLine)}));
  // Sorting goes by byte values, so Zed stands before abc.
  db.SortByName();
  std::vector<std::string> names;
  for (const TPlotterEmulation& e : db.Emulations) names.push_back(e.EN);
  EXPECT_EQ(names, (std::vector<std::string>{"HPGL", "Zed", "abc"}));  // bytes: upper case first
  EXPECT_EQ(db.FindEmulation("HPGL")->XU, 10.0f);
  EXPECT_FALSE(db.FindEmulation("HPGL")->BuiltIn);
  EXPECT_EQ(db.FindEmulation("abc")->XU, 2.0f);
  EXPECT_EQ(db.FindEmulation("Bad"), nullptr);
}

// The built-in entry is always part of the count, so at least three emulations must come from the
// file. A template that does not fit its numbers is reported under the emulation's name.
TEST(PlotterDatabase, ShippedEmulationsAreValidAndWellFormed) {
  TPlotterManager manager;
  manager.EmulationsFile = zn::test::TestDataDir() + "/../../data/System/Data/" + kEmulationsFileName;
  manager.LoadDatabase();
  ASSERT_GE(manager.Database->Emulations.size(), 4u);
  EXPECT_NE(manager.Database->FindEmulation("Generic HPGL cutter"), nullptr);
  for (const TPlotterEmulation& e : manager.Database->Emulations) {
    EXPECT_TRUE(e.IsValid()) << e.EN;
    EXPECT_EQ(e.FindBadTemplate(), "") << e.EN;
  }
}

// A missing file counts as success with nothing loaded, because the built-in entry can do without
// it. A file one byte over the limit is refused.
TEST(PlotterDatabase, MissingFileLoadsNothingAndOversizedIsRefused) {
  test::TTempFolder folder;
  TPlotterDatabase db;
  EXPECT_TRUE(db.LoadEmulationsFile(folder / "none.dat"));
  EXPECT_TRUE(db.Emulations.empty());
  test::WriteTextFile(folder / "big.dat", std::string(kMaxEmulationsFileSize + 1, ' '));
  EXPECT_FALSE(db.LoadEmulationsFile(folder / "big.dat"));
}

// Gives each test its own temporary folder as the settings location, so stored cutters cannot leak
// from one test into the next.
class PlotterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.ConfigHome = folder.Path();
    manager.RegistryKey = "Software\\CorvaneCorp\\ZantrelPro";
  }
  // The path follows the last two parts of the registry key set above and must change along with
  // it.
  std::string StoreFile() const { return folder / "CorvaneCorp/ZantrelPro.conf"; }
  // Cutters are stored as raw bytes of text with CR LF line ends. Writing them here without the
  // manager lets tests plant values that it would refuse to save.
  static std::vector<uint8_t> Bytes(const Lines& lines) {
    const std::string text = JoinCrLfLines(lines);
    return {text.begin(), text.end()};
  }

  test::TTempFolder folder;
  TPlotterManager manager;
};

TEST_F(PlotterManagerTest, MissingStoreGivesNoCutters) {
  EXPECT_TRUE(manager.LoadUserPlotters());
  EXPECT_TRUE(manager.GetPlotterNames().empty());
}

// Two of the six values are usable. The one typed as text holds a complete definition and is
// skipped for its type alone, and the names come back in the order of writing, not sorted.
TEST_F(PlotterManagerTest, SkipsWrongTypesEmptyAndInvalidValuesInStoreOrder) {
  {
    // The inner scope ends the store object before the manager opens the same file.
    TSettingsStore store(StoreFile());
    store.WriteBinary("Plotters", "Zeta", Bytes(Definition(EmulationLines("E"))));
    store.WriteString("Plotters", "Typed as text", JoinCrLfLines(Definition(EmulationLines("E"))));
    store.WriteInteger("Plotters", "Number", 5);
    store.WriteBinary("Plotters", "Empty", {});
    store.WriteBinary("Plotters", "No emulation end", Bytes(Definition(EmulationLines("E"), false)));
    store.WriteBinary("Plotters", "Alpha", Bytes(Definition(EmulationLines("F"))));
  }
  ASSERT_TRUE(manager.LoadUserPlotters());
  EXPECT_EQ(manager.GetPlotterNames(), (std::vector<std::string>{"Zeta", "Alpha"}));
  // The old entry shows that filling replaces the list instead of adding to it.
  std::vector<std::string> filled = {"old"};
  manager.FillPlotterNames(filled);
  EXPECT_EQ(filled, manager.GetPlotterNames());
  EXPECT_EQ(manager.FindPlotter("Alpha")->Emulation->EN, "F");
}

TEST_F(PlotterManagerTest, SavedCutterLoadsBackAndDeletes) {
  TUserPlotter p;
  ASSERT_TRUE(p.Parse(Definition(EmulationLines("Caf\xC3\xA9"))));  // a non-ASCII name survives the 8-bit bytes
  p.Name = "Shop cutter";
  ASSERT_TRUE(manager.SaveUserPlotter(p)) << manager.LastError;
  ASSERT_TRUE(manager.LoadUserPlotters());
  ASSERT_EQ(manager.UserPlotters.size(), 1u);
  const TUserPlotter& back = manager.UserPlotters[0];
  EXPECT_EQ(back.Name, "Shop cutter");
  EXPECT_EQ(back.Emulation->EN, "Caf\xC3\xA9");
  EXPECT_EQ(*back.Info, *p.Info);
  // Deleting reports whether there was something to delete, so the second call answers false.
  EXPECT_TRUE(manager.DeleteUserPlotter("Shop cutter"));
  EXPECT_FALSE(manager.DeleteUserPlotter("Shop cutter"));
  ASSERT_TRUE(manager.LoadUserPlotters());
  EXPECT_TRUE(manager.UserPlotters.empty());

  // A name alone is not enough: a cutter without its three parts is refused, and LastError says
  // why.
  TUserPlotter incomplete;
  incomplete.Name = "x";
  EXPECT_FALSE(manager.SaveUserPlotter(incomplete));
  EXPECT_FALSE(manager.LastError.empty());
}

// Saving into a store that cannot be read must fail, since rewriting it would lose the lines that
// were not understood. The last check compares the whole text to prove that nothing was written.
TEST_F(PlotterManagerTest, DamagedStoreIsReportedAndKept) {
  test::WriteTextFile(StoreFile(), "[Plotters]\nthis is no value line\n");
  EXPECT_FALSE(manager.LoadUserPlotters());
  EXPECT_FALSE(manager.LastError.empty());
  EXPECT_TRUE(manager.UserPlotters.empty());
  TUserPlotter p;
  ASSERT_TRUE(p.Parse(Definition(EmulationLines("E"))));
  p.Name = "A";
  EXPECT_FALSE(manager.SaveUserPlotter(p));
  EXPECT_EQ(test::ReadTextFile(StoreFile()), "[Plotters]\nthis is no value line\n");
}

// A key that does not lie under the expected path is reported as an error, unlike a missing store,
// which counts as empty.
TEST_F(PlotterManagerTest, KeyOutsideTheProductIsReported) {
  manager.RegistryKey = "Elsewhere";
  EXPECT_FALSE(manager.LoadUserPlotters());
  EXPECT_FALSE(manager.LastError.empty());
}

// No emulations file is set here, so the database holds the built-in entry and nothing more.
TEST(PlotterManager, DatabaseHasBuiltInHpglWithoutFile) {
  TPlotterManager manager;
  manager.LoadDatabase();
  ASSERT_EQ(manager.Database->Emulations.size(), 1u);
  EXPECT_TRUE(manager.Database->Emulations[0].BuiltIn);
}

}  // namespace
}  // namespace zn
