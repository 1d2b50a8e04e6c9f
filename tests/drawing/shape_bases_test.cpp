// The shape base classes: their neutral answers, the bounds they derive from
// a local box and a placement, the drawing dispatch, the object tree's drop
// rules, the editable-layer search and the hint; and the preview records.
#include "drawing/shapes/editable_shape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/draw_surface.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"
#include "foundation/text/work_space.h"
#include "support/number_locale_guard.h"
#include "test_links.h"

namespace zn {
namespace {

using testing_links::TKindLink;

// A shape whose kind, box, placement and drawn area the test sets; it notes
// the drawing operations and the properties it is given.
class TTestShape : public TznEditableShape {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  int32_t GetObjKind() const override { return Kind; }
  TRect2D GetLocalBounds() const override { return Local; }
  TAffineMatrix GetPlacement() const override { return Placement; }
  TRect2D GetDrawBounds(const IMatrix*, float) const override { return Drawn; }
  void DrawDraft(TDrawSurface&) override { Calls.push_back("Draft"); }
  void DrawNormal(TDrawSurface&) override { Calls.push_back("Normal"); }
  void DrawPreview(TDrawSurface&) override { Calls.push_back("Preview"); }
  void DrawInteractive(TDrawSurface&) override { Calls.push_back("Interactive"); }
  bool SetPropData(const TData* data) override {
    PropIDs.push_back(data->ID);
    return true;
  }

  int32_t Kind = 300;
  TRect2D Local = kEmptyShapeRect;
  TAffineMatrix Placement;
  TRect2D Drawn = kEmptyShapeRect;
  std::vector<std::string> Calls;
  std::vector<int32_t> PropIDs;
};

inline const TLinkClass TTestShape::LinkClass{"TTestShape", &TznEditableShape::LinkClass, NewLinkOf<TTestShape>};

class TLayerShape : public TTestShape, public IEditableLayer {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  uint8_t GetLayerCaps() override { return 6; }
  TRef<IznLinkObj> GetLayerLink() override { return TRef<IznLinkObj>(this); }
};

inline const TLinkClass TLayerShape::LinkClass{"TLayerShape", &TTestShape::LinkClass, NewLinkOf<TLayerShape>};

TRef<IMatrix> ScaleMatrix(float s) { return TMatrixObj::CreateScaleOffset(s, s, 0, 0); }

TEST(ShapeBases, AnOverrideFreeShapeAnswersNeutrally) {
  TRef<TznEditableShape> shape = MakeRef<TznEditableShape>();
  EXPECT_EQ(shape->GetLocalBounds(), kEmptyShapeRect);
  EXPECT_EQ(shape->GetBounds(nullptr), kEmptyShapeRect);
  EXPECT_EQ(shape->GetBounds(ScaleMatrix(2).get()), kEmptyShapeRect);
  EXPECT_EQ(shape->GetPreviewBounds(nullptr), kEmptyShapeRect);
  EXPECT_EQ(shape->GetDrawBounds(nullptr, 5), kEmptyShapeRect);
  EXPECT_EQ(shape->GetPlacement(), TAffineMatrix{});
  TRect2D r{1, 2, 3, 4};
  EXPECT_FALSE(shape->GetShapeBounds(false, r, nullptr));
  EXPECT_EQ(r, kEmptyShapeRect);
  EXPECT_FALSE(shape->GetShapeBounds(true, r, nullptr));

  shape->Invalidate();
  EXPECT_TRUE(shape->GetRedrawAreas().empty());
  EXPECT_FALSE(shape->HasStatus(lsUpdateArea, false));

  EXPECT_EQ(shape->GetDescription(), shape->GetDisplayName());
  EXPECT_EQ(shape->GetEditFlags(), 0);
  EXPECT_FALSE(shape->SupportsEditMode(1));
  EXPECT_EQ(shape->HitTest(0, {0, 0}, 1), 0);
  EXPECT_FALSE(shape->MouseDown(nullptr, 0, {}, 0));
  EXPECT_EQ(shape->MouseMove({}, 0), 0);
  TRef<TZnUndo> undo = MakeRef<TZnUndo>();
  EXPECT_EQ(shape->MouseUp({}, undo), 0);
  EXPECT_EQ(undo, nullptr);
  EXPECT_EQ(shape->EndEdit(), shape.get());
  EXPECT_EQ(shape->GetEditCurve(), nullptr);
  EXPECT_FALSE(shape->SetLocalEditor(nullptr));
  EXPECT_FALSE(shape->WantsKeyboard());
  EXPECT_EQ(shape->GetEditableLayer(), nullptr);
  EXPECT_EQ(shape->GetFocusInfo(1, 0, {}, {}, nullptr), nullptr);
  EXPECT_EQ(shape->GetEditLayer(1, 0, {}, {}, nullptr), nullptr);
  QImage image(4, 4, QImage::Format_ARGB32);
  QPainter painter(&image);
  TCanvas canvas(painter, {0, 0, 4, 4});
  TCanvasEx canvasEx(canvas);
  EXPECT_TRUE(shape->PaintEditOverlay(0, canvasEx, nullptr, nullptr, {}));

  EXPECT_EQ(shape->GetPropData(1), nullptr);
  EXPECT_FALSE(shape->SetPropData(nullptr));
  EXPECT_FALSE(shape->ExecutePropAction(1));
  EXPECT_EQ(shape->CreatePreviewData(), nullptr);
  EXPECT_TRUE(shape->CanDrag());
}

TEST(ShapeBases, EachBaseAnswersItsInterfacesAndClassChain) {
  TRef<TznEditableShape> shape = MakeRef<TznEditableShape>();
  EXPECT_TRUE(Supports<IPropHost>(shape.get()));
  EXPECT_TRUE(Supports<IPropAccess>(shape.get()));
  EXPECT_TRUE(Supports<IPreviewState>(shape.get()));
  EXPECT_TRUE(Supports<IDrawBounds>(shape.get()));
  EXPECT_TRUE(Supports<IDrawable>(shape.get()));
  EXPECT_TRUE(Supports<IShapeBoundsInfo>(shape.get()));
  EXPECT_TRUE(Supports<ISizeable>(shape.get()));
  EXPECT_TRUE(Supports<IEditable>(shape.get()));
  EXPECT_TRUE(Supports<IznTreeLink>(shape.get()));
  EXPECT_FALSE(Supports<IKeyboardClient>(shape.get()));
  EXPECT_FALSE(Supports<IDrawable>(MakeRef<TznPreviewState>().get()));

  const TLinkClass* c = shape->GetLinkClass();
  std::vector<std::string_view> chain;
  for (; c; c = c->BaseClass) chain.push_back(c->ClassName);
  EXPECT_EQ(chain, (std::vector<std::string_view>{"TznEditableShape", "TznDrawShape", "TznPreviewState",
                                                  "TZnPersistant", "TZnLink"}));
  // A clone keeps its class.
  EXPECT_EQ(shape->Clone()->GetLinkClass(), &TznEditableShape::LinkClass);
}

TEST(ShapeBases, PreviewFlagFollowsBeginAndEnd) {
  TRef<TznPreviewState> shape = MakeRef<TznPreviewState>();
  IPreviewState& preview = *shape;
  EXPECT_FALSE(preview.IsInPreview());
  preview.BeginPreview();
  EXPECT_TRUE(preview.IsInPreview());
  preview.EndPreview();
  EXPECT_FALSE(preview.IsInPreview());
}

TEST(ShapeBases, SetPropListAppliesEveryItemInListOrder) {
  TRef<TTestShape> shape = MakeRef<TTestShape>();
  TDataList list;
  for (int32_t id : {30, 10, 20}) list.Add(std::make_unique<TDataInt>(id, 1));
  static_cast<IPropAccess&>(*shape).SetPropList(list);
  EXPECT_EQ(shape->PropIDs, (std::vector<int32_t>{10, 20, 30}));
}

TEST(ShapeBounds, PlacementThenMatrixGiveTheBounds) {
  TAffineMatrix quarterTurn;
  AffineSet(quarterTurn, 0, 0, 0, 1, -1, 0);
  struct TCase {
    const char* name;
    TAffineMatrix placement;
    float scale;  // 0: no matrix
    TRect2D expected;
  } cases[] = {
      {"translation", {5, 5, 1, 0, 0, 1}, 0, {5, 5, 15, 25}},
      {"translation then scale", {5, 5, 1, 0, 0, 1}, 2, {10, 10, 30, 50}},
      {"quarter turn", quarterTurn, 0, {-20, 0, 0, 10}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRef<TTestShape> shape = MakeRef<TTestShape>();
    shape->Local = {0, 0, 10, 20};
    shape->Placement = c.placement;
    TRef<IMatrix> matrix = c.scale != 0 ? ScaleMatrix(c.scale) : nullptr;
    EXPECT_EQ(shape->GetBounds(matrix.get()), c.expected);
    TRect2D r;
    EXPECT_TRUE(shape->GetShapeBounds(true, r, matrix.get()));
    EXPECT_EQ(r, c.expected);
  }
}

TEST(ShapeBounds, InvalidateAddsTheDrawnAreaOnly) {
  TRef<TTestShape> shape = MakeRef<TTestShape>();
  shape->Local = {0, 0, 10, 20};  // bounds alone add nothing
  shape->Invalidate();
  EXPECT_TRUE(shape->GetRedrawAreas().empty());
  shape->Drawn = {-1, -1, 11, 21};
  shape->Invalidate();
  EXPECT_EQ(shape->GetRedrawAreas(), (TRedrawAreas{{-1, -1, 11, 21}}));
  EXPECT_TRUE(shape->HasStatus(lsUpdateArea, false));
}

TEST(ShapeDrawing, DrawDispatchesByQualityAndRenderKind) {
  struct TCase {
    TDrawQuality quality;
    uint8_t renderKind;
    std::vector<std::string> calls;
  } cases[] = {
      {dqNone, 0, {}},
      {dqRealtime, 1, {}},
      {dqDraft, 1, {"Preview"}},
      {dqNormal, 0, {"Normal"}},
      {dqHighQuality, 2, {"Interactive"}},
      {dqNormal, 3, {}},
  };
  TRef<IMatrix> matrix = ScaleMatrix(1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "quality " << int(c.quality) << ", kind " << int(c.renderKind));
    TRef<TTestShape> shape = MakeRef<TTestShape>();
    TDrawSurface surface(nullptr, {0, 0, 10, 10}, nullptr, nullptr, matrix.get());
    surface.Quality = c.quality;
    surface.RenderKind = c.renderKind;
    static_cast<IDrawable&>(*shape).Draw(surface);
    EXPECT_EQ(shape->Calls, c.calls);
  }
}

TEST(ShapeDrawing, PrepareGraphicsSetsTheQualitysPainterSettings) {
  struct TCase {
    TDrawQuality quality;
    bool antialiased;
  } cases[] = {{dqRealtime, true}, {dqDraft, false}, {dqNormal, false}, {dqHighQuality, true}};
  TRef<IMatrix> matrix = ScaleMatrix(1);
  TRef<TTestShape> shape = MakeRef<TTestShape>();
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.quality));
    QImage image(10, 10, QImage::Format_ARGB32);
    TDrawSurface surface(&image, {0, 0, 10, 10}, nullptr, nullptr, matrix.get());
    surface.Quality = c.quality;
    // Below dqDraft the settings stay as they were.
    surface.Graphics->setRenderHint(QPainter::Antialiasing, true);
    shape->PrepareGraphics(surface);
    EXPECT_EQ(surface.Graphics->testRenderHint(QPainter::Antialiasing), c.antialiased);
  }
  TDrawSurface withoutGraphics(nullptr, {0, 0, 10, 10}, nullptr, nullptr, matrix.get());
  shape->PrepareGraphics(withoutGraphics);
}

// page (3) -> {group (150) -> {object, guide (112)}, loose object}
class ShapeDrop : public testing::Test {
 protected:
  ShapeDrop() {
    page->Kind = 3;
    group->Kind = 150;
    guide->Kind = 112;
    page->AddChild(group, -1, true);
    page->AddChild(loose, -1, true);
    group->AddChild(object, -1, true);
    group->AddChild(guide, -1, true);
  }
  ~ShapeDrop() override { page->ClearChildren(); }

  static TInterfaceList Items(std::initializer_list<IInterface*> items) {
    TInterfaceList list;
    for (IInterface* item : items) list.emplace_back(item);
    return list;
  }

  TRef<TKindLink> page = MakeRef<TKindLink>();
  TTestShape* group = new TTestShape;
  TTestShape* object = new TTestShape;
  TTestShape* guide = new TTestShape;
  TTestShape* loose = new TTestShape;
};

TEST_F(ShapeDrop, DropRulesBesideAShape) {
  TRef<TKindLink> otherPage = MakeRef<TKindLink>();
  otherPage->Kind = 3;
  struct TCase {
    const char* name;
    TTestShape* target;
    TInterfaceList items;
    uint8_t mode;
    bool allowed;
  } cases[] = {
      {"an object above another", object, Items({loose}), 1, true},
      {"an object below another", object, Items({loose}), 3, true},
      {"onto a shape", object, Items({loose}), 2, false},
      {"a page first", object, Items({otherPage.get(), loose}), 1, false},
      {"nothing", object, {}, 1, false},
      {"a guide into a group", object, Items({guide}), 1, false},
      {"a guide onto the page", loose, Items({guide}), 3, true},
      {"a group beside its own child", object, Items({group}), 1, false},
      {"an ancestor later in the list", object, Items({loose, group}), 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.target->CanDrop(c.items, c.mode, true), c.allowed);
  }
}

TEST(ShapeEditing, EditableLayerIsTheNearestAncestorNeverTheObject) {
  TRef<TLayerShape> pageLayer = MakeRef<TLayerShape>();
  auto* plain = new TTestShape;
  auto* self = new TLayerShape;
  pageLayer->AddChild(plain, -1, true);
  plain->AddChild(self, -1, true);
  EXPECT_EQ(self->GetEditableLayer().get(), static_cast<IEditableLayer*>(pageLayer.get()));
  EXPECT_EQ(plain->GetEditableLayer().get(), static_cast<IEditableLayer*>(pageLayer.get()));
  EXPECT_EQ(pageLayer->GetEditableLayer(), nullptr);
  pageLayer->ClearChildren();
}

TEST(ShapeEditing, HintIsTheNameAndTheSizeInTheUnitsHandedIn) {
  TNumberLocaleGuard locale{u'.', u','};
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  TRef<TTestShape> shape = MakeRef<TTestShape>();
  shape->SetLinkNumber(12);
  shape->Local = {0, 0, 10, 20};
  shape->Placement = {3, 4, 1, 0, 0, 1};
  const std::string hint = shape->GetHint(MillimetreWorkSpace());
  const std::string inchHint = shape->GetHint(inches);
  // An object without bounds of its own (an effect) has no size to tell.
  shape->Local = kEmptyShapeRect;
  const std::string unsized = shape->GetHint(inches);
  EXPECT_EQ(hint, "Curve (12)\r10.000 mm x 20.000 mm");
  EXPECT_EQ(inchHint, "Curve (12)\r" + inches.FormatSize(10, 20, kFormatAddSuffix));
  EXPECT_NE(inchHint, hint);
  EXPECT_EQ(unsized, "Curve (12)");
}

TEST(PreviewRecords, RecordsHoldTheirOwnerAndOwnTheirPayload) {
  TRef<TTestShape> owner = MakeRef<TTestShape>();
  const int32_t ownerCount = owner->Count();
  const int32_t liveData = LiveDataCount();
  {
    TRef<TPreviewData_ChildData> children = MakeRef<TPreviewData_ChildData>(owner.get());
    children->Children.Add(
        new TPreviewData_PropChange(owner.get(), std::make_unique<TDataInt>(5, 1), std::make_unique<TDataInt>(5, 2)));
    children->Children.Add(new TPreviewData_ParamChanges(owner.get(), std::make_unique<TParamListChanges>()));
    children->Children.Add(new TPreviewData_ParamChange(owner.get(), std::make_unique<TParamChanges>()));
    EXPECT_EQ(children->Owner.get(), static_cast<IInterface*>(owner.get()));
    EXPECT_EQ(owner->Count(), ownerCount + 4);
    EXPECT_EQ(LiveDataCount(), liveData + 2);
  }
  EXPECT_EQ(owner->Count(), ownerCount);
  EXPECT_EQ(LiveDataCount(), liveData);
}

// A state block of one integer, framed by its tag.
class TIntState final : public TznStateData {
 public:
  bool LoadFromStream(TDataStream& stream) override {
    std::string tag;
    return stream.ReadAnsiString(tag) && tag == "<TIntState>" && stream.ReadInteger(Value);
  }
  void SaveToStream(TDataStream& stream) const override {
    stream.WriteAnsiString("<TIntState>");
    stream.WriteInteger(Value);
  }
  int32_t Value = 0;
};

TEST(StateData, TheVirtualConstructorMakesABlockThatStreamsItself) {
  const TStateDataClass stateClass = NewStateDataOf<TIntState>;
  TRef<TznStateData> saved = stateClass();
  EXPECT_EQ(saved->Count(), 0);
  static_cast<TIntState&>(*saved).Value = 42;
  TDataStream stream(std::make_unique<TMemoryStream>());
  saved->SaveToStream(stream);
  stream.SetPosition(0);
  TRef<TznStateData> loaded = stateClass();
  ASSERT_TRUE(loaded->LoadFromStream(stream));
  EXPECT_EQ(static_cast<TIntState&>(*loaded).Value, 42);
}

}  // namespace
}  // namespace zn
