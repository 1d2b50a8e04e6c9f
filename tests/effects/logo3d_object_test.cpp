// The 3-D logo object: its stored streams, loading damaged blocks, the
// document file, curves, hits and the "Logo 3D" command.
#include <gtest/gtest.h>

#include <cstring>

#include "app/placement/logo3d_command.h"
#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/edit/edit_fakes.h"
#include "document/undo/preview_undo.h"
#include "document/file/doc_file_fixture.h"
#include "document/persist/persist_fakes.h"
#include "document/shapes/app_draw_options.h"
#include "effects/logo3d/logo_shape.h"
#include "foundation/data/data_list.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/colour/uni_color_server.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

TGeoCurvePtr Polygon(std::initializer_list<TPoint2D> points, uint32_t colour) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->Color = colour;
  curve->BeginUpdate(0.0001f);
  for (const TPoint2D& p : points) curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  return curve;
}

// The two curves differ in shape, point count and colour, so a reader that mixes up their order or
// their data is noticed.
TRef<TCompoundGeo> SampleOutline() {
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  geo->Add(Polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0xFF2040C0));
  geo->Add(Polygon({{50, 0}, {70, 20}, {50, 20}}, 0xFF00A000));
  return geo;
}

// Nothing here calls Apply. Tests that compare with a freshly drawn state call it themselves, and
// the others check what holds without it. The matrix moves by (5,7) and neither turns nor scales.
TRef<TznLogoShape> SampleLogo() {
  auto logo = MakeRef<TznLogoShape>();
  logo->SetOutline(SampleOutline().get());
  // Parameters are set directly on the engine, past the property calls, so values away from the
  // defaults reach the streams and a load that fell back to defaults would be seen.
  TGeoLogo& engine = logo->GetLogo();
  engine.Params->SetFloat(kLogoDepth, 0.3f);
  engine.Params->SetInt(kLogoLightMode, 2);
  engine.Params->SetInt(kLogoFrontColour, 0x123456);
  const TRef<IMatrix> move = AffineToIMatrix(TAffineMatrix{5, 7, 1, 0, 0, 1});
  logo->ApplyTransform(move.get(), 0);
  return logo;
}

std::vector<uint8_t> StreamBytes(TznLogoShape& logo, int32_t kind) {
  auto memory = std::make_unique<TMemoryStream>();
  // The reference is taken before the move because the data stream then owns the memory stream. It
  // stays valid until that stream goes at the end of the function, and the bytes are copied out
  // before then.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_TRUE(logo.SaveStream(stream, kind));
  return bytes.Bytes();
}

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
  // Reads four bytes with the lowest first. The top byte is made unsigned before the shift, so a
  // value such as 0x8000000F does not overflow an int. The caller must make sure that four bytes
  // are left.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// Puts chosen stream bytes into an in-memory block store and loads a logo from them, so a test can
// damage one stream and leave the other whole.
class LogoStore : public ::testing::Test {
 protected:
  // Block numbers of the kinds 1 and 3 of Bytes (0 for none).
  TObjDataRec Blocks(const std::vector<uint8_t>* one, const std::vector<uint8_t>* three) {
    TObjDataRec rec{kTypeCodeLogoShape};
    for (auto [kind, bytes] : {std::pair{1, one}, std::pair{3, three}}) {
      // A null pointer leaves the record without a block of that kind, which is how the tests show
      // a missing stream. Empty bytes would still commit a block.
      if (!bytes) continue;
      std::unique_ptr<TDataStream> out = blocks->NewBlock(kind);
      out->WriteBuffer(bytes->data(), bytes->size());
      rec.Block(kind) = blocks->CommitBlock(std::move(out), true);
    }
    return rec;
  }
  TRef<TZnLink> LoadFrom(const std::vector<uint8_t>* one, const std::vector<uint8_t>* three) {
    const TObjDataRec rec = Blocks(one, three);
    return TznLogoShape::LoadLinkObj(&rec, blocks.get());
  }
  TRef<test::TMemoryBlocks> blocks = MakeRef<test::TMemoryBlocks>();
};

TDataStream StreamOf(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, so without the rewind the first read would find
  // nothing.
  memory->SetPosition(0);
  return TDataStream(std::move(memory));
}

TEST_F(LogoStore, TheParameterStreamHasItsTaggedLayout) {
  const TRef<TznLogoShape> logo = SampleLogo();
  const std::vector<uint8_t> b = StreamBytes(*logo, 1);
  // Any change to this layout makes stored logos unreadable. The closing tag takes the last 19
  // bytes, from 164 to 183.
  ASSERT_EQ(b.size(), 183u);
  EXPECT_EQ(Int32At(b, 0), 15);
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 19), "<TznLogoParams>");
  EXPECT_EQ(Int32At(b, 19), 1);
  // A tag's text follows its four-byte length, as at the start, where 15 is followed by 15
  // characters. The matrix starts right after this tag, at 43, with DX first.
  EXPECT_EQ(std::string(b.begin() + 27, b.begin() + 43), "<TLogoShapeData>");
  float dx = 0;
  std::memcpy(&dx, &b[43], 4);
  EXPECT_EQ(dx, logo->GetState().Matrix.DX);
  EXPECT_EQ(std::string(b.begin() + 71, b.begin() + 88), "</TLogoShapeData>");
  EXPECT_EQ(Int32At(b, 88), 10);
  EXPECT_EQ(Int32At(b, 92), 10);
  EXPECT_EQ(static_cast<uint32_t>(Int32At(b, 96)), 0x8000000Fu);
  // The parameter slots start at byte 100 and take four bytes each, so slot k lies at 100 + 4 * k.
  EXPECT_EQ(Int32At(b, 100 + 4 * kLogoFrontColour), 0x123456);
  EXPECT_EQ(std::string(b.begin() + 164, b.end()), "</TznLogoShapeData>");
  TDataStream other(std::make_unique<TMemoryStream>());
  // Only the kinds 1 and 3 are used by the logo in these tests; a request for kind 2 is refused.
  EXPECT_FALSE(logo->SaveStream(other, 2));
}

TEST_F(LogoStore, SavedLogoLoadsWithItsParametersPlacementAndOutline) {
  const TRef<TznLogoShape> logo = SampleLogo();
  const std::vector<uint8_t> one = StreamBytes(*logo, 1), three = StreamBytes(*logo, 3);
  // The outline stream opens with the number of curves, two here, and the stamp of the source
  // geometry. It closes with a zero that marks the end.
  EXPECT_EQ(Int32At(three, 0), 2);
  EXPECT_EQ(Int32At(three, 4), logo->GetLogo().Logo->Source->Stamp);
  EXPECT_EQ(Int32At(three, three.size() - 4), 0);
  const TRef<TZnLink> loaded = LoadFrom(&one, &three);
  auto* back = dynamic_cast<TznLogoShape*>(loaded.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetObjKind(), kLogoObjKind);
  EXPECT_EQ(back->GetLogo().Params->Slots, logo->GetLogo().Params->Slots);
  EXPECT_EQ(back->GetState().Matrix, logo->GetState().Matrix);
  const TCompoundGeo& a = *logo->GetLogo().Logo->Source;
  const TCompoundGeo& b = *back->GetLogo().Logo->Source;
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (int32_t i = 0; i < a.GetCount(); ++i) {
    EXPECT_EQ(a.GetCurve(i)->GetPoints(), b.GetCurve(i)->GetPoints());
    EXPECT_EQ(a.GetCurve(i)->Color, b.GetCurve(i)->Color);
  }
  // Only the original is applied before the comparison. The loaded logo has to have its bounds
  // without that call.
  logo->GetLogo().Apply();
  EXPECT_EQ(back->GetBounds(nullptr), logo->GetBounds(nullptr));
  // Saving again must give identical bytes, which also covers fields that the comparisons above
  // leave out.
  EXPECT_EQ(StreamBytes(*back, 1), one) << "what loads saves the same bytes";
}

TEST_F(LogoStore, DamagedOrMissingStreamsRefuseTheLogo) {
  const TRef<TznLogoShape> logo = SampleLogo();
  const std::vector<uint8_t> one = StreamBytes(*logo, 1), three = StreamBytes(*logo, 3);
  EXPECT_EQ(LoadFrom(&one, nullptr), nullptr) << "no outline";
  // The cuts fall in different parts: 10 in the first tag, 60 in the matrix, 120 in the parameter
  // slots, and 24 bytes before the end, at 159, inside the last slot. None may give a logo with
  // half its values.
  for (size_t cut : {size_t{10}, size_t{60}, size_t{120}, one.size() - 24}) {
    const std::vector<uint8_t> shorter(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(LoadFrom(&shorter, &three), nullptr) << cut;
  }
  std::vector<uint8_t> wrongTag = one;
  // Byte 6 is a letter inside the first tag, which starts at 4. The lengths still fit, so only the
  // comparison of the tag's text can refuse it.
  wrongTag[6] = 'X';
  EXPECT_EQ(LoadFrom(&wrongTag, &three), nullptr);
  // A curve count of 0 followed by a stamp of 1: complete as a head, but without anything to draw.
  const std::vector<uint8_t> noCurves{0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(LoadFrom(&one, &noCurves), nullptr);
  // The record's type code is checked too, so one of another type gives null.
  TObjDataRec image{kTypeCodeImage};
  EXPECT_EQ(TznLogoShape::LoadLinkObj(&image, blocks.get()), nullptr);

  // Without stream 1 the defaults and the identity placement hold.
  const TRef<TZnLink> plain = LoadFrom(nullptr, &three);
  auto* back = dynamic_cast<TznLogoShape*>(plain.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetState().Matrix, TAffineMatrix{});
  EXPECT_EQ(back->GetLogo().Params->Slots, TGeoLogo3DParam().Slots);
}

TEST_F(LogoStore, AnOutlineWithoutPointsCannotBeReadBack) {
  auto logo = MakeRef<TznLogoShape>();
  TRef<TCompoundGeo> empty = TCompoundGeo::Create();
  empty->Add(TGeoCurve::Create());
  logo->SetOutline(empty.get());
  // Saving succeeds for a curve without points, as StreamBytes expects. It is the load that turns
  // the outline down.
  const std::vector<uint8_t> one = StreamBytes(*logo, 1), three = StreamBytes(*logo, 3);
  EXPECT_EQ(LoadFrom(&one, &three), nullptr);
  auto bare = MakeRef<TznLogoShape>();
  TDataStream stream(std::make_unique<TMemoryStream>());
  EXPECT_FALSE(bare->SaveStream(stream, 3)) << "no outline to store";
}

TEST_F(LogoStore, ACurveClaimingTooManyPointsEndsTheOutline) {
  const TRef<TznLogoShape> logo = SampleLogo();
  std::vector<uint8_t> three = StreamBytes(*logo, 3);
  // The second curve's header starts after the first curve's points; the
  // point count sits 40 bytes into a header.
  const int32_t firstPoints = Int32At(three, 8 + 40);
  // The stream has an 8-byte head, then for each curve a 76-byte header and 12 bytes per point. A
  // first curve of four points would put the second header at 8 + 76 + 48 = 132.
  const size_t second = 8 + 76 + static_cast<size_t>(firstPoints) * 12;
  const int32_t huge = 1000001;
  std::memcpy(&three[second + 40], &huge, 4);
  TDataStream stream = StreamOf(three);
  const TRef<TCompoundGeo> outline = ReadLogoOutline(stream);
  ASSERT_TRUE(outline);
  // The curve read before the bad count is kept, and reading stops there rather than failing as a
  // whole.
  EXPECT_EQ(outline->GetCount(), 1);
}

TEST_F(LogoStore, AnOutlineCutShortReadsWhatIsThere) {
  const TRef<TznLogoShape> logo = SampleLogo();
  const std::vector<uint8_t> three = StreamBytes(*logo, 3);
  // Drops the closing zero. Both curves are complete before it, so the end of the data serves as
  // well as the mark.
  std::vector<uint8_t> noEndMark(three.begin(), three.end() - 4);
  TDataStream stream = StreamOf(noEndMark);
  const TRef<TCompoundGeo> outline = ReadLogoOutline(stream);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->GetCount(), logo->GetLogo().Logo->Source->GetCount());
  // Both sizes are shorter than the 8-byte head, 3 within the count and 7 within the stamp, so
  // there is no outline to return.
  for (size_t size : {3, 7}) {
    std::vector<uint8_t> head(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(size));
    TDataStream cut = StreamOf(head);
    EXPECT_FALSE(ReadLogoOutline(cut)) << size;
  }
}

// Takes logos through a whole saved document, where LogoStore works on single streams. The link
// class is registered after the base set-up and before a test loads anything.
class LogoDocument : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterLogoShapeLinkClass();
  }
};

TEST_F(LogoDocument, LogosRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  const TRef<TznLogoShape> logo = SampleLogo();
  // Detach hands a reference to the page. It is made from a copy of the pointer, so the test keeps
  // its own reference and can still compare the logo afterwards.
  page->AddChild(TRef<TznLogoShape>(logo).Detach(), -1, false);
  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  // The page of the loaded document owns this object; the pointer is only good while that document
  // lives.
  auto* back = dynamic_cast<TznLogoShape*>(loaded->PageList->GetPage(0)->GetChildObj(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetLogo().Params->Slots, logo->GetLogo().Params->Slots);
  EXPECT_EQ(back->GetState().Matrix, logo->GetState().Matrix);
  // Before anything draws it, the logo read back lies where the built one
  // does, and so do its selection and its hits.
  logo->GetLogo().Apply();
  EXPECT_EQ(back->GetBounds(nullptr), logo->GetBounds(nullptr));
  EXPECT_EQ(back->GetDrawBounds(nullptr, 0), logo->GetDrawBounds(nullptr, 0));
}

class LogoObject : public ::testing::Test {
 protected:
  // The draw options are shared by the whole application. Putting them back after each test keeps
  // locked or hidden effects from reaching the next one.
  void TearDown() override { SetAppDrawOptions({}); }
};

TEST_F(LogoObject, CurvesComeShadowFirstAsFilledRgbFills) {
  const TRef<TznLogoShape> logo = SampleLogo();
  // The curves are asked for without an Apply beforehand, so the geometry has to be there already.
  // The reference to it is taken afterwards and sees the state the curves came from.
  const TGeoCurveList curves = logo->GetCurves();
  const T3DLogo& built = *logo->GetLogo().Logo;
  ASSERT_TRUE(built.ShadowGeo && built.SideGeo && built.FrontGeo);
  ASSERT_EQ(curves.size(),
            static_cast<size_t>(built.ShadowGeo->GetCount() + built.SideGeo->GetCount() + built.FrontGeo->GetCount()));
  EXPECT_EQ(curves.front()->Color, 0x10808080u) << "the shadow";
  // Only the top byte differs from the built geometry: a curve coloured 0xFF123456 comes out as
  // 0x10123456.
  EXPECT_EQ(curves.back()->Color, (built.FrontGeo->GetCurve(built.FrontGeo->GetCount() - 1)->Color & 0xFFFFFF) |
                                      0x10000000u);
  for (const TGeoCurvePtr& c : curves) {
    EXPECT_TRUE(c->Filled && c->Closed);
    EXPECT_EQ(c->Color >> 24, 0x10u);
  }
  EXPECT_TRUE(logo->GetCurvesIf(1).empty());
  // The value follows the stamp of the front geometry, so it tells callers of a change only where
  // the front is rebuilt.
  EXPECT_EQ(logo->GetGeometryCRC(), static_cast<uint32_t>(built.FrontGeo->Stamp));
}

TEST_F(LogoObject, ALogoIsBuiltWithItsOutlineBeforeAnythingDrawsIt) {
  // An outline, parameters and a move; nothing has drawn it.
  const TRef<TznLogoShape> logo = SampleLogo();
  const TRect2D faces = logo->GetLogo().Logo->GetFaceBounds();
  ASSERT_TRUE(RectIsValid(faces));
  EXPECT_EQ(logo->GetBounds(nullptr), faces);
  // The drawn area must be a real one, not the square of 100000 in each direction.
  EXPECT_NE(logo->GetDrawBounds(nullptr, 0), (TRect2D{-100000, -100000, 100000, 100000}));
  const TRect2D r = logo->GetBounds(nullptr);
  EXPECT_EQ(logo->HitTest(0, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, 1), 2);
  logo->GetLogo().Apply();
  EXPECT_EQ(logo->GetBounds(nullptr), r) << "as drawing builds it";
  // Another outline under the same parameters gets faces of its own.
  TRef<TCompoundGeo> small = TCompoundGeo::Create();
  small->Add(Polygon({{200, 200}, {210, 200}, {210, 210}, {200, 210}}, 0xFF2040C0));
  logo->SetOutline(small.get());
  const TRect2D moved = logo->GetBounds(nullptr);
  // The new outline lies between 200 and 210 while the first ended at 70 before its move, so 150
  // tells the two apart with room for perspective and depth. Bounds left over from the first
  // outline would fail here.
  EXPECT_TRUE(moved.Left > 150 && moved.Top > 150) << moved.Left << "," << moved.Top;
}

TEST_F(LogoObject, LockedOrHiddenEffectsCannotBeHit) {
  const TRef<TznLogoShape> logo = SampleLogo();
  logo->GetLogo().Apply();
  const TRect2D r = logo->GetBounds(nullptr);
  // The point is worked out once, before any option changes, so the three hit tests differ only in
  // the options.
  const TPoint2D centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  EXPECT_EQ(logo->HitTest(0, centre, 1), 2);
  TAppDrawOptions options;
  options.LockEffects = true;
  SetAppDrawOptions(options);
  EXPECT_EQ(logo->HitTest(0, centre, 1), 0);
  // Starting again from the defaults clears the lock, so the second refusal can only come from the
  // hidden effects.
  options = {};
  options.ShowEffects = false;
  SetAppDrawOptions(options);
  EXPECT_EQ(logo->HitTest(0, centre, 1), 0);
}

TEST_F(LogoObject, APropertyChangeRebuildsAndPublishesTheKind) {
  const TRef<TznLogoShape> logo = SampleLogo();
  TDataList list;
  logo->GetPropList(list, 0);
  ASSERT_TRUE(list.Find(100176));
  int32_t kind = 0;
  list.Find(100176)->GetInt(kind);
  EXPECT_EQ(kind, kLogoObjKind);
  // Each of its own values answers, the fill (its side colour) among them.
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (const int32_t id = list.GetItem(i)->ID; TGeoLogo::HandlesProp(id)) {
      const std::unique_ptr<TData> answer = logo->GetPropData(id);
      ASSERT_NE(answer, nullptr) << "property " << id;
      EXPECT_EQ(answer->GetAsText(), list.GetItem(i)->GetAsText()) << "property " << id;
    }
  EXPECT_NE(logo->GetPropData(10210), nullptr);
  const TRect2D before = logo->GetBounds(nullptr);
  // SetPropData has to rebuild the logo by itself, since the bounds are read again with no Apply
  // between.
  TDataFloat turn(kPropLogoRotationY, 1.2f);
  ASSERT_TRUE(logo->SetPropData(&turn));
  EXPECT_NE(logo->GetBounds(nullptr), before);
  // A null value is refused and changes nothing that needs undoing.
  EXPECT_FALSE(logo->SetPropData(nullptr));
  EXPECT_TRUE(logo->ExecutePropAction(kPropLogoDepth));
  EXPECT_FALSE(logo->ExecutePropAction(100423));
}

TEST_F(LogoObject, DraggingTheRotateHandleGivesOneStepOnlyInNodeMode) {
  const TRef<TznLogoShape> logo = SampleLogo();
  logo->GetLogo().Apply();
  // The handle's place depends on the logo's current angles, so it is read after Apply and before
  // the drag.
  const TPoint2D at = logo->GetLogo().HandlePos(kLogoRotateHandle, false);
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  mode->ModeID = 1;
  // The same press on the same point is tried under both modes, so the mode alone decides. Mode 1
  // turns it down and mode 3 starts the drag.
  EXPECT_FALSE(logo->MouseDown(mode.get(), 0, Mouse(at.X, at.Y, 0, 0.1f), 0));
  mode->ModeID = 3;
  ASSERT_TRUE(logo->MouseDown(mode.get(), 0, Mouse(at.X, at.Y, 0, 0.1f), 0));
  logo->MouseMove(Mouse(at.X + 5, at.Y, 10, 0.1f), 0);
  TRef<TZnUndo> undo;
  // MouseUp hands over the undo step through its second argument and says by its result that
  // something changed.
  EXPECT_EQ(logo->MouseUp(Mouse(at.X + 5, at.Y, 20, 0.1f), undo), kLogoDragChanged);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->GetCaption(), kNodeEditLogoCaption);
  // The logo keeps its turn until the step is applied.
  const float before = logo->GetLogo().GetFloat(kLogoRotationY);
  auto* step = dynamic_cast<TznUndo_PreviewChanges*>(undo.get());
  // The cast gives null for a step of another kind, so it is tested before the items are counted.
  ASSERT_TRUE(step && step->Items().Count() == 1);
  // True puts in the state after the drag and false the state before it. The drag goes 5 to the
  // right, which turns the logo by a larger angle about Y. The way back must restore the exact old
  // value, so it is compared without a tolerance.
  logo->ApplyPreviewData(step->Items()[0], true);
  EXPECT_GT(logo->GetLogo().GetFloat(kLogoRotationY), before);
  logo->ApplyPreviewData(step->Items()[0], false);
  EXPECT_EQ(logo->GetLogo().GetFloat(kLogoRotationY), before);
}

class LogoCommand : public test::SelectionFixture {
 protected:
  // The document gets a colour server, which the command needs.
  void SetUp() override {
    SelectionFixture::SetUp();
    // The registry gets its own reference and the fixture keeps one. The server is registered
    // before the document asks for it by its ID.
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(colours));
    doc->DocServer->AddLocalServer(kColorServerID);
  }
  TRef<TGlobalUniColorServer> colours = MakeRef<TGlobalUniColorServer>();
};

TEST_F(LogoCommand, LogoReplacesTheSelectionAndUndoes) {
  // After Detach the page holds the square, and the test keeps a plain pointer only to recognise
  // it later.
  auto* square = NewCurveObject(test::Squares(1)).Detach();
  page->AddChild(square, -1, false);
  Select({square});
  ASSERT_TRUE(Run(MakeLogo3D(doc.get())));
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* logo = dynamic_cast<TznLogoShape*>(page->GetChildObj(0));
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(logo->GetLogo().Logo->Source);
  // The source keeps full alpha, unlike the curves from GetCurves, whose top byte is 0x10.
  EXPECT_EQ(logo->GetLogo().Logo->Source->GetCurve(0)->Color >> 24, 0xFFu) << "colours are opaque";
  Undo();
  ASSERT_EQ(page->GetChildCount(), 1);
  // Undo brings back the very same object, not a copy, so the step has to keep the square alive
  // while the logo stands in its place.
  EXPECT_EQ(page->GetChildObj(0), square);
  // The new logo shows where it lies before it is first drawn.
  Select({square});
  ASSERT_TRUE(Run(MakeLogo3D(doc.get())));
  logo = dynamic_cast<TznLogoShape*>(page->GetChildObj(0));
  ASSERT_NE(logo, nullptr);
  const TRect2D shown = logo->GetBounds(nullptr);
  logo->GetLogo().Apply();
  // Bounds read straight after the command must equal those after an explicit Apply, or the logo
  // would appear to jump when first drawn.
  EXPECT_EQ(logo->GetBounds(nullptr), shown);
}

// Both cases give no command at all rather than one that does nothing, so there is no empty step
// to undo. The last check makes sure the refused object was not taken off the page on the way.
TEST_F(LogoCommand, ObjectsWithoutCurvesStayWhereTheyAre) {
  EXPECT_FALSE(MakeLogo3D(doc.get())) << "nothing selected";
  test::TNamedLink* plain = Add("a");
  Select({plain});
  EXPECT_FALSE(MakeLogo3D(doc.get()));
  EXPECT_EQ(page->GetChildObj(0), plain);
}

}  // namespace
}  // namespace zn
