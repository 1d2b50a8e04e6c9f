// File names of the lists: separators, letter case and the name parts.
#include "app/doc_files/stored_names.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(StoredNames, NamePartsOfLocalAndStoredNames) {
  struct Case {
    const char* name;
    const char* folder;
    const char* withoutFolder;
    const char* withoutExt;
    const char* lowerExt;
  };
  // The extension starts at the last dot of the name itself: a dot in a folder such as a.b does
  // not count, nor does one that opens the name, as in .hidden. A file in the root keeps "/" as
  // its folder.
  const Case cases[] = {
      {"/home/a/Sign.zDoc", "/home/a", "Sign.zDoc", "Sign", ".zdoc"},
      {"C:\\Jobs\\Shop Front.ZPAGE", "C:\\Jobs", "Shop Front.ZPAGE", "Shop Front", ".zpage"},
      {"/home/a.b/noext", "/home/a.b", "noext", "noext", ""},
      {"/.hidden", "/", ".hidden", ".hidden", ""},
      {"plain.bu.zDoc", "", "plain.bu.zDoc", "plain.bu", ".zdoc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderOfFile(c.name), c.folder);
    EXPECT_EQ(NameWithoutFolder(c.name), c.withoutFolder);
    EXPECT_EQ(NameWithoutExtension(c.name), c.withoutExt);
    EXPECT_EQ(LowerExtension(c.name), c.lowerExt);
  }
  // Only the last extension is exchanged, though the new one may hold two dots. With none to
  // exchange, the new one is appended.
  EXPECT_EQ(ChangeFileExtension("/a.b/sign.~zDoc", ".bu.zDoc"), "/a.b/sign.bu.zDoc");
  EXPECT_EQ(ChangeFileExtension("/a.b/sign", ".~zDoc"), "/a.b/sign.~zDoc");
  // Only the separators change, the {samples} mark is not resolved here.
  EXPECT_EQ(LocalFileName("{samples}\\Signs\\a.zDoc"), "{samples}/Signs/a.zDoc");
}

TEST(StoredNames, SameStoredNameIgnoresCaseAndSeparatorKind) {
  EXPECT_TRUE(SameStoredName("/Jobs/SIGN.zdoc", "/jobs/sign.ZDOC"));
  EXPECT_TRUE(SameStoredName("C:\\Jobs\\Café.zDoc", "c:/jobs/Café.zdoc"));
  EXPECT_FALSE(SameStoredName("/jobs/sign.zdoc", "/jobs/sign2.zdoc"));
  // One name being the start of the other is not enough, the lengths must agree.
  EXPECT_FALSE(SameStoredName("/jobs/sign.zdoc", "/jobs/sign.zdo"));
}

}  // namespace
}  // namespace zn
