/*
 * Tests the store that keeps typed settings in one file per product, from mapping a registry-style
 * key path to a file name through reading, writing and deleting. Many checks open a second store
 * on the same file, which shows that changes reach the disk rather than just memory. The failure
 * tests compare both the file and the store's own answers with their state before the failed call.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::ReadTextFile;
using test::TFileSizeLimit;
using test::TTempFolder;
using test::WriteTextFile;

// Sorted because directory iteration has no fixed order. Comparing the full listing also reveals
// temporary files left behind by a write.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class SettingsStoreTest : public testing::Test {
 protected:
  // The order of these members matters: each path is built from the one declared before it. Only
  // the names are set up here; neither the folder nor the file exists yet.
  TTempFolder temp_;
  std::string folder_ = temp_ / "CorvaneCorp";
  std::string file_ = folder_ + "/ZantrelDemo.conf";
};

TEST(SettingsLocation, KeyPathsMapToOneFilePerProduct) {
  struct Case {
    const char* keyPath;
    const char* fileName;  // null: no location
    const char* key;
  };
  // The first part must be Software in any letter case, the next two name the folder and the file,
  // and what remains becomes the key, so ZantrelPro\A\B gives ZantrelPro.conf and A\B. Parts such
  // as ".." or one with a slash are refused because they would change the path of the file.
  for (const Case& c : {
           Case{"Software\\CorvaneCorp\\ZantrelDemo", "/cfg/CorvaneCorp/ZantrelDemo.conf", ""},
           Case{"\\software\\CorvaneCorp\\ZantrelDemo\\Plotters\\", "/cfg/CorvaneCorp/ZantrelDemo.conf", "Plotters"},
           Case{"Software\\CorvaneCorp\\ZantrelPro\\A\\B", "/cfg/CorvaneCorp/ZantrelPro.conf", "A\\B"},
           Case{"Software\\CorvaneCorp", nullptr, nullptr},
           Case{"Hardware\\CorvaneCorp\\ZantrelDemo", nullptr, nullptr},
           Case{"Software\\..\\ZantrelDemo", nullptr, nullptr},
           Case{"Software\\CorvaneCorp\\..", nullptr, nullptr},
           Case{"Software\\Corvane/Corp\\ZantrelDemo", nullptr, nullptr},
           Case{"Software\\CorvaneCorp\\Zantrel]", nullptr, nullptr},
       }) {
    const std::optional<TSettingsLocation> location = LocateUserKey("/cfg", c.keyPath);
    if (c.fileName == nullptr) {
      EXPECT_FALSE(location) << c.keyPath;
      continue;
    }
    ASSERT_TRUE(location) << c.keyPath;
    EXPECT_EQ(location->FileName, c.fileName);
    EXPECT_EQ(location->Key, c.key);
  }
  // Without a configuration folder there is nowhere to put the file.
  EXPECT_FALSE(LocateUserKey("", "Software\\CorvaneCorp\\ZantrelDemo"));
}

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreUntilTheFirstWrite) {
  TSettingsStore store(file_);
  EXPECT_TRUE(store.KeyExists(""));
  EXPECT_FALSE(store.KeyExists("Paths"));
  EXPECT_EQ(store.ReadString("Paths", "PfDir", "default"), "default");
  EXPECT_EQ(store.ReadInteger("Paths", "N", -7), -7);
  EXPECT_FALSE(store.ReadBinary("Paths", "B"));
  // Opening and reading must not create anything on disk; the first write below creates both
  // folder and file.
  EXPECT_FALSE(std::filesystem::exists(folder_));

  store.WriteString("Paths", "PfDir", "/opt/z/");
  EXPECT_TRUE(std::filesystem::is_regular_file(file_));
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"ZantrelDemo.conf"});
}

TEST_F(SettingsStoreTest, ValuesKeepTypeNameAndOrderAcrossReopening) {
  {
    TSettingsStore store(file_);
    store.WriteString("", "Version", "2.1");
    store.WriteString("Paths", "PfDir", "/opt/z/");
    store.WriteInteger("Paths", "Count", -42);
    // Line breaks and a zero byte would be damaged if the bytes were stored as plain text.
    store.WriteBinary("Plotters", "Cutter B", {0x42, 0x0D, 0x0A, 0x00});
    store.WriteBinary("Plotters", "Cutter A", {});
    store.WriteString("paths", "PFDIR", "/opt/y/");  // same value: replaced in place
  }
  const TSettingsStore store(file_);
  EXPECT_EQ(store.ReadString("", "Version", ""), "2.1");
  EXPECT_EQ(store.ReadString("\\Paths\\", "pfdir", ""), "/opt/y/");
  EXPECT_EQ(store.ReadInteger("Paths", "Count", 0), -42);
  EXPECT_EQ(store.ReadBinary("Plotters", "Cutter B"), (std::vector<uint8_t>{0x42, 0x0D, 0x0A, 0x00}));
  // An empty binary value is a value: it compares equal to an empty vector, whereas a missing one
  // yields no vector at all.
  EXPECT_EQ(store.ReadBinary("Plotters", "Cutter A"), std::vector<uint8_t>{});
  // The later write as paths and PFDIR found the same entry, so the first spelling and position
  // remain.
  EXPECT_EQ(store.GetValueNames("Paths"), (std::vector<std::string>{"PfDir", "Count"}));
  EXPECT_EQ(store.GetValueNames("Plotters"), (std::vector<std::string>{"Cutter B", "Cutter A"}));
  EXPECT_EQ(store.GetValueType("Plotters", "Cutter A"), TSettingType::stBinary);
  EXPECT_EQ(store.GetValueType("Paths", "Count"), TSettingType::stInteger);
  EXPECT_FALSE(store.GetValueType("Paths", "Nothing"));
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeFailsWithTheValueName) {
  TSettingsStore store(file_);
  store.WriteString("Plotters", "Cutter", "text");
  store.WriteInteger("Paths", "N", 1);
  store.WriteBinary("Paths", "B", {1});
  // Returns the error text of a read, or "no error" if nothing was thrown, so a read that wrongly
  // succeeds shows up as a text mismatch.
  auto message = [](auto read) {
    try {
      read();
    } catch (const ESettingsError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { store.ReadBinary("Plotters", "Cutter"); }), "Invalid data type for 'Cutter'");
  EXPECT_EQ(message([&] { store.ReadString("Paths", "N", ""); }), "Invalid data type for 'N'");
  EXPECT_EQ(message([&] { store.ReadInteger("Paths", "B", 0); }), "Invalid data type for 'B'");
  // Writing another type replaces the value.
  store.WriteInteger("Plotters", "Cutter", 5);
  EXPECT_EQ(store.ReadInteger("Plotters", "Cutter", 0), 5);
}

TEST_F(SettingsStoreTest, KeysExistWithTheirSubkeysAndAreDeletedWithThem) {
  TSettingsStore store(file_);
  store.CreateKey("Plotters\\Old");
  store.WriteString("Plotters\\Old\\Deep", "X", "1");
  store.WriteString("Paths", "PfDir", "/p");
  EXPECT_TRUE(store.KeyExists("Plotters"));
  EXPECT_TRUE(store.KeyExists("plotters\\old"));
  // Key names match by whole parts, so the beginning of a name is not a match.
  EXPECT_FALSE(store.KeyExists("Plot"));
  EXPECT_TRUE(TSettingsStore(file_).KeyExists("Plotters\\Old"));  // an empty key is kept in the file

  EXPECT_TRUE(store.DeleteKey("Plotters\\Old"));
  // Plotters existed only through its subkey and was never created itself, so it vanishes along
  // with Old and Old\Deep.
  EXPECT_FALSE(store.KeyExists("Plotters"));
  EXPECT_FALSE(store.DeleteKey("Plotters"));
  EXPECT_FALSE(store.DeleteValue("Paths", "Nothing"));
  EXPECT_TRUE(store.DeleteValue("Paths", "pfdir"));
  EXPECT_FALSE(TSettingsStore(file_).ValueExists("Paths", "PfDir"));

  store.WriteString("", "Top", "1");
  // The empty path is the root, so deleting it clears every key. The file stays, with no content.
  EXPECT_TRUE(store.DeleteKey(""));
  EXPECT_EQ(ReadTextFile(file_), "");
}

TEST_F(SettingsStoreTest, DamagedFileGivesAClearErrorAndStaysAsItIs) {
  const std::string damaged = "[Paths]\nPfDir=\"/opt/z\n";
  WriteTextFile(file_, damaged);
  try {
    TSettingsStore store(file_);
    FAIL() << "damaged file accepted";
  } catch (const ESettingsError& e) {
    // The store puts the file name in front of the parser's own message, which carries the line
    // number.
    EXPECT_EQ(std::string(e.what()), "Damaged settings file " + file_ + ": Line 2: closing quote missing");
  }
  EXPECT_EQ(ReadTextFile(file_), damaged);

  std::filesystem::remove(file_);
  // A folder in place of the file is an error, unlike a missing file, which opens as an empty
  // store.
  std::filesystem::create_directories(file_);
  EXPECT_THROW(TSettingsStore store(file_), ESettingsError);
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheFileAndTheStoreAsTheyWere) {
  TSettingsStore store(file_);
  store.WriteString("Paths", "PfDir", "/old");
  const std::string before = ReadTextFile(file_);
  {
    // Leaves room for 16 more bytes, far fewer than the 4096 written below need, so the write
    // fails partway.
    const TFileSizeLimit limit(before.size() + 16);
    try {
      store.WriteBinary("Plotters", "Big", std::vector<uint8_t>(4096, 0xAB));
      FAIL() << "oversized write succeeded";
    } catch (const ESettingsError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot write settings file " + file_ + ": File too large");
    }
  }
  EXPECT_EQ(ReadTextFile(file_), before);
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"ZantrelDemo.conf"});
  // The new key must not linger in memory either, or the store would disagree with its file.
  EXPECT_FALSE(store.KeyExists("Plotters"));

  // A file that cannot be replaced at all (a folder took its place).
  std::filesystem::remove(file_);
  WriteTextFile(file_ + "/inside", "x");
  EXPECT_THROW(store.WriteString("Paths", "PfDir", "/new"), ESettingsError);
  // The file is gone by now, so this answer comes from memory, where the failed write must not
  // have replaced the old value.
  EXPECT_EQ(store.ReadString("Paths", "PfDir", ""), "/old");
  EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"ZantrelDemo.conf"});
}

}  // namespace
}  // namespace zn
