/*
 * Feeds setting lines to the user settings and reads the results through the readers, the document
 * model's default lookups and the formatted text. A property holds a user value only once a
 * fitting line was parsed; until then the readers fall back to its default text, and without that
 * to the caller's own value. The file tests add saving, where the former file becomes the .old
 * copy and a failed save must leave both as they were.
 */
#include "framework/settings/user_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "document/def_props.h"
#include "foundation/data/data_values.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

// Lines name a setting by eight hex digits: 300001 is $000493E1, and the next ones count up from
// there.
constexpr int32_t kIntSetting = 300001;
constexpr int32_t kFloatSetting = 300002;
constexpr int32_t kTextSetting = 300003;
constexpr int32_t kNoDefaultSetting = 300004;

// Answers both ways from one table. An unknown id gives an empty name, an unknown face no id.
class TFakeFonts : public IFontDirectory {
 public:
  std::string FaceNameOfFont(int32_t fontID) const override {
    const auto found = names.find(fontID);
    return found == names.end() ? std::string() : found->second;
  }
  std::optional<int32_t> FontIdOfFace(const std::string& faceName) const override {
    for (const auto& [id, name] : names)
      if (name == faceName) return id;
    return std::nullopt;
  }
  std::map<int32_t, std::string> names{{7, "Sans Bold"}, {9, "Serif"}};
};

// The default is given as text and read according to its type. An empty text means that the
// setting has no default.
void AddSetting(TUserSettings& settings, int32_t id, int32_t defType, std::string defText) {
  TPropStoreData store;
  store.PID = id;
  store.DefType = defType;
  store.DefStr = std::move(defText);
  settings.Registry().RegisterProp(std::make_unique<TProperty>(id, "Setting " + std::to_string(id), "", "", &store));
}

// The readers and the font table are declared before the settings, which take their addresses, so
// they are built earlier and destroyed later.
class UserSettingsTest : public ::testing::Test {
 protected:
  UserSettingsTest() : settings(&readers, &fonts) {
    AddSetting(settings, kIntSetting, kDefTypeInteger, "210");
    AddSetting(settings, kFloatSetting, kDefTypeFloat, "2.5");
    AddSetting(settings, kTextSetting, kDefTypeString, "plain");
    AddSetting(settings, kNoDefaultSetting, kDefTypeInteger, "");
    AddSetting(settings, kDefaultFontSetting, kDefTypeInteger, "0");
    settings.Registry().IndexProps();
  }
  // Shows the bare user value, null while none is set, where a reader would hide that behind the
  // default. The id must be registered.
  const TData* ValueOf(int32_t id) { return settings.Registry().FindProp(id)->Value.get(); }

  TSettingsReaders readers;
  TFakeFonts fonts;
  TUserSettings settings;
};

TEST_F(UserSettingsTest, LinesThatDoNotFitAreIgnored) {
  // "$" and eight digits fill nine characters, so "=" has to be the tenth.
  settings.ParseUserSettings({
      "$000493E1 =5",        // "=" not the tenth character
      "$493E1=5",            // short id
      "$000493E1x5",         // no "="
      "//$000493E1=5",       // commented out
      "$000493E4=5",         // no default value
      "$000493E9=5",         // not registered
      "$000493E1=1.5",       // an integer setting refuses a fraction
      "garbage",
      "",
  });
  for (int32_t id : {kIntSetting, kNoDefaultSetting}) EXPECT_EQ(ValueOf(id), nullptr) << id;
}

// A damaged file's number outside the setting's range leaves the default.
TEST_F(UserSettingsTest, NumbersOutsideTheSettingsRangeAreNotTaken) {
  TPropStoreData store;
  store.PID = 300005;
  store.DefType = kDefTypeFloat;
  store.DefStr = "210";
  store.MinValue = 0.1f;
  store.MaxValue = 100000;
  settings.Registry().RegisterProp(std::make_unique<TProperty>(300005, "Page Width", "", "", &store));
  settings.Registry().IndexProps();
  // The limits themselves are allowed, as 0.1 shows. Comparisons with nan are false, so it must
  // not slip through a check that only looks for values too small or too large.
  const std::pair<const char*, float> cases[] = {
      {"$000493E5=-100", 210}, {"$000493E5=0", 210}, {"$000493E5=1e9", 210}, {"$000493E5=nan", 210},
      {"$000493E5=0.1", 0.1f}, {"$000493E5=297", 297},
  };
  for (const auto& [line, expected] : cases) {
    // Without this a refused line would show the number of the case before instead of the default.
    settings.ClearValues();
    settings.ParseUserSettings({line});
    float width = 0;
    EXPECT_TRUE(settings.ReadFloatSetting(300005, width));
    EXPECT_FLOAT_EQ(width, expected) << line;
  }
}

TEST_F(UserSettingsTest, ValuesReadByTheirType) {
  // The value starts after the tenth character, so further "=" signs belong to the text.
  settings.ParseUserSettings({"$000493E1=420", "$000493E2=1.5", "$000493E3=a=b=c"});
  int32_t number = 0;
  float single = 0;
  std::string text;
  readers.ReadInt(kIntSetting, number);
  readers.ReadFloat(kFloatSetting, single);
  readers.ReadString(kTextSetting, text);
  EXPECT_EQ(number, 420);
  EXPECT_FLOAT_EQ(single, 1.5f);
  EXPECT_EQ(text, "a=b=c");
}

TEST_F(UserSettingsTest, ReadersLeaveTheFallbackForUnknownIdsAndOtherTypes) {
  // The starting values are unlike any default, so an untouched variable can be told from one that
  // was read.
  int32_t number = -3;
  bool flag = true;
  std::string text = "fallback";
  readers.ReadInt(999, number);
  readers.ReadBool(999, flag);
  readers.ReadString(kIntSetting, text);
  EXPECT_EQ(number, -3);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "fallback");
  readers.ReadInt(kIntSetting, number);
  EXPECT_EQ(number, 210);  // the default stands in for a missing value
}

TEST_F(UserSettingsTest, BooleanReaderUsesTheLowByte) {
  // 256 is 0x100, whose low byte is 0. The flag starts as true to make the change visible.
  settings.ParseUserSettings({"$000493E1=256"});
  bool flag = true;
  readers.ReadBool(kIntSetting, flag);
  EXPECT_FALSE(flag);
}

TEST_F(UserSettingsTest, FormatWritesCurrentValuesAndCommentsDefaults) {
  settings.ParseUserSettings({"$000493E2=0.1"});
  // Each setting takes three lines: a title, the value and a blank. Setting 300004 has neither
  // value nor default and is left out, and 0.1 is written back without the digits a float adds.
  const std::vector<std::string> expected = {
      "// 300001 Setting 300001", "//$000493E1=210", "",
      "// 300002 Setting 300002", "$000493E2=0.1",   "",
      "// 300003 Setting 300003", "//$000493E3=plain", "",
      "// 300016 Setting 300016", "//$000493F0=0",   "",
  };
  EXPECT_EQ(settings.FormatUserSettings(), expected);
}

TEST_F(UserSettingsTest, FormatThenParseRestoresEveryValue) {
  settings.ParseUserSettings({"$000493E1=-7", "$000493E2=3.25", "$000493E3=x y", "$000493F0=9"});
  const auto lines = settings.FormatUserSettings();
  // Font id 9 has a name in the table, so the face is written as well, ahead of the settings.
  EXPECT_EQ(lines[0], "//Fontname");
  EXPECT_EQ(lines[1], "<FN>=\"Serif\"");

  TSettingsReaders otherReaders;
  TUserSettings copy(&otherReaders, &fonts);
  // The copy's defaults are all "0", so equal lines can only come from the parsed values.
  for (int32_t id : {kIntSetting, kFloatSetting, kTextSetting, kDefaultFontSetting})
    AddSetting(copy, id, settings.Registry().FindProp(id)->DefType, "0");
  copy.ParseUserSettings(lines);
  EXPECT_EQ(copy.FormatUserSettings(), lines);
  EXPECT_EQ(copy.FontName(), "Serif");

  copy.ClearValues();
  for (const std::string& line : copy.FormatUserSettings()) {
    if (line.find("$") != std::string::npos) {
      // With the values cleared only defaults are left, and those are written as comments.
      EXPECT_TRUE(line.starts_with("//$")) << line;
    }
  }
}

TEST_F(UserSettingsTest, DefaultFontByFaceName) {
  settings.ParseUserSettings({"<FN>=\"Sans Bold\""});
  int32_t fontID = 0;
  readers.ReadInt(kDefaultFontSetting, fontID);
  EXPECT_EQ(fontID, 7);
  // The face is looked up before anything is stored, so the earlier 7 survives.
  settings.ParseUserSettings({"<FN>=\"Missing Face\""});
  readers.ReadInt(kDefaultFontSetting, fontID);
  EXPECT_EQ(fontID, 7);  // an unknown face leaves the setting unchanged
}

TEST_F(UserSettingsTest, ReadersGoWithTheSettings) {
  {
    TSettingsReaders ownReaders;
    {
      TUserSettings scoped(&ownReaders);
      EXPECT_TRUE(ownReaders.Installed());
    }
    EXPECT_FALSE(ownReaders.Installed());
  }
}

TEST_F(UserSettingsTest, DocumentModelReadsTheSettingsWhileTheyLive) {
  EXPECT_EQ(DefPropInt(kIntSetting, 0), 210);
  EXPECT_EQ(DefPropFloat(kFloatSetting, 9), 2.5f);
  // No value and no default, so the caller's 9 comes back.
  EXPECT_EQ(DefPropFloat(kNoDefaultSetting, 9), 9.0f);
  // From here on even a setting with a default yields the caller's number.
  settings.RemoveReaders();
  EXPECT_EQ(DefPropInt(kIntSetting, 0), 0);
}

class UserSettingsFileTest : public UserSettingsTest {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, which keeps the tests apart; a folder left by an
    // earlier run is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("zn_user_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    fileName = (folder / "settings.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  static std::string Read(const std::string& name) {
    std::string bytes;
    ReadFileBytes(name, bytes);
    return bytes;
  }

  std::filesystem::path folder;
  std::string fileName;
};

TEST_F(UserSettingsFileTest, SaveKeepsTheOldCopyAndLoadsBack) {
  settings.LoadFromFile(fileName);  // missing file: nothing changes
  EXPECT_EQ(ValueOf(kIntSetting), nullptr);
  settings.ParseUserSettings({"$000493E1=5"});
  settings.SaveToFile(fileName);
  const std::string first = Read(fileName);
  settings.ParseUserSettings({"$000493E1=6"});
  settings.SaveToFile(fileName);
  // The second save moved the file with 5 aside before the one with 6 took its place.
  EXPECT_EQ(Read(fileName + ".old"), first);

  // Clears the 6 from memory, so the number read below must come from the file.
  settings.ClearValues();
  settings.LoadFromFile(fileName);
  int32_t number = 0;
  readers.ReadInt(kIntSetting, number);
  EXPECT_EQ(number, 6);
}

TEST_F(UserSettingsFileTest, SaveOverAFolderFailsAndKeepsTheOldCopy) {
  // A folder with something in it cannot be replaced by a file, which makes the save fail. The
  // .old copy must not have been given up by then.
  std::filesystem::create_directories(folder / "settings.txt" / "inside");
  std::ofstream(fileName + ".old") << "kept";
  EXPECT_THROW(settings.SaveToFile(fileName), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.txt" / "inside"));
  EXPECT_EQ(Read(fileName + ".old"), "kept");
}

TEST_F(UserSettingsFileTest, FailedSaveLeavesThePreviousFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // Saving twice creates both the file and its .old copy, so there is something to preserve on
  // each side.
  settings.SaveToFile(fileName);
  settings.ParseUserSettings({"$000493E1=8"});
  settings.SaveToFile(fileName);
  const std::string previous = Read(fileName);
  const std::string previousOld = Read(fileName + ".old");
  // Without write permission on the folder no file in it can be created or renamed, though the
  // existing ones stay readable.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  settings.ParseUserSettings({"$000493E1=9"});
  EXPECT_THROW(settings.SaveToFile(fileName), std::system_error);
  // Restored before the checks, since TearDown could not empty the folder otherwise.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(Read(fileName), previous);
  EXPECT_EQ(Read(fileName + ".old"), previousOld);
}

}  // namespace
}  // namespace zn
