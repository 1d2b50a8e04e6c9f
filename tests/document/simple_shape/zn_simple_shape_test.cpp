// The simple-shape object: naming, flags, hits, curves and wrap outlines,
// properties, preview, resources, drawing, output and stored records.
#include "document/simple_shape/zn_simple_shape.h"

#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <thread>

#include "document/doc_resource_list.h"
#include "document/document_fixture.h"
#include "document/parametric/geo_circle.h"
#include "document/parametric/shape_classes.h"
#include "document/persist/persist_fakes.h"
#include "drawing/draw_surface.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

// A circle of radius R around (X, Y).
TRef<TGeoShape> Circle(float r, float x = 0, float y = 0) {
  auto shape = MakeRef<TGeoCircle>();
  // Slots 2 and 3 both take the radius, slots 4 and 5 the centre. The static cast holds because
  // the shape was made as a circle just above.
  auto* p = static_cast<TGeoParamCircle*>(shape->GetParams());
  for (const auto& [slot, value] : {std::pair{2, r}, std::pair{3, r}, std::pair{4, x}, std::pair{5, y}})
    p->SetFloat(slot, value);
  return shape;
}

TRef<TznSimpleShape> CircleObj(float r = 10, float x = 0, float y = 0) { return NewSimpleShape(Circle(r, x, y)); }

TEST(SimpleShape, NameAndKindFollowTheShape) {
  const struct {
    int32_t typeID, objKind;
    const char* name;
  } cases[] = {{10, 10, "Square"}, {11, 70, "Arrow"}, {20, 20, "Circle"}, {21, 60, "Spiral"}, {30, 40, "Star"}};
  for (const auto& c : cases) {
    const TRef<TznSimpleShape> obj = NewSimpleShape(CreateShapeOfType(c.typeID));
    EXPECT_EQ(obj->GetObjKind(), c.objKind) << c.typeID;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // leaves open what follows the kind's name while the object has no name of its own.
    EXPECT_EQ(obj->GetDisplayName().rfind(c.name, 0), 0u) << obj->GetDisplayName();
    obj->GetStateData().Name.SetText(u"Logo");
    EXPECT_EQ(obj->GetDisplayName(), std::string(c.name) + " (Logo)");
  }
  // A new object is a box.
  EXPECT_EQ(MakeRef<TznSimpleShape>()->GetObjKind(), 10);
}

// Hidden and locked shapes share the edit flags and the state index, 0x1042 and 3. They differ in
// the rest: a locked shape keeps its curve capabilities and its output, a hidden one loses both.
TEST(SimpleShape, HiddenOrLockedShapesRefuseTheMouseAndHiddenOnesTheOutput) {
  const struct {
    bool shown, locked;
    uint16_t flags;
    uint8_t stateIndex;
    uint32_t caps;
    bool output;
  } cases[] = {
      {true, false, 0x42, 1, 7, true},
      {true, true, 0x1042, 3, 7, true},
      {false, false, 0x1042, 3, 0, false},
      {false, true, 0x1042, 3, 0, false},
  };
  for (const auto& c : cases) {
    const TRef<TznSimpleShape> obj = CircleObj();
    obj->GetStateData().Generic.SetBool(kGenericShown, c.shown);
    obj->GetStateData().Generic.SetBool(kGenericLocked, c.locked);
    EXPECT_EQ(obj->GetEditFlags(), c.flags);
    EXPECT_EQ(obj->GetStateIndex(), c.stateIndex);
    EXPECT_EQ(obj->GetCurveCaps(), c.caps);
    EXPECT_EQ(obj->HitTest(0, {0, 0}, 1) != 0, c.shown && !c.locked);
    // The condition stops early for the shown and unlocked row, so MouseDown, with its null mode,
    // is called only where the press has to be refused.
    EXPECT_FALSE((!c.shown || c.locked) && obj->MouseDown(nullptr, 0, {}, kShapeEditCreate));
    // A new group for each row keeps the child count at 0 or 1, whatever the rows before it added.
    auto root = MakeRef<TcmfGroup>();
    obj->BuildOutputNode(*root, 1);
    EXPECT_EQ(root->GetChildCount(), c.output ? 1 : 0);
  }
  // Without generic slot 1 the curves lack one capability.
  const TRef<TznSimpleShape> obj = CircleObj();
  // Clearing this flag takes the bit of value 2 out of the capabilities, 7 becoming 5. GetCurvesIf
  // hands out curves only when all the bits asked for are there, so 7 gets nothing and 5 still
  // gets the outline.
  obj->GetStateData().Generic.SetBool(kGenericSecondFlag, false);
  EXPECT_EQ(obj->GetCurveCaps(), 5u);
  EXPECT_TRUE(obj->GetCurvesIf(7).empty());
  EXPECT_EQ(obj->GetCurvesIf(5).size(), 1u);
}

// The hit codes are 0 for a miss, 1 for the bounds only, 2 for the inside and 3 for the outline.
// The scale is the size of a pixel in document units, so the margin of 2 pixels ends at 10.2 for
// scale 0.1 and at 12 for scale 1. That is why 10.15 and 11.9 still hit while 10.3 and 12.1 miss.
// The point (9.5, 9.5) lies about 13.4 from the centre, beyond the radius of 10 but within the
// square around it.
TEST(SimpleShape, HitsInsideOnTheOutlineAndWithinTheBounds) {
  const TRef<TznSimpleShape> obj = CircleObj(10);
  const struct {
    TPoint2D p;
    float scale;
    uint8_t hit;
  } cases[] = {
      {{0, 0}, 0.1f, 2},
      {{10, 0}, 0.1f, 3},
      {{9.5f, 9.5f}, 0.1f, 1},  // inside the bounds, outside the circle
      {{10.15f, 0}, 0.1f, 3},
      {{10.3f, 0}, 0.1f, 0},  // beyond the bounds' 2 pixels
      {{11.9f, 0}, 1, 3},
      {{12.1f, 0}, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(obj->HitTest(0, c.p, c.scale), c.hit) << c.p.X << "," << c.p.Y;
}

TEST(SimpleShape, CurvesHandedOutAreTheShapesOutline) {
  const TRef<TznSimpleShape> obj = CircleObj(10, 5, 5);
  // The second argument chooses the state, as in GetState: false sets the committed one, true the
  // preview copy.
  obj->SetFillRef(0x10FF0000, false);
  TGeoCurveList curves = obj->GetCurves();
  ASSERT_EQ(curves.size(), 1u);
  const TGeoCurve& shape = *obj->GetStateData().GetShape().GetGeometry()->GetCurve();
  EXPECT_EQ(curves[0]->GetPoints(), shape.GetPoints());
  EXPECT_EQ(curves[0]->GetMatrix(), shape.GetMatrix());
  EXPECT_EQ(curves[0]->Color, 0x10FF0000u);
  EXPECT_NE(curves[0]->FillStyle, nullptr);
  EXPECT_EQ(curves[0]->GetBounds(), obj->GetBounds(nullptr));
  // The key mixes the hash of the points with that of the matrix, so moving a shape counts as a
  // change of geometry even when its points stay the same.
  EXPECT_EQ(obj->GetGeometryCRC(), shape.GetPointsHash() ^ CalcMatrixHash(shape.GetMatrix()));
}

// Mode 0 gives neither information nor an outline, and mode 10 gives information only. Mode 6
// wraps around the bounding rectangle, modes 2 and 9 around the circle itself.
TEST(SimpleShape, WrapOutlineFollowsTheMode) {
  const struct {
    int32_t mode;
    bool info;
    int32_t curves;  // -1: no outline
    bool rectangle;
  } cases[] = {{0, false, -1, false}, {2, true, 1, false}, {9, true, 1, false},
               {6, true, 1, true},    {10, true, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const TRef<TznSimpleShape> obj = CircleObj(10);
    obj->GetStateData().Generic.SetInt(kGenericWrapMode, c.mode);
    obj->GetStateData().Generic.SetFloat(kGenericWrapDistance, 0.5f);
    TRect2D bounds;
    float distance = 0;
    int32_t key = 0, mode = 0;
    ASSERT_EQ(obj->GetWrapInfo(bounds, distance, key, mode), c.info);
    if (c.info) {
      EXPECT_EQ(mode, c.mode);
      EXPECT_EQ(distance, 0.5f);
      // GetWrapInfo hands the key out as a signed number, so it is cast back before it is compared
      // with the unsigned CRC.
      EXPECT_EQ(static_cast<uint32_t>(key), obj->GetGeometryCRC());
      EXPECT_EQ(bounds, obj->GetBounds(nullptr));
    }
    const TRef<TCompoundGeo> outline = obj->GetWrapOutline();
    if (c.curves < 0) {
      EXPECT_EQ(outline, nullptr);
      continue;
    }
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetCount(), c.curves);
    // The wrap distance of 0.5 is reported by GetWrapInfo but not added here: the outline keeps
    // the bounds of the shape in every mode that has one.
    EXPECT_EQ(outline->GetBounds(), obj->GetBounds(nullptr));
    // The rectangle has only corners; the circle its conics.
    int32_t controls = 0;
    for (const TCurvePt& pt : outline->GetCurve(0)->GetPoints()) controls += pt.IsControl();
    EXPECT_EQ(controls == 0, c.rectangle);
  }
}

TEST(SimpleShape, PropertyChangesGoToThePreviewAndCommit) {
  const TRef<TznSimpleShape> obj = NewSimpleShape(CreateShapeOfType(21));
  TDataList list;
  obj->GetPropList(list, 0);
  EXPECT_TRUE(list.Contains(kPropTurns));
  EXPECT_TRUE(list.Contains(167));
  EXPECT_TRUE(list.Contains(168));
  EXPECT_TRUE(obj->ExecutePropAction(kPropTurns));
  EXPECT_TRUE(obj->ExecutePropAction(100273));

  obj->BeginPreview();
  // The temporary item lives until the end of this statement, long enough for the call that reads
  // it.
  ASSERT_TRUE(obj->SetPropData(std::make_unique<TDataInt>(kPropTurns, 6).get()));
  // Until the commit the two states differ: GetState(true) reads the preview copy with 6 turns,
  // GetStateData the committed state with 4.
  EXPECT_EQ(obj->GetState(true).GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 6);
  EXPECT_EQ(obj->GetStateData().GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 4);
  // The change is recorded before the commit, while the preview still differs from the committed
  // state; it is kept for the undo at the end.
  const TRef<TPreviewData> data = obj->CreatePreviewData();
  ASSERT_NE(data, nullptr);
  obj->CommitPreview();
  obj->EndPreview();
  EXPECT_EQ(obj->GetStateData().GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 6);
  EXPECT_TRUE(obj->GetStateData().GetShape().HasGeometry());
  // The recorded change undoes on the committed state.
  obj->ApplyPreviewData(data.get(), false);
  // Applying with false writes the old value back, so the 6 committed turns become 4 again.
  EXPECT_EQ(obj->GetStateData().GetShape().GetParams()->GetInt(TGeoParamSpiral::kTurns), 4);
}

// A preview update with true sets the "changing" flags and one with false the "changed" flags, for
// the same kinds of change. A name touches nothing visible and reports none, fill and visibility
// report the drawing, and a radius reports drawing, geometry and position.
TEST(SimpleShape, PreviewUpdatesReportWhatTheChangeTouched) {
  const struct {
    const char* what;
    void (*change)(TznSimpleShape&);
    TznStatusFlags before, after;
  } cases[] = {
      {"name", [](TznSimpleShape& o) { o.GetState(true).Name.SetText(u"A"); }, {}, {}},
      {"fill", [](TznSimpleShape& o) { o.SetFillRef(0x10FF0000, true); }, {lsChangingDrw}, {lsChangedDrw}},
      {"hidden",
       [](TznSimpleShape& o) { o.GetState(true).Generic.SetBool(kGenericShown, false); },
       {lsChangingDrw},
       {lsChangedDrw}},
      {"radius",
       [](TznSimpleShape& o) { o.SetPropData(std::make_unique<TDataFloat>(kPropRadius, 20).get()); },
       {lsChangingDrw, lsChangingGeo, lsChangingPos},
       {lsChangedDrw, lsChangedGeo, lsChangedPos}},
  };
  // The statuses are multiplied with this set to keep only these six, so other flags an object may
  // carry do not disturb the comparison.
  const TznStatusFlags reported{lsChangingDrw, lsChangingGeo, lsChangingPos, lsChangedDrw, lsChangedGeo, lsChangedPos};
  for (const auto& c : cases) {
    const TRef<TznSimpleShape> obj = CircleObj();
    obj->BeginPreview();
    c.change(*obj);
    obj->PreviewUpdated(true);
    EXPECT_EQ(obj->GetStatus() * reported, c.before) << c.what;
    // Without this reset the flags from the first update would still be set when the second one is
    // checked.
    obj->SetStatus({});
    obj->PreviewUpdated(false);
    EXPECT_EQ(obj->GetStatus() * reported, c.after) << c.what;
    obj->EndPreview();
  }
}

// The matrix scales by 2 and then moves by 30, so the edges at -10 and 10 land at -20 + 30 = 10
// and 20 + 30 = 50.
TEST(SimpleShape, TransformsMoveTheShapeAndMarkTheStateStale) {
  const TRef<TznSimpleShape> obj = CircleObj(10);
  // A block number other than 0 stands for a stored state. Any change has to set it to 0, or the
  // record would go on naming a block that holds the shape as it was.
  obj->StoredRecord.Block(1) = 4;
  const TRef<IMatrix> move = AffineToIMatrix({30, 0, 2, 0, 0, 2});
  obj->ApplyTransform(move.get(), 0);
  EXPECT_EQ(obj->StoredRecord.Block(1), 0);
  const TRect2D r = obj->GetBounds(nullptr);
  EXPECT_NEAR(r.Left, 10, 1e-4);
  EXPECT_NEAR(r.Right, 50, 1e-4);
  EXPECT_EQ(obj->GetDrawBounds(nullptr, 0), r);
}

TEST(SimpleShape, InvalidWarpGeometryIsLoggedAndRebuilt) {
  // The debugger is shared by the whole program, so it is set for this test and taken away again
  // at the end.
  SetDebugger(std::make_unique<TDebugger>());
  const TRef<TznSimpleShape> obj = CircleObj(10);
  TFillStyle& style = *obj->GetStateData().FillStyle;
  // The style needs a line with a width, so that there is an outline to build again after the
  // notice.
  style.SetParam(kLineStyleSlot, 1);
  style.SetParamFloat(kLineWidthSlot, 1);
  obj->StatusNotify(lsInvalidWarpGeo);
  ASSERT_EQ(Debugger()->Entries().size(), 1u);
  EXPECT_EQ(Debugger()->Entries()[0].Category, "SimpShape");
  EXPECT_EQ(Debugger()->Entries()[0].Text, "invalid WarpGeo");
  EXPECT_TRUE(style.HasCurve(kOutlineCurve)) << "the outline is built again";
  SetDebugger(nullptr);
}

TEST(SimpleShape, AssignCopiesStateAndRecord) {
  const TRef<TznSimpleShape> obj = CircleObj(3);
  obj->GetStateData().Name.SetText(u"Sign");
  // The record is copied with its block number: the copy's state equals the stored one, so the
  // same block still describes it.
  obj->StoredRecord.Block(1) = 4;
  const TRef<TZnLink> copy = obj->Clone();
  auto* shape = dynamic_cast<TznSimpleShape*>(copy.get());
  ASSERT_NE(shape, nullptr);
  // State and shape have to be separate objects, or an edit of the copy would change the original
  // too.
  EXPECT_NE(&shape->GetStateData(), &obj->GetStateData());
  EXPECT_NE(&shape->GetStateData().GetShape(), &obj->GetStateData().GetShape());
  EXPECT_EQ(shape->GetStateData().Name.GetText(), u"Sign");
  EXPECT_EQ(shape->StoredRecord, obj->StoredRecord);
  EXPECT_EQ(shape->GetBounds(nullptr), obj->GetBounds(nullptr));
}

TEST(SimpleShape, OutputNodeHoldsFillOutlineAndLineColour) {
  const TRef<TznSimpleShape> obj = CircleObj(10, 10, 10);
  TFillStyle& style = *obj->GetStateData().FillStyle;
  style.SetParam(kFillRefSlot, 0x10FF0000);
  style.SetParam(kLineStyleSlot, 1);
  style.SetParam(kLineColorSlot, 0x100000FF);
  style.SetParamFloat(kLineWidthSlot, 1);
  auto root = MakeRef<TcmfGroup>();
  obj->BuildOutputNode(*root, 1);
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* node = dynamic_cast<TcmfGeo*>(root->GetChild(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Attrs.FillRef, 0x10FF0000);
  EXPECT_EQ(node->Attrs.OutlineRef, 0x100000FF);
  ASSERT_NE(node->FillPath, nullptr);
  // The fill path keeps the bounds of the shape; the line's width does not widen it, as the
  // outline has a path of its own.
  EXPECT_EQ(node->FillPath->GetBounds(), obj->GetBounds(nullptr));
  EXPECT_NE(node->OutlinePath, nullptr);
}

class SimpleShapeRecord : public ::testing::Test {
 protected:
  // Writes the bytes into a new block and hands its stream back to the store, which returns the
  // number that a record uses to find the block.
  int32_t Block(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<TDataStream> stream = blocks->NewBlock(1);
    stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return blocks->CommitBlock(std::move(stream), true);
  }
  static std::vector<uint8_t> Stream(TznSimpleShape& obj, int32_t kind) {
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    // Only kind 1 has a stream to save. For another kind SaveStream returns false and writes
    // nothing, as the empty result for kind 3 shows.
    EXPECT_EQ(obj.SaveStream(stream, kind), kind == 1);
    return bytes.Bytes();
  }
  TRef<test::TMemoryBlocks> blocks = MakeRef<test::TMemoryBlocks>();
};

TEST_F(SimpleShapeRecord, LoadsItsStateOrNothing) {
  const TRef<TznSimpleShape> obj = NewSimpleShape(CreateShapeOfType(30));
  obj->GetStateData().Name.SetText(u"Star");
  EXPECT_TRUE(Stream(*obj, 3).empty());
  std::vector<uint8_t> state = Stream(*obj, 1);
  std::vector<uint8_t> damaged = state;
  damaged[kSimpleShapeBeginTagSize] = 12;
  // The second row has undamaged bytes and is refused for its type code alone; the third has the
  // right code but a kind that no shape has.
  const struct {
    const char* name;
    int32_t typeCode;
    std::vector<uint8_t> bytes;
    bool loads;
  } cases[] = {
      {"its state", kTypeCodeSimpleShape, state, true},
      {"a curve's record", kTypeCodeCurve, state, false},
      {"an unknown kind", kTypeCodeSimpleShape, damaged, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TObjDataRec rec{c.typeCode};
    rec.Block(1) = Block(c.bytes);
    // Counted after the block was written, so that the difference below covers the load alone.
    const int32_t served = blocks->Served;
    const TRef<TZnLink> link = TznSimpleShape::LoadLinkObj(&rec, blocks.get());
    auto* loaded = dynamic_cast<TznSimpleShape*>(link.get());
    ASSERT_EQ(loaded != nullptr, c.loads);
    // Checked before the failing rows are skipped: a block that was served has to be released even
    // when its bytes do not load.
    EXPECT_EQ(blocks->Released, blocks->Served);
    if (!c.loads) continue;
    EXPECT_EQ(blocks->Served, served + 1);
    EXPECT_EQ(loaded->StoredRecord, rec);
    // The first word is the kind of shape, the one in brackets the stored name.
    EXPECT_EQ(loaded->GetDisplayName(), "Star (Star)");
    EXPECT_EQ(loaded->GetBounds(nullptr), obj->GetBounds(nullptr));
  }
}

// Fills resolve their colours through the document the object is in.
class SimpleShapeInDocument : public test::DrawingDocumentFixture {
 protected:
  TznSimpleShape* CircleInDocument() {
    auto* obj = test::AddLink<TznSimpleShape>(*document);
    // The circle covers 0 to 10 in both directions, which is 0 to 20 pixels at scale 2, with its
    // centre at pixel (10, 10).
    obj->SetShape(Circle(5, 5, 5));
    obj->SetFillRef(0x10FF0000, false);
    return obj;
  }
  // The object drawn on white at scale 2.
  static QImage Drawn(TznSimpleShape& obj, uint8_t renderKind = 0) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const TRef<IMatrix> view = AffineToIMatrix({0, 0, 2, 0, 0, 2});
    TDrawSurface surface(&image, {0, 0, 40, 40}, nullptr, nullptr, view.get());
    surface.RenderKind = renderKind;
    surface.DrawFlags = 0;
    obj.Draw(surface);
    return image;
  }
  int32_t SimpleUses(uint32_t rgb) {
    int32_t index;
    const TSimpleColorList& list = *Colors(document)->SimpleColors;
    // The index is set only when the colour is found; a colour missing from the list counts as
    // having no uses.
    return list.FindColor(rgb, index) ? list.GetItem(index)->Uses : 0;
  }
};

TEST_F(SimpleShapeInDocument, FilledShapeIsPaintedInItsColour) {
  TznSimpleShape* obj = CircleInDocument();
  EXPECT_EQ(Drawn(*obj).pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(Drawn(*obj).pixel(30, 30), qRgb(255, 255, 255));
  EXPECT_EQ(Drawn(*obj).pixel(1, 1), qRgb(255, 255, 255)) << "inside the bounds, outside the circle";
  // A preview shows the preview copy in its quick form.
  obj->BeginPreview();
  const TRef<IMatrix> moved = AffineToIMatrix({8, 8, 1, 0, 0, 1});
  // The centre moves from 5 to 13, so at scale 2 the circle now covers pixels 16 to 36 around (26,
  // 26), and its old centre at (10, 10) turns white.
  obj->ApplyTransform(moved.get(), 0);
  const QImage preview = Drawn(*obj, 1);
  EXPECT_EQ(preview.pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_EQ(preview.pixel(26, 26), qRgb(255, 0, 0));
  obj->EndPreview();
}

TEST_F(SimpleShapeInDocument, PaintersWaitForAWriterOfTheDocument) {
  TznSimpleShape* obj = CircleInDocument();
  std::atomic<bool> painted = false;
  QImage image;
  // The write begins before the painter thread exists, so the painter cannot get its drawing done
  // first.
  DocumentLock().BeginWrite();
  std::thread painter([&] {
    image = Drawn(*obj);
    painted = true;
  });
  // The pause gives a painter that ignores the lock time to finish and be noticed. A thread that
  // starts late cannot make the check fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(painted) << "drawing went ahead while the document was being changed";
  DocumentLock().EndWrite();
  // The image is not atomic; joining the thread is what orders the painter's write before the
  // pixel is read below.
  painter.join();
  EXPECT_TRUE(painted);
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(SimpleShapeInDocument, FillAndLineColourAreUsesOfTheirResources) {
  TznSimpleShape* obj = CircleInDocument();
  TFillStyle& style = *obj->GetStateData().FillStyle;
  // The two references name different colours, so each has a count of its own. The lower three
  // bytes are the colour looked up in the list: 0x10FF8040 is found as 0xFF8040.
  style.SetParam(kFillRefSlot, 0x10FF8040);
  style.SetParam(kLineStyleSlot, 1);
  style.SetParam(kLineColorSlot, 0x10102030);
  obj->StatusNotify(lsAdded);
  EXPECT_EQ(SimpleUses(0xFF8040), 1);
  EXPECT_EQ(SimpleUses(0x102030), 1);
  obj->StatusNotify(lsDeleting);
  EXPECT_EQ(SimpleUses(0xFF8040), 0);
  EXPECT_EQ(SimpleUses(0x102030), 0);
}

}  // namespace
}  // namespace zn
