/*
 * Runs a split project through its life in a private folder: a saved document gets a project file,
 * quick saves add the companion files beside it, the project is loaded back, and ending it leaves
 * just the document. A second case ends a project whose file names block data in another folder
 * and checks that this data survives.
 */
#include "document/split/project_setup.h"

#include <gtest/gtest.h>

#include "document/split/split_project_fixture.h"

namespace zn::test {
namespace {

using ProjectSetup = SplitProjectFixture;

TEST_F(ProjectSetup, StartedProjectQuickSavesAndEndsWithoutLeftovers) {
  TZnDocument* doc = SampleDocument();
  ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, At("shop.zDoc")));
  doc->FileName = At("shop.zDoc");
  const std::string projectFile = At("shop.zprj");
  ASSERT_TRUE(StartProject(*doc, projectFile));
  EXPECT_EQ(doc->ProjectFileName, projectFile);
  // Resets the stream's block number, so the save has something to append; with every stream still
  // in the source, neither the block-data nor the block-table file would be written to.
  ChangeGroup(doc, 12);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  ChangeGroup(doc, 13);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const TProjectPaths paths = CompanionPaths(projectFile, doc->FileName);
  EXPECT_EQ(paths.DocFile, At("shop.~DocFile"));
  for (const std::string& name : {paths.BlockData, paths.BlockTable, paths.DocFile, At("shop.~DocfileBu")})
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  TProjectLoad load = TznProjectSaver::LoadProject(projectFile);
  ASSERT_TRUE(load.Doc);
  documents.push_back(load.Doc);
  EXPECT_EQ(Group(load.Doc.get())->Values[0], 13);
  EXPECT_EQ(load.Doc->FileName, doc->FileName);

  WriteTextFile(At("shop.~DocFile.tmp4242-0-17"), "cut short");  // left by a write the program did not finish
  EXPECT_TRUE(EndProject(projectFile, doc));
  EXPECT_EQ(doc->ProjectFileName, "");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder->Path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"shop.zDoc"});
}

TEST_F(ProjectSetup, EndingRemovesOnlyTheProjectsOwnFiles) {
  TTempFolder outside;
  WriteTextFile(outside / "keep.~BlockData", "keep");
  const std::string projectFile = At("evil.zprj");
  // The names stand in the order source, block data, block table, doc file, so the block data is
  // the one entry that leads out of the folder.
  WriteTextFile(projectFile, ProjectFileText({"", outside / "keep.~BlockData", "", ""}));
  EXPECT_TRUE(EndProject(projectFile));
  EXPECT_EQ(ReadTextFile(outside / "keep.~BlockData"), "keep");
  EXPECT_FALSE(std::filesystem::exists(projectFile));
}

}  // namespace
}  // namespace zn::test
