/*
 * Exports a page to an output tree and checks the nodes, the copied resources and the progress
 * display. Stub page objects build nodes with chosen fills, so a test knows in advance which
 * references the tree must hold. A recording view stands in for the progress form and writes its
 * calls into a log that tests compare line by line. The export gathers the colours and gradients
 * in use, copies them into the file and rewrites the references to the new numbers. The progress
 * form is global state, which is why the view is taken out again after a test.
 */
#include "output/page/page_to_cmf.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "document/output_tree/cmf_source.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_params.h"
#include "geometry/fill/fill_kinds.h"
#include "output/page/progress_dlg.h"
#include "resources/colour/colour_item.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"

namespace zn {
namespace {

// A page object that exports the nodes it is given; kind 150 groups its
// nodes under one group node with the object's own fill.
class TExportLink : public TZnLink, public ICmfSource {
 public:
  TExportLink(int32_t kind, std::vector<int32_t> fills, int32_t groupFill = -1)
      : kind_(kind), fills_(std::move(fills)), groupFill_(groupFill) {}
  int32_t GetObjKind() const override { return kind_; }
  void BuildOutputNode(TcmfGeneric& parent, float resolution) override {
    // Thrown before a node is added, to simulate an object that fails in the middle of an export.
    if (throws) throw std::runtime_error("export failed");
    LastResolution = resolution;
    TcmfGeneric* target = &parent;
    // The group receives its own fill, and the nodes below go into it instead of the parent. This
    // lets a test check what a child inherits.
    if (kind_ == 150) {
      auto group = MakeRef<TcmfGroup>();
      group->Attrs.FillRef = groupFill_;
      parent.AddChild(group);
      target = group.get();
    }
    for (int32_t fill : fills_) {
      TRef<TcmfGeneric> node = kind_ == kPlacedImageObjKind ? TRef<TcmfGeneric>(MakeRef<TcmfImage>())
                                                      : TRef<TcmfGeneric>(MakeRef<TcmfGeo>());
      node->Attrs.FillRef = fill;
      // Nodes that inherit their fill get an outline in document colour 0, the others have none
      // (-1). Colour 0 thus enters the export without being named as a fill.
      node->Attrs.OutlineRef = fill == kDefaultFillRef ? 0 : -1;  // document colour 0
      target->AddChild(node);
    }
  }
  bool throws = false;
  float LastResolution = 0;

 private:
  int32_t kind_;
  std::vector<int32_t> fills_;
  int32_t groupFill_;
};

// Records what the progress form was asked to show.
class TFakeProgressView : public IProgressView {
 public:
  // Keeps a reference to the caller's log, so the view must be removed before the log is
  // destroyed.
  explicit TFakeProgressView(std::vector<std::string>& log) : log_(log) {}
  void Open(const char* caption, const char* label, int32_t max) override {
    log_.push_back(std::string("open ") + caption + " " + label + " " + std::to_string(max));
  }
  void SetPosition(int32_t position) override { log_.push_back("pos " + std::to_string(position)); }
  void Close() override { log_.push_back("close"); }
  void SetBusyCursor(bool busy) override { log_.push_back(busy ? "busy" : "idle"); }

 private:
  std::vector<std::string>& log_;
};

class PageToCmfTest : public test::DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    doc = NewDocument();
    page = doc->AddPage({100, 50});
    // The base stage is set up first, since the document and its page come from it.
    SetProgressView(std::make_unique<TFakeProgressView>(log));
  }
  void TearDown() override {
    // The view refers to this fixture's log and would outlive it if it stayed installed.
    SetProgressView(nullptr);
    DocModelFixture::TearDown();
  }
  TExportLink* Add(int32_t kind, std::vector<int32_t> fills, int32_t groupFill = -1) {
    auto* link = new TExportLink(kind, std::move(fills), groupFill);
    page->AddChild(link, -1, false);
    return link;
  }
  // Answers the new colour's index in the document's active list. Tests use that number directly
  // as a fill reference.
  int32_t AddColour(float r, float g, float b) {
    TUniColorRec c;
    TStandardColorConverter::MakeRGBColor(c, r, g, b);
    auto* colours = dynamic_cast<TLocalUniColorServer*>(doc->DocServer->FindLocalServer(kColorServerID));
    return colours->GetActiveList()->AddItem(MakeRef<TuniColorObj>(c, u""));
  }
  // Also answers a list index, but a gradient index must be combined with kGradientFillRef before
  // it works as a fill.
  int32_t AddGradient() {
    auto* gradients = dynamic_cast<TLocalGradientServer*>(doc->DocServer->FindLocalServer(kGradientServerID));
    auto g = MakeRef<TGradRange>();
    g->SetTwoColors(0xFF000000, 0xFFFFFFFF);
    return gradients->GetActiveList()->AddItem(MakeRef<TStoredGradient>(g));
  }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
  std::vector<std::string> log;
};

// The expected numbers fit 2970 divided by the longer side, capped at 20: 297 gives 10 and 3000
// gives 0.99, while 100 would give 29.7 and is cut to 20. Empty bounds get the cap too, without a
// division by zero.
TEST(ExportResolution, FollowsTheLongerSideAndIsCapped) {
  struct TCase {
    TRect2D bounds;
    float expected;
  } cases[] = {
      {{0, 0, 100, 50}, 20}, {{0, 0, 3000, 1000}, 0.99f}, {{0, 0, 210, 297}, 10}, {{0, 0, 0.5f, 0.2f}, 20},
      {{0, 0, 0, 0}, 20},
  };
  for (const TCase& c : cases) EXPECT_FLOAT_EQ(ExportResolution(c.bounds), c.expected) << RectWidth(c.bounds);
}

// An empty page returns before the form is opened, hence the empty log. Dimension objects yield no
// output, so a page holding just those gives no file either, and no form may stay open afterwards.
TEST_F(PageToCmfTest, NothingForEmptyPagesOrPagesWithoutOutput) {
  EXPECT_FALSE(PageToCmf(true, page));
  EXPECT_TRUE(log.empty()) << "an empty page shows no progress";
  EXPECT_FALSE(PageToCmf(true, nullptr)) << "no active page without a host";

  Add(kDimensionObjKind, {0x10FF0000});
  Add(kDynamicDimensionObjKind, {0x10FF0000});
  EXPECT_FALSE(PageToCmf(true, page));
  EXPECT_EQ(CurrentProgressDlg(), nullptr);
}

// Without raster both images are left out, and a page with nothing else then gives no file at all.
TEST_F(PageToCmfTest, ImagesNeedKeepRaster) {
  Add(kPlacedImageObjKind, {0x10FF0000});
  Add(kPlacedImageObjKind, {0x10FF0000});
  EXPECT_FALSE(PageToCmf(false, page));
  TRef<TcmfFile> file = PageToCmf(true, page);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Root->GetChildCount(), 2);
  for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(file->Root->GetChild(k)->GetKind(), cnkImage);
}

TEST_F(PageToCmfTest, TreeCarriesPageDataAndShowsProgress) {
  // The bleed is set before the export, as the file takes its value from the page data at that
  // time.
  page->GetPageData().Size.SetFloat(kPageBleedSlot, 3);
  TExportLink* first = Add(300, {0x10FF0000});
  Add(300, {0x1000FF00});
  TRef<TcmfFile> file = PageToCmf(true, page);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Bounds, (TRect2D{0, 0, 100, 50}));
  EXPECT_EQ(file->Title, u"Untitled");
  EXPECT_EQ(file->Bleed, 3);
  EXPECT_EQ(first->LastResolution, 20);
  EXPECT_EQ(file->Root->GetChild(1)->Attrs.FillRef, 0x1000FF00) << "built-in colours stay";
  // The maximum is the number of objects, and the positions count from 0, so the last one is 1 for
  // two objects. Closing the form comes before the cursor is released.
  EXPECT_EQ(log, (std::vector<std::string>{"open Processing.. Please wait... 2", "busy", "pos 0", "pos 1", "close",
                                           "idle"}));
  EXPECT_EQ(CurrentProgressDlg(), nullptr);
}

// The exception must reach the caller, yet the form has to be closed and the cursor reset on the
// way out.
TEST_F(PageToCmfTest, ProgressClosesWhenAnExportFails) {
  Add(300, {0x10FF0000})->throws = true;
  EXPECT_THROW(PageToCmf(true, page), std::runtime_error);
  EXPECT_EQ(CurrentProgressDlg(), nullptr);
  EXPECT_EQ(log.back(), "idle");
}

// Blue is used twice but copied once. The new numbers follow the order of the document's ids and
// not the order of use, so red comes before blue although blue appears first on the page.
TEST_F(PageToCmfTest, ResourcesAreCopiedOnceAndRenumbered) {
  const int32_t red = AddColour(1, 0, 0);
  const int32_t blue = AddColour(0, 0, 1);
  const int32_t gradient = AddGradient();
  ASSERT_GT(blue, 0);
  Add(300, {blue});
  Add(300, {red, blue});
  Add(150, {static_cast<int32_t>(kDefaultFillRef)}, kGradientFillRef | gradient);
  TRef<TcmfFile> file = PageToCmf(true, page);
  ASSERT_TRUE(file);

  ASSERT_EQ(file->Colors.size(), 3u) << "red, blue and colour 0 of the outlines";
  ASSERT_EQ(file->Gradients.size(), 1u);
  for (size_t k = 0; k < file->Colors.size(); ++k) EXPECT_EQ(file->Colors[k]->ID, int32_t(k));
  // The file's first gradient has index 0, so its ID is the bare kGradientFillRef whatever its
  // index in the document was.
  EXPECT_EQ(file->Gradients[0]->ID, kGradientFillRef);
  // The flattened list has the root at 0, followed by its descendants. The first object gives node
  // 1 and the second gives nodes 2 and 3, in the order of their fills.
  const auto nodes = file->Flatten();
  // Colours are listed in the order of their document ids: 0, red, blue.
  const int32_t blueIndex = 2, redIndex = 1;
  EXPECT_EQ(nodes[1]->Attrs.FillRef, blueIndex);
  EXPECT_EQ(nodes[2]->Attrs.FillRef, redIndex);
  EXPECT_EQ(nodes[3]->Attrs.FillRef, blueIndex);
  EXPECT_EQ(nodes[3]->Attrs.OutlineRef, -1);
  // Counted among the root's children the group is number 3, since the two objects before it added
  // three nodes.
  auto* group = file->Root->GetChild(3);
  ASSERT_EQ(group->GetKind(), cnkGroup);
  EXPECT_EQ(group->Attrs.FillRef, kGradientFillRef);
  EXPECT_EQ(group->GetChild(0)->Attrs.FillRef, kGradientFillRef) << "the inheriting child takes the group's gradient";
  EXPECT_EQ(group->GetChild(0)->Attrs.OutlineRef, 0) << "its outline names document colour 0";
}

// Hiding without a form still resets the cursor. A second Show keeps the open form with its
// maximum of 10 and logs just the busy cursor. A position above the maximum, such as 11, falls
// back to 0.
TEST(ProgressDlg, OneFormAtATimeAndPositionsWithinRange) {
  std::vector<std::string> log;
  SetProgressView(std::make_unique<TFakeProgressView>(log));
  HideProgressDlg();
  EXPECT_EQ(log, (std::vector<std::string>{"idle"}));
  SetProgressDlgPos(5);  // no form: nothing
  ShowProgressDlg(10);
  ShowProgressDlg(50);
  ASSERT_TRUE(CurrentProgressDlg());
  EXPECT_EQ(CurrentProgressDlg()->Max, 10);
  SetProgressDlgPos(7);
  EXPECT_EQ(CurrentProgressDlg()->Position, 7);
  SetProgressDlgPos(11);
  EXPECT_EQ(CurrentProgressDlg()->Position, 0);
  HideProgressDlg();
  EXPECT_EQ(CurrentProgressDlg(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "open Processing.. Please wait... 10", "busy", "busy", "pos 7",
                                           "pos 0", "close", "idle"}));
  // The log is a local variable here, so the view has to go before the test returns.
  SetProgressView(nullptr);
}

}  // namespace
}  // namespace zn
