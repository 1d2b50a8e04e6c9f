// A document page as the cut maker sees it: size, children, their tags and
// selection, and objects without outlines giving no curves.
#include "app/output_commands/doc_cut_page.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"

namespace zn::test {
namespace {

using DocCutPage = SelectionFixture;

TEST_F(DocCutPage, AnswersFromThePageAndTheDocumentsSelection) {
  const std::vector<TNamedLink*> links = AddAll("ab");
  const TRef<ICutPageSource> source = MakeDocCutPage(doc.get(), page);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->GetPageSize().X, 210);
  EXPECT_EQ(source->GetPageSize().Y, 297);
  EXPECT_EQ(source->GetChildCount(), 2);
  EXPECT_TRUE(source->HasDocument());
  EXPECT_FALSE(source->HasSelection());
  Select({links[1]});
  EXPECT_TRUE(source->HasSelection());
  EXPECT_FALSE(source->IsChildSelected(0));
  EXPECT_TRUE(source->IsChildSelected(1));
  source->SetChildTag(1, 7);
  EXPECT_EQ(source->GetChildTag(1), 7);
  EXPECT_EQ(links[1]->GetTag(), 7);
  EXPECT_TRUE(source->GetChildCurves(0).empty()) << "no outline to offer";
  EXPECT_EQ(source->ResolveChildFill(0, 0x123), 0x123);
  EXPECT_EQ(source->GetChildTag(5), 0) << "no such child";
}

TEST_F(DocCutPage, NeedsAPageButNotADocument) {
  EXPECT_FALSE(MakeDocCutPage(doc.get(), nullptr));
  const TRef<ICutPageSource> loose = MakeDocCutPage(nullptr, page);
  ASSERT_TRUE(loose);
  EXPECT_FALSE(loose->HasDocument());
  EXPECT_FALSE(loose->HasSelection());
}

}  // namespace
}  // namespace zn::test
