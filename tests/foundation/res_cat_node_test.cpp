#include "foundation/resources/res_cat_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zn {
namespace {

// "Name(id,...)[child child]" of a tree, with depth and number checked on the way.
std::string Describe(const TResCatNode* node) {
  std::string text(node->Name.begin(), node->Name.end());
  text += "#" + std::to_string(node->ID);
  if (!node->ItemIDs.empty()) {
    text += "(";
    for (size_t i = 0; i < node->ItemIDs.size(); ++i) text += (i ? "," : "") + std::to_string(node->ItemIDs[i]);
    text += ")";
  }
  if (node->GetChildCount() == 0) return text;
  text += "[";
  for (int32_t i = 0; i < node->GetChildCount(); ++i) {
    const TResCatNode* child = node->GetChild(i);
    EXPECT_EQ(child->Parent, node);
    EXPECT_EQ(child->Depth, node->Depth + 1);
    EXPECT_EQ(child->GetParentID(), node->ID);
    text += (i ? " " : "") + Describe(child);
  }
  return text + "]";
}

TEST(ResCatNodeTest, ExampleListGivesRootWithThreeNumberedChildren) {
  const TRef<TResCatNode> root = ParseResCatText("+Root\r\n+A\r\n$1A\r\n.B\r\n-C\r\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(Describe(root.get()), "Root#0[A#1(26) B#2 C#3]");
  EXPECT_EQ(root->Depth, 0);
  EXPECT_EQ(root->GetParentID(), -1);
  EXPECT_EQ(root->FindNode(3)->Name, u"C");
  EXPECT_EQ(root->FindNode(4), nullptr);
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
}

TEST(ResCatNodeTest, LinesBuildTheTreeByTheirFirstCharacter) {
  struct Case {
    const char* text;
    const char* tree;  // empty: no tree
  };
  const Case cases[] = {
      // "-" reaches the grandparent when there is one.
      {"+R\n+A\n+B\n-C\n", "R#0[A#1[B#2] C#3]"},
      // "-" right under the root has no grandparent: a sibling; "." at the
      // root has no parent: a child.
      {"+R\n-X\n.Y\n", "R#0[X#1 Y#2]"},
      {"+R\n.X\n", "R#0[X#1]"},
      // The first "." becomes the root.
      {".R\n+A\n", "R#0[A#1]"},
      // Item IDs before any category go to a nameless root.
      {"$10\n+A\n$b\n", "#0(16)[A#1(11)]"},
      // Bad, negative and oversized IDs and empty names are skipped; other
      // first characters and empty lines are ignored.
      {"+R\n$\n$G1\n$FFFFFFFF\n$80000000\n$100000000\n$7fffffff\n$ 1\n+\n.\n-\n# note\n\n x\n", "R#0(2147483647)"},
      // CR, LF and CR LF all end lines; names keep their blanks.
      {"+R\r+A b \n.C\r\n", "R#0[A b #1 C#2]"},
      // "-" before any category yields no tree; an empty "-" does not count.
      {"-X\n+R\n", ""},
      {"-\n+R\n", "R#0"},
      {"", ""},
      {"# nothing\n\n", ""},
  };
  for (const Case& c : cases) {
    const TRef<TResCatNode> root = ParseResCatText(c.text);
    EXPECT_EQ(root ? Describe(root.get()) : "", c.tree) << c.text;
  }
}

TEST(ResCatNodeTest, NamesAreReadInTheStored8BitCodePage) {
  const TRef<TResCatNode> root = ParseResCatText("+Caf\xE9 \x80\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name, u"Caf\u00E9 \u20AC");
}

TEST(ResCatNodeTest, LoadsAFileAndGivesNoneWhenItCannotBeRead) {
  test::TTempFolder folder;
  test::WriteTextFile(folder / "cats.txt", "+Root\r\n+A\r\n$1A\r\n");
  const TRef<TResCatNode> root = LoadResCatFile(folder / "cats.txt");
  ASSERT_TRUE(root);
  EXPECT_EQ(Describe(root.get()), "Root#0[A#1(26)]");
  EXPECT_FALSE(LoadResCatFile(folder / "missing.txt"));
  EXPECT_FALSE(LoadResCatFile(folder.Path()));
}

TEST(ResCatNodeTest, NumberNodesAnswersTheNextFreeNumber) {
  const TRef<TResCatNode> root = ParseResCatText("+R\n+A\n+B\n.C\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->NumberNodes(10), 14);
  EXPECT_EQ(Describe(root.get()), "R#10[A#11[B#12 C#13]]");
}

TEST(ResCatNodeTest, RefusesNestingTooDeepToWalk) {
  std::string nested;
  for (int i = 0; i <= 256; ++i) nested += "+C\n";
  EXPECT_TRUE(ParseResCatText(nested));
  nested += "+TooDeep\n";
  EXPECT_FALSE(ParseResCatText(nested));
}

}  // namespace
}  // namespace zn
