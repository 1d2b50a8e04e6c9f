// A document page as the cut maker sees it: size, children, their tags and
// selection, and objects without outlines giving no curves.
#include "app/output_commands/doc_cut_page.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "document/shapes/geo_source.h"
#include "support/circle_curve.h"

namespace zn::test {
namespace {

using DocCutPage = SelectionFixture;

// A page object whose outline carries the capability bits Caps.
class TDocCutPageShape final : public TZnLink, public IGeoSource {
 public:
  explicit TDocCutPageShape(uint32_t caps) : caps_(caps) {}
  TGeoCurveList GetCurves() override {
    TGeoCurveList list;
    list.push_back(CircleCurve({50, 50}, 10));
    return list;
  }
  TGeoCurveList GetCurvesIf(uint32_t mask) override { return (mask & ~caps_) == 0 ? GetCurves() : TGeoCurveList{}; }
  uint32_t GetCurveCaps() override { return caps_; }
  uint32_t GetGeometryCRC() override { return 1; }

 private:
  uint32_t caps_;
};

// A placed image's frame, a raster effect and other geometry that is not
// cut lack the cut capability: the cutter gets only the cut outlines.
TEST_F(DocCutPage, GivesOnlyOutlinesThatAreCut) {
  page->AddChild(new TDocCutPageShape(1 | 4), -1, false);  // an image's frame
  page->AddChild(new TDocCutPageShape(7), -1, false);      // a shape
  const TRef<ICutPageSource> source = MakeDocCutPage(doc.get(), page);
  EXPECT_TRUE(source->GetChildCurves(0).empty());
  EXPECT_EQ(source->GetChildCurves(1).size(), 1u);
}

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
