/*
 * Checks a group object as the parent of shapes: drawing with masks, bounds, hit tests,
 * properties, previews, transforms and output nodes. The group keeps its placement, fill, clip
 * mode and name in State, and much of what it reports is gathered from its children. TRectShape is
 * a child that makes its effects visible, through its color in the pixels and through the
 * properties it records. The GroupFile tests then save and load groups through a document file or
 * from a bare record.
 */
#include "document/group/zn_group_obj.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "document/file/doc_file_fixture.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "foundation/data/data_values.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// A child with a fill of this kind serves as a mask when the group clips; its shape limits where
// the other children are drawn.
constexpr int32_t kMaskFill = static_cast<int32_t>(0xC0000001);
constexpr int kGroupSide = 40;

// A filled rectangle that draws itself in Colour, hands out its outline,
// adds an output node with its fill, reports a fill reference and records the
// properties it is given.
class TRectShape final : public TznEditableShape, public IFilledObj, public IGeoSource, public ICmfSource {
 public:
  // The drawn color is independent of the fill reference, so a mask can be painted blue and told
  // apart from the content it clips.
  TRectShape(const TRect2D& r, int32_t fillRef, QRgb colour) : Rect(r), FillRef(fillRef), Colour(colour) {}

  void Draw(TDrawSurface& surface) override {
    const TRect2D d = surface.Matrix->TransformRect(Rect);
    surface.Graphics->fillRect(QRectF(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top), QColor::fromRgba(Colour));
  }
  TRect2D GetLocalBounds() const override { return Rect; }
  TRect2D GetBounds(const IMatrix* m) const override { return m ? m->TransformRect(Rect) : Rect; }
  // The shape adds the inflation itself, which matters for the group's own draw bounds: they come
  // out grown twice.
  TRect2D GetDrawBounds(const IMatrix* m, float inflate) const override {
    return RectInflate(GetBounds(m), inflate);
  }
  // Answers 2 inside the rectangle and ignores the tolerance, so a 2 from the group shows that the
  // child's answer was passed up.
  uint8_t HitTest(uint8_t, const TPoint2D& p, float) override { return RectContainsPoint(p) ? 2 : 0; }
  bool SetPropData(const TData* data) override {
    // The ID is recorded before the shape decides whether it accepts the property, so refused
    // properties show up in Received too.
    Received.push_back(data->ID);
    int32_t v = 0;
    if (data->GetInt(v)) LastValue = v;
    return data->ID == 4242;
  }
  // The shape has no matrix of its own; a transform changes the rectangle for good.
  void ApplyTransform(const IMatrix* m, int32_t) override { Rect = m->TransformRect(Rect); }

  int32_t GetFillRef(bool) override { return FillRef; }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info.FillRef = FillRef; }
  bool SetFillMatrix(const TAffineMatrix&, bool) override { return true; }
  bool SetFillRef(int32_t ref, bool) override {
    FillRef = ref;
    return true;
  }

  TGeoCurveList GetCurves() override {
    TGeoCurvePtr c = TGeoCurve::Create();
    c->BeginUpdate(0.01f);
    c->AddRect(Rect);
    c->EndUpdate();
    TGeoCurveList curves;
    curves.push_back(std::move(c));
    return curves;
  }
  TGeoCurveList GetCurvesIf(uint32_t) override { return GetCurves(); }
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override { return static_cast<uint32_t>(Rect.Left); }

  void BuildOutputNode(TcmfGeneric& parent, float precision) override {
    auto node = MakeRef<TcmfGeo>();
    node->Attrs.FillRef = FillRef;
    node->Attrs.Transparency = static_cast<int32_t>(precision);  // shows what precision reached the child
    parent.AddChild(std::move(node));
  }

  TRect2D Rect;
  int32_t FillRef;
  QRgb Colour;
  std::vector<int32_t> Received;
  int32_t LastValue = 0;

 private:
  bool RectContainsPoint(const TPoint2D& p) const {
    return p.X >= Rect.Left && p.X <= Rect.Right && p.Y >= Rect.Top && p.Y <= Rect.Bottom;
  }
};

class GroupObj : public ::testing::Test {
 protected:
  void TearDown() override {
    // The draw options apply to the whole application, so a test that changed them would otherwise
    // affect the next one.
    SetAppDrawOptions({});
    group->ClearChildren();  // children hold their parent: the tree is torn down from its root
  }
  TRectShape* Add(const TRect2D& r, int32_t fill, QRgb colour) {
    // The group keeps the shape alive; the returned pointer is only borrowed and is valid as long
    // as the shape stays in the tree.
    auto* shape = new TRectShape(r, fill, colour);
    group->AddChild(shape, -1, false);
    return shape;
  }
  // The group drawn on white at scale 1; with Flags as the surface's.
  QImage Drawn(uint16_t flags = kDrawFlagsInitial) {
    QImage image(kGroupSide, kGroupSide, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      // The inner block destroys the surface before the image is returned, so no painter is still
      // active on it.
      TDrawSurface surface(&image, {0, 0, kGroupSide, kGroupSide}, nullptr, nullptr, view.get());
      surface.DrawFlags = flags;
      group->Draw(surface);
    }
    return image;
  }
  // The red page, then a blue mask square in the middle.
  void MaskedPair() {
    // The order matters: the mask is added last and lies on top, so an unclipped group shows blue
    // in the middle. The point (20,20) is inside the mask and (5,5) outside it.
    Add({0, 0, kGroupSide, kGroupSide}, 0x10FF0000, 0xFFFF0000);
    Add({10, 10, 30, 30}, kMaskFill, 0xFF0000FF);
  }

  TRef<TZnGroupObj> group = MakeRef<TZnGroupObj>();
  TRef<TMatrixObj> view = TMatrixObj::Create();
};

TEST_F(GroupObj, EmptyGroupHasNoBoundsAndDrawsNothing) {
  // No children gives an invalid rectangle, which callers can tell from a real one at the origin.
  EXPECT_FALSE(RectIsValid(group->GetBounds(nullptr)));
  EXPECT_FALSE(RectIsValid(group->GetDrawBounds(nullptr, 2)));
  EXPECT_FALSE(RectIsValid(group->GetLocalBounds()));
  EXPECT_TRUE(group->GetCurves().empty());
  EXPECT_EQ(group->GetMaskGeometry(), nullptr);
  const QImage image = Drawn();
  EXPECT_EQ(image.pixel(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(group->GetObjKind(), 150);
  EXPECT_EQ(group->GetDataRec()->TypeCode, kTypeCodeGroup);
}

// The pixel in the mask square and the one outside it, by clip mode and
// view options.
TEST_F(GroupObj, ClipModesDrawInsideOrOutsideTheMasks) {
  MaskedPair();
  struct Case {
    int32_t mode;
    TAppDrawOptions options;
    uint16_t flags;
    QRgb inside, outside;
  };
  const QRgb red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  // Without clipping the mask is drawn like any other child. Clipping inside keeps red only in the
  // square and clipping outside only around it, both without the blue. The gathered mode hides the
  // mask but clips nothing. ShowMasks paints the mask while the clipping stays in force, whereas
  // wireframe and the preview flag turn clipping off.
  const Case cases[] = {
      {kClipNone, {}, kDrawFlagsInitial, blue, red},
      {kClipInside, {}, kDrawFlagsInitial, red, white},
      {kClipOutside, {}, kDrawFlagsInitial, white, red},
      {kClipGathered, {}, kDrawFlagsInitial, red, red},
      {kClipInside, {.ShowMasks = true}, kDrawFlagsInitial, blue, white},
      {kClipInside, {.Wireframe = true}, kDrawFlagsInitial, blue, red},
      {kClipOutside, {}, kDrawFlagsInitial | kDrawFlagPreview, blue, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " flags " << c.flags);
    group->State->SetClipMode(c.mode);
    SetAppDrawOptions(c.options);
    const QImage image = Drawn(c.flags);
    EXPECT_EQ(image.pixel(20, 20), c.inside);
    EXPECT_EQ(image.pixel(5, 5), c.outside);
  }
  ASSERT_NE(group->GetMaskGeometry(), nullptr);
  // The mask geometry holds just the mask child, while GetCurves returns the outlines of both
  // children.
  EXPECT_EQ(group->GetMaskGeometry()->GetCount(), 1);
  EXPECT_EQ(group->GetCurves().size(), 2u);
}

TEST_F(GroupObj, OutputNodeCarriesTheGroupFillAndClipModeOverItsChildren) {
  auto root = MakeRef<TcmfGeneric>();
  group->BuildOutputNode(*root, 3);
  EXPECT_EQ(root->GetChildCount(), 0) << "a group without output children adds nothing";

  Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  Add({20, 5, 30, 40}, kMaskFill, 0xFF0000FF);
  group->SetFillRef(0x1000FF00, false);
  group->State->SetClipMode(2);
  // Setting the matrix directly moves no child; the output node reports it as its placement.
  group->State->Matrix = {10, 0, 2, 0, 0, 2};
  group->BuildOutputNode(*root, 3);
  ASSERT_EQ(root->GetChildCount(), 1);
  ASSERT_EQ(root->GetChild(0)->GetKind(), cnkGroup);
  const auto& node = static_cast<const TcmfGroup&>(*root->GetChild(0));
  EXPECT_EQ(node.GroupFillMode, 2);
  EXPECT_EQ(node.Attrs.FillRef, 0x1000FF00);
  EXPECT_EQ(node.Attrs.OutlineRef, -1);
  EXPECT_EQ(node.Attrs.Placement, group->State->Matrix);
  EXPECT_EQ(node.Attrs.Bounds, group->GetDrawBounds(nullptr, 0));
  ASSERT_EQ(node.GetChildCount(), 2);
  EXPECT_EQ(node.GetChild(0)->Attrs.FillRef, 0x10FF0000);
  EXPECT_EQ(node.GetChild(1)->Attrs.FillRef, kMaskFill);
  // The precision of 3 given to the group reaches the child unchanged.
  EXPECT_EQ(node.GetChild(1)->Attrs.Transparency, 3);
}

TEST_F(GroupObj, BoundsGatherTheChildren) {
  Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  Add({20, 5, 30, 40}, 0x10FF0000, 0xFFFF0000);
  // The union of both rectangles: left and top from the first, right 30 and bottom 40 from the
  // second.
  const TRect2D r = group->GetBounds(nullptr);
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Right, 30);
  EXPECT_EQ(r.Bottom, 40);
  // The children's drawn area grown once by them and once by the group.
  EXPECT_EQ(group->GetDrawBounds(nullptr, 2).Left, -4);
  // The preview bounds are grown only once, 0 - 2 = -2, against 0 - 2 - 2 = -4 above.
  EXPECT_EQ(group->GetPreviewDrawBounds(nullptr, 2).Left, -2);
  // Taken back through the group's placement.
  group->State->Matrix = {10, 0, 2, 0, 0, 2};
  const TRect2D local = group->GetLocalBounds();
  // The placement scales by 2 after an offset of 10, so going back gives (0 - 10) / 2 = -5 on the
  // left and (30 - 10) / 2 = 10 on the right.
  EXPECT_FLOAT_EQ(local.Left, -5);
  EXPECT_FLOAT_EQ(local.Right, 10);
  TGroupAttrs attrs;
  ASSERT_TRUE(group->GetGroupAttrs(false, attrs));
  EXPECT_FLOAT_EQ(attrs.Bounds.Right, 10);
  // The width in the group's own units: 10 - (-5) = 15.
  EXPECT_FLOAT_EQ(attrs.TextureBounds.Right - attrs.TextureBounds.Left, 15);
  EXPECT_EQ(attrs.ObjectMatrix, group->State->Matrix);
}

TEST_F(GroupObj, HiddenOrLockedGroupsAreNotHit) {
  Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  EXPECT_EQ(group->HitTest(0, {5, 5}, 1), 2);
  EXPECT_EQ(group->GetEditFlags(), 194);
  group->State->Generic.SetBool(kGenericLocked, true);
  EXPECT_EQ(group->HitTest(0, {5, 5}, 1), 0);
  // 4290 is 194 with the bit 0x1000 added, the same bit that a hidden group gets below.
  EXPECT_EQ(group->GetEditFlags(), 4290);
  // Unlocked first, so that the missed hit below comes from hiding alone.
  group->State->Generic.SetBool(kGenericLocked, false);
  group->State->Generic.SetBool(kGenericShown, false);
  EXPECT_EQ(group->HitTest(0, {5, 5}, 1), 0);
  EXPECT_EQ(group->GetEditFlags(), 194 | 0x1000);
  for (int32_t mode : {1, 3, 4, 5, 41}) EXPECT_TRUE(group->SupportsEditMode(mode)) << mode;
  for (int32_t mode : {2, 20, 30}) EXPECT_FALSE(group->SupportsEditMode(mode)) << mode;
}

TEST_F(GroupObj, PropertiesOfTheGroupAndItsChildren) {
  TRectShape* a = Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  TRectShape* b = Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  // A new group fill makes every child take the parent's fill.
  ASSERT_TRUE(group->SetPropData(std::make_unique<TDataInt>(10210, 0x1000FF00).get()));
  EXPECT_EQ(group->State->Fill.GetFillRef(), 0x1000FF00);
  for (TRectShape* child : {a, b}) {
    ASSERT_FALSE(child->Received.empty());
    // The children are not sent 10210 and its color as their last property, but 10209 with the
    // value 7.
    EXPECT_EQ(child->Received.back(), 10209);
    EXPECT_EQ(child->LastValue, 7);
  }
  EXPECT_TRUE(group->SetPropData(std::make_unique<TDataInt>(kPropClipMode, 2).get()));
  EXPECT_EQ(group->State->GetClipMode(), 2);
  EXPECT_TRUE(group->SetPropData(std::make_unique<TDataBool>(kPropLocked, true).get()));
  EXPECT_TRUE(group->State->Generic.GetBool(kGenericLocked));
  // Other properties go to the children.
  EXPECT_TRUE(group->SetPropData(std::make_unique<TDataInt>(4242, 1).get()));
  // The group's result depends on its children: TRectShape accepts 4242 and refuses 4243.
  EXPECT_FALSE(group->SetPropData(std::make_unique<TDataInt>(4243, 1).get()));
  // A member's width or position is not the group's: passed on, it would
  // size or move each member alone.
  const size_t received = a->Received.size();
  for (const int32_t id : {10060, 10064}) {
    EXPECT_FALSE(group->SetPropData(std::make_unique<TDataFloat>(id, 50).get())) << id;
    EXPECT_FALSE(group->ExecutePropAction(id)) << id;
    EXPECT_EQ(group->GetPropData(id), nullptr) << id;
  }
  // TRectShape records even what it refuses, so an equal count proves that neither property was
  // passed on.
  EXPECT_EQ(a->Received.size(), received);

  TDataList list;
  group->GetPropList(list, 0);
  EXPECT_TRUE(list.Contains(100377));
  EXPECT_TRUE(list.Contains(kPropClipMode));
  EXPECT_TRUE(list.Contains(kPropLocked));
  EXPECT_TRUE(group->ExecutePropAction(kPropClipMode));
  EXPECT_FALSE(group->ExecutePropAction(4243));
}

TEST_F(GroupObj, PreviewChangesAreRecordedAndCommitted) {
  Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  // A non-zero mark, to show that recording a change resets this entry to 0.
  group->DataRec.Block(1) = 7;
  group->BeginPreview();
  // Nothing has changed since the preview began, so there is nothing to record.
  EXPECT_EQ(group->CreatePreviewData(), nullptr);
  group->SetPropData(std::make_unique<TDataInt>(kPropClipMode, 1).get());
  // During a preview the edit goes into a separate state, and State keeps its old mode until
  // CommitPreview.
  EXPECT_EQ(group->State->GetClipMode(), 0);
  // The record is taken before the commit, while the preview still differs from the state.
  const TRef<TPreviewData> data = group->CreatePreviewData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(group->DataRec.Block(1), 0);
  group->CommitPreview();
  group->EndPreview();
  EXPECT_EQ(group->State->GetClipMode(), 1);
  EXPECT_EQ(group->PreviewState, nullptr);
  // Undo replays the record on the state.
  group->ApplyPreviewData(data.get(), false);
  EXPECT_EQ(group->State->GetClipMode(), 0);
  group->ApplyPreviewData(data.get(), true);
  EXPECT_EQ(group->State->GetClipMode(), 1);
}

TEST_F(GroupObj, TransformMovesThePlacementAndTheChildren) {
  TRectShape* child = Add({0, 0, 10, 10}, 0x10FF0000, 0xFFFF0000);
  group->DataRec.Block(1) = 3;
  const TRef<TMatrixObj> shift = TMatrixObj::CreateScaleOffset(2, 2, 5, 0);
  group->ApplyTransform(shift.get(), 0);
  // Starting from the identity, the scale of 2 and the offset of 5 along X become the placement
  // itself. The child takes the same transform: its right edge moves from 10 to 10 * 2 + 5 = 25.
  EXPECT_EQ(group->State->Matrix, (TAffineMatrix{5, 0, 2, 0, 0, 2}));
  EXPECT_EQ(child->Rect.Right, 25);
  EXPECT_EQ(group->DataRec.Block(1), 0);
}

TEST_F(GroupObj, NameShowsInTheDisplayName) {
  const std::string plain = group->GetDisplayName();
  group->State->Name.SetText(u"Logo");
  EXPECT_EQ(group->GetDisplayName(), plain + " (Logo)");
  const TRef<TZnLink> copy = group->Clone();
  auto* twin = dynamic_cast<TZnGroupObj*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->State->Name.GetText(), u"Logo");
  // The copy has its own state object, so editing one group's state does not change the other.
  EXPECT_NE(twin->State.get(), group->State.get());
}

class GroupFile : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    // Loading needs the class registered to turn a stored group record back into a TZnGroupObj.
    RegisterGroupLinkClass();
  }
};

TEST_F(GroupFile, GroupsRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  auto* group = new TZnGroupObj;
  group->State->SetClipMode(kClipOutside);
  group->State->Matrix = {1, 2, 1, 0, 0, 1};
  group->State->Name.SetText(u"Sign");
  // From here on the page holds the group, which is why nothing deletes it in this test.
  page->AddChild(group, -1, false);
  test::AddLeaf(*group, 20);
  test::AddLeaf(*group, 30);

  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  // The cast also checks that the object came back as a group and not merely as some link.
  auto* back = dynamic_cast<TZnGroupObj*>(loaded->PageList->GetPage(0)->GetChildObj(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->State->GetClipMode(), kClipOutside);
  EXPECT_EQ(back->State->Matrix, group->State->Matrix);
  EXPECT_EQ(back->State->Name.GetText(), u"Sign");
  EXPECT_EQ(back->GetChildCount(), 2);
}

TEST_F(GroupFile, MissingStateBlockGivesTheDefaultState) {
  // The store is empty and the record has nothing but its type code, so the loader finds no state
  // to read; it must still return a usable group.
  const auto blocks = MakeRef<test::TMemoryBlocks>();
  TObjDataRec rec{kTypeCodeGroup};
  const TRef<TZnLink> link = TZnGroupObj::LoadLinkObj(&rec, blocks.get());
  // Borrowed from link, which has to stay in scope while the group is examined.
  auto* group = dynamic_cast<TZnGroupObj*>(link.get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->State->GetClipMode(), kClipNone);
  EXPECT_EQ(group->State->Matrix, TAffineMatrix{});
  EXPECT_TRUE(group->State->Name.GetText().empty());
}

}  // namespace
}  // namespace zn
