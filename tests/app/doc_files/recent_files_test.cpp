// The recent-file list: order, duplicates, captions and the samples entries.
#include "app/doc_files/recent_files.h"

#include <gtest/gtest.h>

#include "app/doc_files/name_list_file.h"
#include "framework/tools/auto_tool.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(RecentFiles, AddPutsFirstAndDropsTheSameNameInAnyCase) {
  TRecentFiles recent;
  recent.Add("/jobs/A.zDoc");
  recent.Add("/jobs/b.zDoc");
  // Matches the first entry apart from letter case, so that entry is removed and the new spelling
  // goes to the front. The list stays at two names.
  recent.Add("/JOBS/a.zdoc");
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/JOBS/a.zdoc", "/jobs/b.zDoc"}));
  // The folder comes from the newest entry in its stored spelling, and an empty list gives an
  // empty text.
  EXPECT_EQ(recent.FirstFolder(), "/JOBS");
  EXPECT_EQ(TRecentFiles().FirstFolder(), "");
}

TEST(RecentFiles, OnlyTheFirstSixteenGetCaptionsAndStaleSlotsAreCleared) {
  TDynamicCaptions captions;
  TRecentFiles recent;
  // Added from 20 down to 1, so /f1 is the newest and stands first.
  for (int i = 20; i > 0; --i) recent.Add("/f" + std::to_string(i));
  recent.UpdateCaptions(&captions);
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst), "&1. /f1");
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst + 15), "&16. /f16");
  // Twenty names are in the list, but the seventeenth caption slot stays empty.
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst + 16), "");

  TRecentFiles shorter;
  shorter.Add("/only");
  // Slot 1 still holds "&2. /f2" from the longer list, and updating has to blank it.
  shorter.UpdateCaptions(&captions);
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst), "&1. /only");
  EXPECT_EQ(captions.GetCaption(kRecentCaptionFirst + 1), "");
  // No caption store is accepted and does nothing.
  shorter.UpdateCaptions(nullptr);
}

TEST(RecentFiles, LoadResolvesSampleEntriesAndDropsMissingFiles) {
  test::TTempFolder folder;
  const std::string samples = folder / "Samples";
  test::WriteTextFile(samples + "/Shop.zDoc", "x");
  test::WriteTextFile(folder / "mine.zDoc", "x");
  const std::string list = folder / "FileHistory.txt";
  // Two of the four entries exist. The {samples} mark is replaced by the samples folder and its
  // backslash becomes a slash before the file is looked for, and the order of the survivors is
  // kept.
  ASSERT_TRUE(WriteNameList(list, {"{samples}\\Shop.zDoc", folder / "gone.zDoc", "{samples}\\Missing.zDoc",
                                   folder / "mine.zDoc"}));
  TRecentFiles recent;
  recent.Load(list, samples);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{samples + "/Shop.zDoc", folder / "mine.zDoc"}));

  // Without the samples folder a samples entry names nothing.
  recent.Load(list, folder / "NoSamples");
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{folder / "mine.zDoc"}));

  // Saving overwrites the four stored lines with the one that is left, so loading with the real
  // samples folder does not bring Shop.zDoc back.
  ASSERT_TRUE(recent.Save(list));
  TRecentFiles again;
  again.Load(list, samples);
  EXPECT_EQ(again.Entries(), recent.Entries());
  again.Load(folder / "none.txt", samples);
  // A list file that is missing empties the entries loaded before.
  EXPECT_TRUE(again.Entries().empty());
}

}  // namespace
}  // namespace zn
