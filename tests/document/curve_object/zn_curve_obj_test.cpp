// The curve object: naming, state flags, geometry, properties, resources,
// fill, drawing and output.
#include "document/curve_object/zn_curve_obj.h"

#include <gtest/gtest.h>

#include <QImage>

#include "curve_obj_fakes.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/doc_resource_list.h"
#include "document/document_fixture.h"
#include "drawing/draw_surface.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

TRef<TznCurveObj> SquareObj(int squares = 1) { return NewCurveObject(test::Squares(squares)); }

// One contour shows the node count alone, several put their number in front: three squares of four
// nodes read [x 3] and 12. A name takes the place of the counts, and the link number goes before
// it. A curve without contours still has to give a count, 0.
TEST(CurveObj, DisplayNameTellsNodesContoursOrTheName) {
  const struct {
    std::unique_ptr<TBaseCurve> (*Curve)();
    const char16_t* Name;
    int32_t LinkNumber;
    const char* Expected;
  } cases[] = {
      {[] { return test::Polygon(5); }, u"", 0, "Curve, (5 Nodes.)"},
      {[] { return test::Squares(3); }, u"", 0, "Curve [x 3], (12 Nodes.)"},
      {[] { return std::make_unique<TBaseCurve>(); }, u"", 0, "Curve, (0 Nodes.)"},
      {[] { return test::Squares(3); }, u"Logo", 7, "Curve (7) (Logo)"},
  };
  for (const auto& c : cases) {
    const TRef<TznCurveObj> obj = NewCurveObject(c.Curve());
    obj->GetFillData().Name.SetText(c.Name);
    obj->SetLinkNumber(c.LinkNumber);
    EXPECT_EQ(obj->GetDisplayName(), c.Expected);
  }
}

// Each row sets the two flags on a fresh object and checks edit flags, state index, hit test,
// mouse and output together. Output follows Shown alone, so a locked curve still goes to the
// output while it refuses the mouse.
TEST(CurveObj, HiddenOrLockedCurvesRefuseTheMouse) {
  const struct {
    bool Shown, Locked;
    // Hidden or locked adds the bit 0x1000 to 0x52; both at once give the same value as either.
    uint16_t Flags;
    uint8_t StateIndex;
    bool Output;
  } cases[] = {
      {true, false, 0x52, 1, true},
      {true, true, 0x1052, 3, true},
      {false, false, 0x1052, 3, false},
      {false, true, 0x1052, 3, false},
  };
  for (const auto& c : cases) {
    const TRef<TznCurveObj> obj = SquareObj();
    obj->GetFillData().Generic.SetBool(kGenericShown, c.Shown);
    obj->GetFillData().Generic.SetBool(kGenericLocked, c.Locked);
    const bool visible = c.Shown && !c.Locked;
    EXPECT_EQ(obj->GetEditFlags(), c.Flags);
    EXPECT_EQ(obj->GetStateIndex(), c.StateIndex);
    EXPECT_EQ(obj->HitTest(0, {5, 5}, 1) != 0, visible);
    auto mode = MakeRef<test::TFakeCurveMode>(3, nullptr);
    // The && calls MouseDown only for a hidden or locked curve, which must return false. For a
    // visible one the call is left out and nothing is claimed about its result.
    EXPECT_FALSE(!visible && obj->MouseDown(mode.get(), 0, {}, 0));
    auto root = MakeRef<TcmfGroup>();
    obj->BuildOutputNode(*root, 1);
    EXPECT_EQ(root->GetChildCount(), c.Output ? 1 : 0);
  }
}

// The outline wins over the inside: the code is 3 on an edge or just outside it, 2 well inside and
// 0 beyond the pick radius.
TEST(CurveObj, HitTestTellsInsideOutlineAndMiss) {
  const TRef<TznCurveObj> obj = SquareObj();
  const struct {
    TPoint2D P;
    // (10.3, 5) lies 0.3 outside the right edge, within the radius of 0.5, and counts as the
    // outline; (11, 5) lies 1 outside and misses.
    uint8_t Hit;
  } cases[] = {{{5, 5}, 2}, {{10, 5}, 3}, {{0, 0}, 3}, {{10.3f, 5}, 3}, {{11, 5}, 0}, {{5, -40}, 0}};
  // A pixel of 0.1 units: the pick radius is half a unit.
  for (const auto& c : cases) EXPECT_EQ(obj->HitTest(0, c.P, 0.1f), c.Hit) << c.P.X << "," << c.P.Y;
  // An open line is hit near its pieces only.
  obj->GetFillData().FillStyle->SetLineMode(true);
  // The line mode was set straight on the fill style, so the geometry is updated before the next
  // hit test uses it.
  obj->UpdateGeometry(&obj->GetFillData());
  // (5, 5) is 5 units from each side, far more than the radius of 0.5, so the code changes from 2
  // to 1.
  EXPECT_EQ(obj->HitTest(0, {5, 5}, 0.1f), 1);
}

// A warp adds one to the CRC, and a result of 1 is moved on to 2. So 0 with a warp goes to 1 and
// then 2, 5 goes to 6, and 0xFFFFFFFF wraps round to 0, which is left as it is.
TEST(CurveObj, GeometryKeyIsNeverOne) {
  const struct {
    uint32_t Crc;
    bool Warp;
    uint32_t Key;
  } cases[] = {{0, true, 2}, {1, false, 2}, {0, false, 0}, {5, true, 6}, {0xFFFFFFFF, true, 0}};
  for (const auto& c : cases) EXPECT_EQ(FinishGeometryKey(c.Crc, c.Warp), c.Key) << c.Crc;
  const TRef<TznCurveObj> obj = SquareObj();
  // Taken before the move, because a change of placement alone, here by 3 in x, must already give
  // a different key.
  const uint32_t before = obj->GetGeometryCRC();
  EXPECT_NE(before, 1u);
  const TRef<IMatrix> move = AffineToIMatrix({3, 0, 1, 0, 0, 1});
  obj->ApplyTransform(move.get(), 0);
  EXPECT_NE(obj->GetGeometryCRC(), before);
}

TEST(CurveObj, WrapInfoCarriesModeDistanceAndKey) {
  const TRef<TznCurveObj> obj = SquareObj();
  TRect2D bounds;
  float distance = 0;
  int32_t key = 0, mode = 0;
  // Without a wrap mode there is no wrap info: the call returns false and its outputs are not
  // looked at.
  EXPECT_FALSE(obj->GetWrapInfo(bounds, distance, key, mode));
  obj->GetFillData().Generic.SetInt(kGenericWrapMode, 2);
  obj->GetFillData().Generic.SetFloat(kGenericWrapDistance, 0.5f);
  ASSERT_TRUE(obj->GetWrapInfo(bounds, distance, key, mode));
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(distance, 0.5f);
  EXPECT_EQ(bounds, obj->GetBounds(nullptr));
  // 0.5 x 16777215 lies halfway and rounds to the even 8388608.
  EXPECT_EQ(static_cast<uint32_t>(key), obj->GetGeometryCRC() + 2 + 8388608u);
  // The outline is one contour with the object's own bounds. The distance of 0.5 is handed over
  // separately and does not widen it.
  const TRef<TCompoundGeo> outline = obj->GetWrapOutline();
  ASSERT_EQ(outline->GetCount(), 1);
  EXPECT_EQ(outline->GetBounds(), obj->GetBounds(nullptr));
}

// The matrix given to Squares becomes the object's placement. The curves handed out carry it
// together with the fill, so a receiver needs nothing else from the object to place and colour
// them.
TEST(CurveObj, CurvesHandedOutCarryFillAndPlacement) {
  // Origin (100, 50) and scale 2 take the 10 x 10 square to 100..120 in x and 50..70 in y.
  const TAffineMatrix placed{100, 50, 2, 0, 0, 2};
  const TRef<TznCurveObj> obj = NewCurveObject(test::Squares(1, &placed));
  obj->SetFillRef(0x10FF0000, false);
  EXPECT_EQ(obj->GetPlacement(), placed);
  EXPECT_EQ(obj->GetCurve()->GetMatrix(), placed);
  TGeoCurveList curves = obj->GetCurves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->Color, 0x10FF0000u);
  EXPECT_NE(curves[0]->FillStyle.get(), nullptr);
  EXPECT_EQ(curves[0]->GetBounds(), (TRect2D{100, 50, 120, 70}));
  // Caps 7 are the bits 1, 2 and 4. The mask 3 lies within them and gives the curve, while 8
  // shares no bit with them and gives an empty list.
  EXPECT_EQ(obj->GetCurveCaps(), 7u);
  EXPECT_EQ(obj->GetCurvesIf(3).size(), 1u);
  EXPECT_TRUE(obj->GetCurvesIf(8).empty());
}

// Outside a preview a transform reaches the committed state at once; inside one it changes only
// the preview until CommitPreview. The second transform starts from the doubled square, so the
// preview box is still 20 wide, moved by 5.
TEST(CurveObj, TransformsMoveThePlacementAndACommittedPreviewTheCurve) {
  const TRef<TznCurveObj> obj = SquareObj();
  const TRef<IMatrix> doubled = AffineToIMatrix({0, 0, 2, 0, 0, 2});
  obj->ApplyTransform(doubled.get(), 1);
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{0, 0, 20, 20}));

  obj->BeginPreview();
  const TRef<IMatrix> moved = AffineToIMatrix({5, 0, 1, 0, 0, 1});
  obj->ApplyTransform(moved.get(), 0);
  EXPECT_EQ(obj->GetPreviewBounds(nullptr), (TRect2D{5, 0, 25, 20}));
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{0, 0, 20, 20})) << "the committed curve stays";
  EXPECT_NE(obj->CreatePreviewData(), nullptr);
  // The commit has to come before EndPreview: it carries the preview placement over to the
  // committed state, which GetBounds(nullptr) reports afterwards.
  obj->CommitPreview();
  obj->EndPreview();
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{5, 0, 25, 20}));
  // The curve holds a matrix of its own. It must match the placement after a commit, or curve and
  // object would lie in different places.
  EXPECT_EQ(obj->GetCurve()->GetMatrix(), obj->GetPlacement());
}

// The list made with mode 0 is compared with values known from the object. Then the object is
// locked and listed with mode 1 to see which entries fall away.
TEST(CurveObj, PublishedPropertiesDescribeTheCurve) {
  const TRef<TznCurveObj> obj = SquareObj();
  obj->SetFillRef(0x10123456, false);
  TDataList list;
  obj->GetPropList(list, 0);
  int32_t value = 0;
  bool flag = false;
  ASSERT_TRUE(list.Find(100176)->GetInt(value));
  EXPECT_EQ(value, 300);
  ASSERT_TRUE(list.Find(1255)->GetInt(value));
  EXPECT_EQ(value, 0x10123456);
  ASSERT_TRUE(list.Find(11008)->GetInt(value));
  // The hash is unsigned and the property a signed int, so the value is cast back before the
  // comparison.
  EXPECT_EQ(static_cast<uint32_t>(value), CalcMatrixHash(obj->GetCurve()->GetMatrix()));
  ASSERT_TRUE(list.Find(1345)->GetBool(flag));
  EXPECT_TRUE(flag);
  // The int32_t casts give the braced list a single element type, which the range-for needs to
  // deduce it.
  for (int32_t id : {167, 168, 170, 171, 100360, int32_t{kPropName}, int32_t{kPropLocked}}) EXPECT_TRUE(list.Contains(id)) << id;
  EXPECT_FALSE(list.Contains(1284)) << "only while nodes are edited";

  // A locked curve does not offer 168; only-existing mode adds no kind code.
  obj->GetFillData().Generic.SetBool(kGenericLocked, true);
  // A fresh list, because entries from the first call would still be in the old one and hide what
  // is no longer offered.
  TDataList locked;
  obj->GetPropList(locked, 1);
  EXPECT_FALSE(locked.Contains(168));
  EXPECT_FALSE(locked.Contains(100176));
  EXPECT_TRUE(locked.Contains(1255));

  // Asking for a single id gives an item owned by the caller, with the same value as the list
  // entry.
  const std::unique_ptr<TData> ref = obj->GetPropData(1255);
  ASSERT_TRUE(ref && ref->GetInt(value));
  EXPECT_EQ(value, 0x10123456);
  EXPECT_TRUE(obj->ExecutePropAction(1255));
  EXPECT_TRUE(obj->ExecutePropAction(kPropWrapMode));
}

// Width and height are the nodes' extent as placed (a 10 x 10 square
// doubled is 20 wide), and a size typed makes the curve that size.
TEST(CurveObj, WidthAndHeightMeasureAndSizeTheNodes) {
  const TRef<TznCurveObj> obj = SquareObj();
  const TRef<IMatrix> doubled = AffineToIMatrix({0, 0, 2, 0, 0, 2});
  obj->ApplyTransform(doubled.get(), 1);
  const struct {
    int32_t ID;
    float Shown, Typed;
    // Both rows run on the same object and build on each other. The width goes from 20 to 50, a
    // factor of 2.5; the height then goes from 20 to 30, a factor of 1.5, with the right edge
    // still at 50.
    TRect2D Bounds;
  } cases[] = {{10060, 20, 50, {0, 0, 50, 20}}, {10061, 20, 30, {0, 0, 50, 30}}};
  for (const auto& c : cases) {
    float shown = 0;
    // The value is read as a single property and again from the full list, and the two must agree.
    const std::unique_ptr<TData> item = obj->GetPropData(c.ID);
    ASSERT_TRUE(item && item->GetFloat(shown)) << c.ID;
    TDataList list;
    obj->GetPropList(list, 0);
    float listed = 0;
    ASSERT_TRUE(list.Find(c.ID) && list.Find(c.ID)->GetFloat(listed));
    EXPECT_FLOAT_EQ(shown, c.Shown) << c.ID;
    EXPECT_FLOAT_EQ(listed, c.Shown) << c.ID;
    obj->BeginPreview();
    // The temporary item lives until the end of this statement, which covers the whole SetPropData
    // call.
    ASSERT_TRUE(obj->SetPropData(std::make_unique<TDataFloat>(c.ID, c.Typed).get()));
    EXPECT_NE(obj->CreatePreviewData(), nullptr);
    obj->CommitPreview();
    obj->EndPreview();
    const TRect2D bounds = obj->GetBounds(nullptr);
    EXPECT_NEAR(bounds.Right, c.Bounds.Right, 1e-4) << c.ID;
    EXPECT_NEAR(bounds.Bottom, c.Bounds.Bottom, 1e-4) << c.ID;
  }
}

// IsLocked reads the committed state and GetState(true) the preview, so until the commit the lock
// shows only in the second.
TEST(CurveObj, PropertyChangesGoToThePreviewWhileOneRuns) {
  const TRef<TznCurveObj> obj = SquareObj();
  obj->BeginPreview();
  EXPECT_TRUE(obj->SetPropData(std::make_unique<TDataBool>(kPropLocked, true).get()));
  EXPECT_FALSE(obj->IsLocked());
  EXPECT_TRUE(obj->GetState(true).IsLocked());
  obj->CommitPreview();
  obj->EndPreview();
  EXPECT_TRUE(obj->IsLocked());
  // An id the object does not handle is refused with false, here with no preview running.
  EXPECT_FALSE(obj->SetPropData(std::make_unique<TDataInt>(4711, 1).get()));
}

// One change is reported twice: with the Changing flags by PreviewUpdated(true), and with the
// Changed flags by PreviewUpdated(false). A name touches none of them, a fill only the drawing,
// and a placement touches drawing, geometry and position.
TEST(CurveObj, PreviewUpdatesReportWhatTheChangeTouched) {
  const struct {
    const char* What;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer;
    // one with a capture would not compile here.
    void (*Change)(TznCurveObj&);
    TznStatusFlags Before, After;
    bool Redraw;
  } cases[] = {
      {"name", [](TznCurveObj& o) { o.GetState(true).Name.SetText(u"A"); }, {}, {}, false},
      {"fill",
       [](TznCurveObj& o) { o.SetFillRef(0x10FF0000, true); },
       {lsChangingDrw},
       {lsChangedDrw},
       true},
      {"placement",
       [](TznCurveObj& o) {
         const TRef<IMatrix> m = AffineToIMatrix({4, 0, 1, 0, 0, 1});
         o.ApplyTransform(m.get(), 0);
       },
       {lsChangingDrw, lsChangingGeo, lsChangingPos},
       {lsChangedDrw, lsChangedGeo, lsChangedPos},
       true},
  };
  // Mask for the comparisons: * is the set intersection. It keeps lsNewSelFlag, which is set even
  // for a change of name, out of the expected sets; that flag gets its own check.
  const TznStatusFlags reported{lsChangingDrw, lsChangingGeo, lsChangingPos,
                                lsChangedDrw,  lsChangedGeo,  lsChangedPos};
  for (const auto& c : cases) {
    const TRef<TznCurveObj> obj = SquareObj();
    obj->BeginPreview();
    c.Change(*obj);
    obj->PreviewUpdated(true);
    EXPECT_EQ(obj->GetStatus() * reported, c.Before) << c.What;
    EXPECT_TRUE(obj->GetStatus().Contains(lsNewSelFlag)) << c.What;
    // Cleared between the two reports, so that flags from the first cannot pass for flags of the
    // second.
    obj->SetStatus({});
    obj->PreviewUpdated(false);
    EXPECT_EQ(obj->GetStatus() * reported, c.After) << c.What;
    EXPECT_EQ(!obj->GetRedrawAreas().empty(), c.Redraw) << c.What;
    obj->EndPreview();
  }
}

// The object gets its node editor from the installed factory and passes edit calls on to it. The
// four calls below leave three log entries, in the order they reached the editor.
TEST(CurveObj, EditOverlaysFollowTheActiveEditor) {
  // Installed before BeginEdit, so that the object works with the fake editor, which writes into
  // the shared log.
  SetNodeEditorFactory([](const TWorkSpace&) -> std::unique_ptr<TCurveMouseEditor> {
    return std::make_unique<test::TFakeMouseEditor>(&test::EditorLog());
  });
  // The log is shared beyond this test, so earlier entries have to go before the exact comparison.
  test::EditorLog().clear();
  const TRef<TznCurveObj> obj = SquareObj();
  auto mode = MakeRef<test::TFakeCurveMode>(3, nullptr);
  obj->BeginEdit(mode.get());
  obj->ExecuteEditCommand(3, 0, nullptr, 0, {});
  obj->ExecuteEditCommand(1, 0, nullptr, 0, {});
  obj->RefreshEditState({}, nullptr);
  EXPECT_EQ(test::EditorLog(), (std::vector<std::string>{"node Attach 3", "node ModeChanged 3", "node HideOverlays"}));
  ASSERT_NE(obj->GetEditCurve(), nullptr);
  // The handle points at the object's own curve and not at a copy, so what is edited through it is
  // the curve the object keeps.
  EXPECT_EQ(static_cast<TCurveEditHandle*>(obj->GetEditCurve())->Curve, obj->GetCurve());
  obj->EndEdit();
  // The factory setting outlives this test. It is taken out after EndEdit, so later tests do not
  // get the fake editor.
  SetNodeEditorFactory(nullptr);
}

// Line style 0 stands for no line, and translating then sets the line colour to -1; with style 1
// the colour stays. The fill is kept in both runs.
TEST(CurveObj, TranslatedResourcesDropTheLineColourWithoutALine) {
  for (const bool line : {false, true}) {
    const TRef<TznCurveObj> obj = SquareObj();
    TFillStyle& style = *obj->GetFillData().FillStyle;
    style.SetParam(kFillRefSlot, 0x10FF0000);
    style.SetParam(kLineColorSlot, 0x1000FF00);
    style.SetParam(kLineStyleSlot, line ? 1 : 0);
    const auto list = MakeRef<TDocResourceList>();
    // Collecting comes before translating, which looks references up in the collected lists. A
    // colour written directly into the reference, such as 0x10FF0000, comes back unchanged.
    obj->CollectResources(*list);
    obj->TranslateResources(*list);
    EXPECT_EQ(style.GetFillRef(), 0x10FF0000);
    EXPECT_EQ(style.GetLineColor(), line ? 0x1000FF00 : -1) << line;
  }
}

// Contents must be equal and addresses different: a curve or fill data shared with the copy would
// let an edit of one object change the other.
TEST(CurveObj, AssignCopiesCurveStateAndRecord) {
  const TRef<TznCurveObj> obj = SquareObj(2);
  obj->GetFillData().Name.SetText(u"Sign");
  // Gives the stored record some content, so that the comparison below has something to find.
  obj->StoredRecord.Block(1) = 4;
  const TRef<TZnLink> copy = obj->Clone();
  // The reference is held by copy; curve is only a typed pointer to the same object and must not
  // outlive it.
  auto* curve = dynamic_cast<TznCurveObj*>(copy.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetCurve()->GetNodes(), obj->GetCurve()->GetNodes());
  EXPECT_NE(curve->GetCurve(), obj->GetCurve());
  EXPECT_EQ(curve->GetFillData().Name.GetText(), u"Sign");
  EXPECT_EQ(curve->StoredRecord, obj->StoredRecord);
  EXPECT_NE(&curve->GetFillData(), &obj->GetFillData());
}

// The node keeps fill and line apart, each with its own path and its own colour reference.
TEST(CurveObj, OutputNodeHoldsFillOutlineAndLineColour) {
  const TRef<TznCurveObj> obj = SquareObj();
  TFillStyle& style = *obj->GetFillData().FillStyle;
  style.SetParam(kFillRefSlot, 0x10FF0000);
  style.SetParam(kLineStyleSlot, 1);
  style.SetParam(kLineColorSlot, 0x100000FF);
  style.SetParamFloat(kLineWidthSlot, 1);
  // Parameters set straight on the style bypass the object's setters, so the geometry is updated
  // before the output node is built from it.
  obj->UpdateGeometry(&obj->GetFillData());
  auto root = MakeRef<TcmfGroup>();
  obj->BuildOutputNode(*root, 1);
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* node = dynamic_cast<TcmfGeo*>(root->GetChild(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Attrs.FillRef, 0x10FF0000);
  EXPECT_EQ(node->Attrs.OutlineRef, 0x100000FF);
  ASSERT_NE(node->FillPath, nullptr);
  // The fill path keeps the 10 x 10 bounds although the line is 1 wide, because the line is held
  // in OutlinePath.
  EXPECT_EQ(node->FillPath->GetBounds(), (TRect2D{0, 0, 10, 10}));
  EXPECT_NE(node->OutlinePath, nullptr);
}

// Fills resolve their colours through the document the object is in.
class CurveObjDraw : public test::DrawingDocumentFixture {
 protected:
  // The new object hangs below the document, and the fixture clears the document's children in
  // TearDown. The returned pointer is borrowed and good only within the test.
  TznCurveObj* SquareInDocument() {
    auto* obj = test::AddLink<TznCurveObj>(*document);
    obj->SetCurve(test::Squares(1));
    obj->SetFillRef(0x10FF0000, false);
    return obj;
  }
  // The object drawn on white at scale 2.
  QImage Drawn(TznCurveObj& obj) {
    // QImage leaves new pixels uninitialised, so the white fill is needed before a pixel can be
    // compared.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const TRef<IMatrix> view = AffineToIMatrix({0, 0, 2, 0, 0, 2});
    // The surface works on image and view through pointers, so both are declared first and outlive
    // it. Scale 2 turns the 10 x 10 square into 20 x 20 pixels.
    TDrawSurface surface(&image, {0, 0, 40, 40}, nullptr, nullptr, view.get());
    surface.DrawFlags = 0;
    obj.Draw(surface);
    return image;
  }
};

TEST_F(CurveObjDraw, FilledCurveIsPaintedInItsColour) {
  TznCurveObj* obj = SquareInDocument();
  const QImage image = Drawn(*obj);
  // At scale 2 the pixel (10, 10) is the point (5, 5), inside the square, and (30, 30) is (15,
  // 15), outside it.
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
  obj->GetFillData().Generic.SetBool(kGenericShown, false);
  EXPECT_EQ(Drawn(*obj).pixel(10, 10), qRgb(255, 255, 255)) << "hidden";
}

TEST_F(CurveObjDraw, PreviewDrawsAtThePreviewPlacement) {
  TznCurveObj* obj = SquareInDocument();
  obj->BeginPreview();
  // Moved by 8, the square covers 8 to 18, which is pixels 16 to 36 at scale 2. So (10, 10) stays
  // white and (30, 30) turns red, the reverse of the committed placement.
  const TRef<IMatrix> moved = AffineToIMatrix({8, 8, 1, 0, 0, 1});
  obj->ApplyTransform(moved.get(), 0);
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const TRef<IMatrix> view = AffineToIMatrix({0, 0, 2, 0, 0, 2});
  TDrawSurface surface(&image, {0, 0, 40, 40}, nullptr, nullptr, view.get());
  // Drawn() does not set RenderKind, so this test builds its own surface and sets it to 1 before
  // drawing the preview.
  surface.RenderKind = 1;
  surface.DrawFlags = 0;
  obj->Draw(surface);
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
  obj->EndPreview();
}

using CurveObjFill = test::DocumentFixture;

// Going from colour to colour keeps the fill matrix, while choosing a texture replaces it with one
// made for that texture.
TEST_F(CurveObjFill, TextureFillTakesItsTransformAndColoursKeepTheMatrix) {
  // This is the texture's local index; it becomes a fill reference only when combined with
  // kTextureFillRef.
  const int32_t texture = AddTexture(document, test::MemoryTexture(200, 100, 0xFF000000));
  auto* obj = test::AddLink<TznCurveObj>(*document);
  obj->SetCurve(test::Squares(1));
  const TAffineMatrix custom{0.5f, 0.5f, 3, 0, 0, 3};
  obj->SetFillMatrix(custom, false);

  // Property 10210 sets the fill reference. Two colours follow each other, so the second change
  // surely goes from colour to colour, whatever fill the object began with.
  ASSERT_TRUE(obj->SetPropData(std::make_unique<TDataInt>(10210, 0x10FF0000).get()));
  EXPECT_EQ(obj->GetFillData().FillStyle->GetFillMatrix(), custom) << "colour to colour";
  ASSERT_TRUE(obj->SetPropData(std::make_unique<TDataInt>(10210, 0x1000FF00).get()));
  EXPECT_EQ(obj->GetFillData().FillStyle->GetFillMatrix(), custom);
  ASSERT_TRUE(obj->SetPropData(std::make_unique<TDataInt>(10210, texture | kTextureFillRef).get()));
  EXPECT_EQ(obj->GetFillRef(false), texture | kTextureFillRef);
  // The custom matrix is gone. The texture is 200 x 100, twice as wide as high, so x gets the
  // scale 200 / 100 = 2 and y gets 1, both from the origin.
  EXPECT_EQ(obj->GetFillData().FillStyle->GetFillMatrix(), (TAffineMatrix{0, 0, 2, 0, 0, 1}));

  TGroupAttrs attrs;
  obj->GetFillPosInfo(false, attrs);
  EXPECT_EQ(attrs.FillRef, texture | kTextureFillRef);
  // Both boxes are the square's own bounds; the scale of 2 stays in the fill matrix and does not
  // stretch the texture box.
  EXPECT_EQ(attrs.Bounds, (TRect2D{0, 0, 10, 10}));
  EXPECT_EQ(attrs.TextureBounds, (TRect2D{0, 0, 10, 10}));
}

}  // namespace
}  // namespace zn
