// The image object: content and stored blocks, the document file and the
// clipboard bundle, hit tests on a grid, the preview that undo runs through,
// and the pixels it paints.
#include "images/zn_image_shape.h"

#include <gtest/gtest.h>

#include <limits>

#include <QImage>

#include "app/clipboard/global_clipboard.h"
#include "app/placement/warp_command.h"
#include "app/selection/selection_fixture.h"
#include "document/file/clipboard_object.h"
#include "document/file/doc_file_fixture.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "foundation/text/work_space.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// These have the same 0xAARRGGBB layout as QRgb, so the drawing tests can compare them directly
// with QImage pixels.
constexpr TColor32 kShapeRed = 0xFFFF0000, kShapeGreen = 0xFF00FF00, kShapeBlue = 0xFF0000FF, kShapeWhite = 0xFFFFFFFF;

// A Width x Height picture whose quadrants are red, green (top right),
// blue (bottom left) and white; a mask when MaskValue >= 0 (its left half
// MaskValue, its right half 255).
TLoadedImage ImageShapeQuadrants(int32_t width, int32_t height, int32_t maskValue = -1) {
  TBitmap32 bitmap(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // With odd sizes the right and bottom parts get the extra pixel: a width of 31 splits into
      // 15 and 16 columns.
      const bool right = x >= width / 2, bottom = y >= height / 2;
      TColor32 c = bottom ? (right ? kShapeWhite : kShapeBlue) : (right ? kShapeGreen : kShapeRed);
      // Only the alpha of the left half is replaced. A MaskValue of 0 still makes a mask, and only
      // a negative value leaves the picture fully opaque.
      if (maskValue >= 0 && !right) c = (c & 0xFFFFFF) | uint32_t(maskValue) << 24;
      bitmap.SetPixel(x, y, c);
    }
  TLoadedImage loaded;
  EXPECT_TRUE(TRawImageLoader::LoadFromBitmap32(bitmap, loaded));
  return loaded;
}

TRef<TznImageShape> ImageShapeQuadrantObject(int32_t maskValue = -1, const TPoint2D& origin = {0, 0}, float pixelSize = 1) {
  // The object covers 4 * pixelSize millimetres each way from its origin, the figure that the
  // bounds and hit points in the tests below are worked out from.
  return NewImageObject(ImageShapeQuadrants(4, 4, maskValue), origin, pixelSize);
}

// The clip curve of Obj becomes the left half of its 4 x 4 picture.
void ImageShapeClipToLeftHalf(TznImageShape& obj) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  // The points are in picture pixels, not millimetres, so x 2 is the middle of the picture
  // whatever its placement.
  for (const TPoint2D& p : {TPoint2D{0, 0}, TPoint2D{2, 0}, TPoint2D{2, 4}, TPoint2D{0, 4}}) curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  // The curve's matrix has to equal the object's placement, or the outline would lie somewhere
  // other than the picture it clips.
  curve->SetMatrix(obj.GetPlacement());
  obj.SetClipCurve(std::move(curve));
}

TEST(ImageShape, NewObjectsAndTheirStoredBlocks) {
  auto empty = MakeRef<TznImageShape>();
  // Without a picture there is still a size, 10, but no clip curve.
  EXPECT_EQ(empty->GetImageSize().X, 10);
  EXPECT_EQ(empty->GetClipCurve(), nullptr);
  // Each bit stands for a stored block of that number. 2 is block 1 alone, the state. 26 = 2 + 8 +
  // 16 adds the clip curve (3) and the picture (4), and 58 adds 32, the mask (5).
  EXPECT_EQ(empty->GetStreamKinds(), 2);
  EXPECT_EQ(empty->GetObjKind(), 400);

  TLoadedImage picture = ImageShapeQuadrants(200, 100);
  auto obj = NewImageObject(picture);
  ASSERT_NE(obj->GetClipCurve(), nullptr);
  EXPECT_EQ(obj->GetClipCurve()->GetLocalBounds(), (TRect2D{0, 0, 200, 100}));
  EXPECT_EQ(obj->GetStreamKinds(), 26);
  EXPECT_EQ(obj->GetDisplayName(), "Image (200 x 100)");
  EXPECT_EQ(obj->GetPicData().ImageParams.GetInt(kImgKeyColour), 0x10FF0000) << "the top-left pixel";
  EXPECT_EQ(ImageShapeQuadrantObject(10)->GetStreamKinds(), 58);
  EXPECT_EQ(ImageShapeQuadrantObject(10)->GetDisplayName(), "Masked Image (4 x 4)");
  // A record of another type is refused, and no block source is needed to find that out.
  const TObjDataRec curveRecord{kTypeCodeCurve};
  EXPECT_EQ(TznImageShape::LoadLinkObj(&curveRecord, nullptr), nullptr);
}

TEST(ImageShape, ImageFilesLoadIntoNewObjects) {
  std::string error;
  const std::string sample = zn::test::TestDataDir() + "/../../data/samples/sign_photo.png";
  const TRef<TznImageShape> obj = LoadImageFileAsObject(sample, error, {10, 20}, 0.5f);
  ASSERT_NE(obj, nullptr) << error;
  EXPECT_EQ(obj->GetDisplayName(), "Masked Image (96 x 64)");
  // 96 x 64 pixels of 0.5 mm are 48 x 32 mm, so the far corner is at 10 + 48 = 58 and 20 + 32 =
  // 52.
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{10, 20, 58, 52}));
  EXPECT_TRUE(obj->GetPicData().ImageParams.GetBool(kImgUseMask));
  // The point is 0.5 mm inside the frame, and the tiny tolerance keeps the outline from taking the
  // hit.
  EXPECT_EQ(obj->HitTest(0, {10.5f, 20.5f}, 0.01f), 1) << "the transparent corner";
  EXPECT_EQ(obj->HitTest(0, {30, 40}, 0.01f), 2);
  EXPECT_NE(obj->GetHint(MillimetreWorkSpace()).find("sign_photo.png"), std::string::npos);

  // A failure has to give both a null object and a message for the caller.
  EXPECT_EQ(LoadImageFileAsObject(sample + ".missing", error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(ImageShape, StateBlockKeepsAllFourBlocks) {
  auto obj = ImageShapeQuadrantObject(10, {5, 6}, 2);
  TPicData& state = obj->GetPicData();
  // The values set here differ from the defaults, so the comparisons below cannot pass on a
  // freshly made state.
  state.ImageParams.SetFloat(kImgBrightness, 0.25f);
  state.ImageParams.SetInt(kImgOpacity, 99);
  state.FillStyle->SetParam(kFillRefSlot, 0x10123456);
  state.Generic.SetBool(kGenericLocked, true);
  auto memory = std::make_unique<TMemoryStream>();
  // The stream takes over the memory, so this reference is the way to its bytes and is valid only
  // while the stream lives.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  ASSERT_TRUE(obj->SaveStream(stream, 1));
  stream.SetPosition(0);
  auto back = MakeRef<TPicData>();
  ASSERT_TRUE(back->LoadFromStream(stream));
  EXPECT_EQ(back->ImageParams.Slots, state.ImageParams.Slots);
  EXPECT_EQ(back->Size.Slots, state.Size.Slots);
  EXPECT_EQ(back->FillStyle->Slots, state.FillStyle->Slots);
  EXPECT_EQ(back->Generic.Slots, state.Generic.Slots);
  // Cut short, the state stays as it was.
  TDataStream shortStream(std::make_unique<TMemoryStream>());
  // The last five bytes are missing, so most of the state can still be read. Loading has to be all
  // or nothing: the opacity must stay at its default 255 and not become the 99 in the stream.
  shortStream.WriteBuffer(bytes.Bytes().data(), bytes.Bytes().size() - 5);
  shortStream.SetPosition(0);
  auto untouched = MakeRef<TPicData>();
  EXPECT_FALSE(untouched->LoadFromStream(shortStream));
  EXPECT_EQ(untouched->ImageParams.GetInt(kImgOpacity), 255);
  // So does it for a placement of numbers that are not finite.
  state.Size.SetPlacement({5, 6, std::numeric_limits<float>::infinity(), 0, 0, 2});
  TDataStream unplaced(std::make_unique<TMemoryStream>());
  // Saving accepts the infinite number. It is the loader that must refuse it.
  ASSERT_TRUE(obj->SaveStream(unplaced, 1));
  unplaced.SetPosition(0);
  EXPECT_FALSE(untouched->LoadFromStream(unplaced));
  EXPECT_EQ(untouched->ImageParams.GetInt(kImgOpacity), 255);
}

TEST(ImageShape, HitTestsOnARotatedPicture) {
  // 4 x 4 pixels of 2 mm, turned a quarter to the right about the origin
  // and moved to (20, 10): the picture covers x 12..20, y 10..18.
  auto obj = ImageShapeQuadrantObject(10);
  TAffineMatrix placement;
  // The arguments are the offset, then the steps for picture x and picture y. Picture (x, y) lands
  // at (20 - 2y, 10 + 2x), so (3, 2) gives (16, 16).
  AffineSet(placement, 20, 10, 0, 2, -2, 0);
  obj->GetPicData().SetPlacement(placement);
  // Setting the placement directly does not carry the clip curve along. The outline is made anew
  // here so that it fits the turned picture.
  obj->ResetClipCurve();
  // The outline takes 5 tolerances either side, the frame's margin 4, the
  // bounds' margin 5.
  const float tolerance = 0.1f;
  // Points that say it plainly, one of each kind.
  const struct {
    // The codes are 0 for a miss, 1 for a point within the bounds that hits nothing visible, 2 for
    // the picture and 3 for the clip outline.
    TPoint2D P;
    uint8_t Hit;
  } cases[] = {
      {{16, 16}, 2},   // picture x 3, y 2: right half, mask 255
      {{16, 11}, 1},   // picture x 0.5: the masked half (10 < 24)
      {{20, 14}, 3},   // on the clip outline
      {{20.45f, 14}, 1},  // outside the frame's margin, within the bounds' margin
      {{20.3f, 14}, 3},   // within the frame's margin: near the outline
      {{30, 30}, 0},   // far away
  };
  // With tolerance 0.1 the frame's margin is 0.4 and the bounds' margin 0.5. The point at x 20.45
  // is 0.45 from the edge at 20, between the two, and gives 1, while 20.3 is within both and gives
  // 3.
  for (const auto& c : cases) EXPECT_EQ(obj->HitTest(0, c.P, tolerance), c.Hit) << c.P.X << "," << c.P.Y;
  obj->GetPicData().ImageParams.SetBool(kImgUseMask, false);
  EXPECT_EQ(obj->HitTest(0, {16, 11}, tolerance), 2) << "mask not used";
  obj->GetPicData().Generic.SetBool(kGenericLocked, true);
  EXPECT_EQ(obj->HitTest(0, {16, 16}, tolerance), 0) << "locked";
  // The lock is lifted again so that the next result comes from hiding alone.
  obj->GetPicData().Generic.SetBool(kGenericLocked, false);
  obj->GetPicData().Generic.SetBool(kGenericShown, false);
  EXPECT_EQ(obj->HitTest(0, {16, 16}, tolerance), 0) << "hidden";
  EXPECT_EQ(obj->GetEditFlags(), 0x104A);
}

TEST(ImageShape, HitTestGrid) {
  // 4 x 4 pixels of 1 mm at (2, 2), tolerance 0.1: the outline at x or y 2
  // and 6, the inside between, nothing beyond the bounds' margin.
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 1);
  // Each digit is the hit code at a whole-millimetre point. The frame runs from 2 to 6 both ways,
  // so points at 1 or 7 are a full millimetre away and miss.
  const char* rows[] = {"000000000", "000000000", "003333300", "003222300", "003222300",
                        "003222300", "003333300", "000000000", "000000000"};
  for (int32_t y = 0; y < 9; ++y) {
    std::string row;
    for (int32_t x = 0; x < 9; ++x) row += char('0' + obj->HitTest(0, {float(x), float(y)}, 0.1f));
    EXPECT_EQ(row, rows[y]) << "y " << y;
  }
}

TEST(ImageShape, MaskThresholdDecidesTheHit) {
  // The mask value counts as visible from 24 on, so 23 and 24 lie on the two sides of the limit.
  for (const auto& [value, hit] : {std::pair{10, 1}, std::pair{23, 1}, std::pair{24, 2}}) {
    auto obj = ImageShapeQuadrantObject(value, {0, 0}, 4);
    // With pixels of 4 mm the point is the centre of the top-left one, 2 mm from the outline and
    // well beyond its margin of 0.5.
    EXPECT_EQ(obj->HitTest(0, {2, 2}, 0.1f), hit) << value;
  }
}

TEST(ImageShape, PreviewChangesUndoAndRedoAsOneStep) {
  auto obj = ImageShapeQuadrantObject(-1, {0, 0}, 1);
  obj->BeginPreview();
  const TRef<IMatrix> move = AffineToIMatrix({10, 5, 1, 0, 0, 1});
  // The transform goes to the preview state only and reaches the committed placement with
  // CommitPreview.
  obj->ApplyTransform(move.get(), 0);
  EXPECT_EQ(obj->GetPlacement().DX, 0) << "the committed state waits";
  // The step is taken before the commit, while the preview and the committed state still differ by
  // the move.
  TRef<TPreviewData> step = obj->CreatePreviewData();
  ASSERT_NE(step, nullptr);
  obj->CommitPreview();
  obj->EndPreview();
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{10, 5, 14, 9}));
  // What the undo step does: the change backwards, then forwards again.
  for (const auto& [redo, left] : {std::pair{false, 0.f}, std::pair{true, 10.f}}) {
    obj->BeginPreview();
    obj->ApplyPreviewData(step.get(), redo);
    obj->CommitPreview();
    obj->EndPreview();
    EXPECT_EQ(obj->GetBounds(nullptr).Left, left) << redo;
    // The clip curve must follow in both directions, or it would stay behind and clip the picture
    // at its old place.
    EXPECT_EQ(obj->GetClipCurve()->GetMatrix(), obj->GetPlacement()) << redo;
  }
}

TEST(ImageShape, CopiesSharePixelsAndOwnTheirClipCurve) {
  auto obj = ImageShapeQuadrantObject(10);
  TRef<TZnLink> link = obj->Clone();
  auto* copy = dynamic_cast<TznImageShape*>(link.get());
  ASSERT_NE(copy, nullptr);
  // The picture and mask are the same objects in both, so a copy costs no pixel memory. The curve
  // below has equal nodes but is an object of its own, so editing one copy's outline leaves the
  // other's alone.
  EXPECT_EQ(copy->GetImageData(), obj->GetImageData());
  EXPECT_EQ(copy->GetMaskData(), obj->GetMaskData());
  ASSERT_NE(copy->GetClipCurve(), nullptr);
  EXPECT_NE(copy->GetClipCurve(), obj->GetClipCurve());
  EXPECT_EQ(copy->GetClipCurve()->GetNodes(), obj->GetClipCurve()->GetNodes());
}

TEST(ImageShape, PropertiesPublishAndSetTheImageParameters) {
  auto obj = ImageShapeQuadrantObject(10);
  TDataList list;
  obj->GetPropList(list, 0);
  for (int32_t id : {1382, 1385, 1389, 1390, 1391, 1392, 1393, 1394, 100176, 100516}) EXPECT_TRUE(list.Contains(id)) << id;
  EXPECT_FALSE(list.Contains(1387)) << "duotone colours only while duotone is on";
  const TDataInt opacity(1391, 40);
  // 1391 is the opacity's data ID. The value arrives through the generic property call and ends up
  // in the parameter slot.
  ASSERT_TRUE(obj->SetPropData(&opacity));
  EXPECT_EQ(obj->GetPicData().ImageParams.GetInt(kImgOpacity), 40);
  // 0 means that no stored block is valid any more. If the old number stayed, the next save could
  // keep the state from before the change.
  EXPECT_EQ(obj->StoredRecord.Block(1), 0) << "the state is written anew";
}

class ImageFile : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    // The image class is registered after the base set-up and before a test loads a document
    // containing images.
    RegisterImageLinkClass();
    CreateDocumentLock();  // thumbnails are painted under it
  }
  void TearDown() override {
    // Torn down in reverse order, the lock first and the base fixture last.
    FreeDocumentLock();
    DocFileFixture::TearDown();
  }
  TRef<test::TMemoryBlocks> blocks = MakeRef<test::TMemoryBlocks>();
};

// Every pixel of A's picture (and mask) equals B's.
void ExpectSameImageShapePicture(TRawImageData* a, TRawImageData* b) {
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Both pictures have to be ready before GetImage is used to read their pixels.
  ASSERT_TRUE(a->NeedImage() && b->NeedImage());
  // Equal sizes are required first, because the loops run over A's size and read B at the same
  // positions.
  ASSERT_EQ(a->GetWidth(), b->GetWidth());
  ASSERT_EQ(a->GetHeight(), b->GetHeight());
  for (int32_t y = 0; y < a->GetHeight(); ++y)
    for (int32_t x = 0; x < a->GetWidth(); ++x)
      ASSERT_EQ(a->GetImage()->GetPixel(x, y), b->GetImage()->GetPixel(x, y)) << x << "," << y;
}

TEST_F(ImageFile, ImagesRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  auto masked = ImageShapeQuadrantObject(10, {5, 7}, 0.5f);
  masked->GetPicData().ImageParams.SetInt(kImgOpacity, 128);
  // An odd width and no mask, in contrast to the 4 x 4 masked picture.
  auto plain = NewImageObject(ImageShapeQuadrants(31, 9));
  // The plain pointers are taken before Detach, which empties the references. The page owns the
  // objects from then on and keeps them alive for the comparison.
  TznImageShape* sources[] = {masked.get(), plain.get()};
  page->AddChild(masked.Detach(), -1, false);
  page->AddChild(plain.Detach(), -1, false);

  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  TZnLink* loadedPage = loaded->PageList->GetPage(0);
  ASSERT_EQ(loadedPage->GetChildCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    // Children keep their order in the file, so index i pairs each loaded object with its source.
    auto* back = dynamic_cast<TznImageShape*>(loadedPage->GetChildObj(i));
    ASSERT_NE(back, nullptr);
    TznImageShape* source = sources[i];
    ExpectSameImageShapePicture(source->GetImageData(), back->GetImageData());
    EXPECT_EQ(back->GetMaskData() != nullptr, source->GetMaskData() != nullptr);
    if (source->GetMaskData()) ExpectSameImageShapePicture(source->GetMaskData(), back->GetMaskData());
    EXPECT_EQ(back->GetPlacement(), source->GetPlacement());
    EXPECT_EQ(back->GetPicData().ImageParams.Slots, source->GetPicData().ImageParams.Slots);
    ASSERT_NE(back->GetClipCurve(), nullptr);
    EXPECT_EQ(back->GetClipCurve()->GetNodes(), source->GetClipCurve()->GetNodes());
    // The restored outline has to be tied to the restored placement again, not merely have the
    // right nodes.
    EXPECT_EQ(back->GetClipCurve()->GetMatrix(), back->GetPlacement());
  }
}

TEST_F(ImageFile, DamagedPictureBlockLeavesTheObjectWithoutPicture) {
  auto source = ImageShapeQuadrantObject();
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  // Saves one block of the source, cuts off its last 3 bytes on request, and returns the number
  // under which it was stored. The stream is shared between calls, so it is emptied and rewound
  // each time.
  auto block = [&](int32_t kind, bool damage) {
    bytes.Clear();
    stream.SetPosition(0);
    EXPECT_TRUE(source->SaveStream(stream, kind));
    // A copy, so that shortening it does not touch the stream's own memory.
    std::vector<uint8_t> content = bytes.Bytes();
    if (damage) content.resize(content.size() - 3);
    std::unique_ptr<TDataStream> out = blocks->NewBlock(kind);
    out->WriteBuffer(content.data(), content.size());
    return blocks->CommitBlock(std::move(out), true);
  };
  TObjDataRec rec{kTypeCodeImage};
  rec.Block(1) = block(1, false);
  rec.Block(3) = block(3, false);
  // Only the picture is damaged. The state and the clip curve are whole, which is enough to build
  // the object.
  rec.Block(4) = block(4, true);
  TRef<TZnLink> link = TznImageShape::LoadLinkObj(&rec, blocks.get());
  auto* obj = dynamic_cast<TznImageShape*>(link.get());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetImageData(), nullptr);
  EXPECT_EQ(obj->GetBounds(nullptr), source->GetBounds(nullptr)) << "its clip outline and placement survive";
  // The state holds the placement and settings, so unlike the picture it cannot be missing.
  rec.Block(1) = block(1, true);
  EXPECT_EQ(TznImageShape::LoadLinkObj(&rec, blocks.get()), nullptr) << "an unreadable state refuses the object";
}

TEST_F(ImageFile, ClipboardBundleCarriesThePicture) {
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  auto source = ImageShapeQuadrantObject(10, {3, 4}, 2);
  // The list gets a clone, which keeps the source free for comparing with the pasted object.
  objects->Add(source->Clone().Detach());
  const auto bundle = MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  // The bundle passes through its written form and back, so the object compared below is built
  // from that data alone.
  const TRef<TClipboardObject> read = ReadClipboardBundle(WriteClipboardBundle(*bundle), MillimetreWorkSpace());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetObjectCount(), 1);
  auto* pasted = dynamic_cast<TznImageShape*>(read->GetObject(0));
  ASSERT_NE(pasted, nullptr);
  ExpectSameImageShapePicture(source->GetImageData(), pasted->GetImageData());
  ExpectSameImageShapePicture(source->GetMaskData(), pasted->GetMaskData());
  EXPECT_EQ(pasted->GetPlacement(), source->GetPlacement());
}

class ImageDraw : public ::testing::Test {
 protected:
  void SetUp() override { CreateDocumentLock(); }
  void TearDown() override { FreeDocumentLock(); }
  // The object drawn on grey at scale 2, 40 x 40 device pixels.
  static QImage Drawn(TznImageShape& obj, bool preview = false) {
    // Painting starts from a uniform grey, so any pixel the object leaves alone is still (128,
    // 128, 128).
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(qRgb(128, 128, 128));
    const TRef<IMatrix> view = AffineToIMatrix({0, 0, 2, 0, 0, 2});
    TDrawSurface surface(&image, {0, 0, 40, 40}, nullptr, nullptr, view.get());
    surface.DrawFlags = 0;
    if (preview)
      obj.DrawPreview(surface);
    else
      obj.DrawNormal(surface);
    // The surface paints into the image through a pointer, so its graphics are freed before the
    // image is handed out.
    surface.FreeGraphics();
    return image;
  }
};

TEST_F(ImageDraw, PicturePaintsAtItsPlacement) {
  // 4 x 4 pixels of 2 mm at (2, 2): 16 device pixels from (4, 4).
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  // A picture pixel is 2 mm, or 4 device pixels. The quadrants therefore meet at 12 and the
  // picture ends at 20, with 2 and 22 outside it.
  QImage image = Drawn(*obj);
  EXPECT_EQ(image.pixel(6, 6), kShapeRed);
  EXPECT_EQ(image.pixel(18, 6), kShapeGreen);
  EXPECT_EQ(image.pixel(6, 18), kShapeBlue);
  EXPECT_EQ(image.pixel(18, 18), kShapeWhite);
  EXPECT_EQ(image.pixel(2, 2), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(22, 22), qRgb(128, 128, 128));

  // Turned a quarter to the right about its top-left corner at (12, 2).
  TAffineMatrix turned;
  // Picture (x, y) lands at (12 - 2y, 2 + 2x) mm. The red quadrant covers x 8 to 12 and y 2 to 6,
  // which is 16 to 24 by 4 to 12 in device pixels.
  AffineSet(turned, 12, 2, 0, 2, -2, 0);
  obj->GetPicData().SetPlacement(turned);
  obj->ResetClipCurve();
  image = Drawn(*obj);
  EXPECT_EQ(image.pixel(21, 6), kShapeRed) << "the top-left quadrant now top right";
  EXPECT_EQ(image.pixel(21, 18), kShapeGreen);
  EXPECT_EQ(image.pixel(9, 6), kShapeBlue);
  EXPECT_EQ(image.pixel(9, 18), kShapeWhite);

  obj->GetPicData().Generic.SetBool(kGenericShown, false);
  EXPECT_EQ(Drawn(*obj).pixel(21, 6), qRgb(128, 128, 128)) << "hidden";
}

TEST_F(ImageDraw, MaskOpacityAndClipCurveShapeWhatShows) {
  auto obj = ImageShapeQuadrantObject(0, {2, 2}, 2);  // left half masked away
  QImage image = Drawn(*obj);
  EXPECT_EQ(image.pixel(6, 6), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(18, 6), kShapeGreen);
  obj->GetPicData().ImageParams.SetBool(kImgInvertMask, true);
  // The parameter was set directly, so the bitmap composed for the first drawing is dropped by
  // hand. Otherwise the second drawing could show the old mask.
  obj->ClearComposeCache();
  image = Drawn(*obj);
  EXPECT_EQ(image.pixel(6, 6), kShapeRed);
  EXPECT_EQ(image.pixel(18, 6), qRgb(128, 128, 128));

  auto half = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  const TDataInt opacity(1391, 128);
  half->SetPropData(&opacity);
  const QRgb blended = Drawn(*half).pixel(6, 6);
  // Half red over grey: 255 * 128 / 255 + 128 * 127 / 255 is about 191. Green has only the grey's
  // share, about 64.
  EXPECT_NEAR(qRed(blended), 191, 2);
  EXPECT_NEAR(qGreen(blended), 64, 2);

  // A clip curve over the left half only.
  auto clipped = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  ImageShapeClipToLeftHalf(*clipped);
  image = Drawn(*clipped);
  EXPECT_EQ(image.pixel(6, 18), kShapeBlue);
  EXPECT_EQ(image.pixel(18, 18), qRgb(128, 128, 128));
  // The bounds follow the clip curve and not the whole picture: two of the four columns, 4 mm
  // wide, from 2 to 6.
  EXPECT_EQ(clipped->GetBounds(nullptr), (TRect2D{2, 2, 6, 10}));
}

TEST_F(ImageDraw, WireframeAndShowClippedViews) {
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  ImageShapeClipToLeftHalf(*obj);
  // The draw options are shared by the whole program, so they are saved here and put back after
  // the last drawing.
  const TAppDrawOptions saved = GetAppDrawOptions();
  TAppDrawOptions options;
  options.Wireframe = true;
  SetAppDrawOptions(options);
  QImage image = Drawn(*obj);
  // A quarter of red over half-transparent white on grey.
  const QRgb dim = image.pixel(6, 6);
  // The veil lifts grey from 128 to about 191. A quarter of red on top gives 191 * 0.75 + 255 *
  // 0.25 = 207 for red and 191 * 0.75 = 143 for green.
  EXPECT_NEAR(qRed(dim), 207, 3);
  EXPECT_NEAR(qGreen(dim), 144, 3);
  EXPECT_NEAR(qRed(image.pixel(18, 18)), 191, 3) << "clipped away: only the white veil";
  // The options start afresh so that the wireframe view does not mix into this one.
  options = {};
  options.ShowMasks = true;
  SetAppDrawOptions(options);
  image = Drawn(*obj);
  SetAppDrawOptions(saved);
  EXPECT_EQ(image.pixel(6, 6), kShapeRed) << "inside the clip outline";
  const QRgb tinted = image.pixel(18, 18);  // white under the tint
  // The clipped part is still painted but tinted red: its red stays full while green drops well
  // below white's 255.
  EXPECT_EQ(qRed(tinted), 255);
  EXPECT_LT(qGreen(tinted), 230);
}

TEST_F(ImageDraw, CommittedColourSettingsShowAtOnce) {
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  obj->BeginPreview();
  const TDataInt opacity(1391, 128);
  // During a preview the new opacity goes to the preview state, so the drawing before the commit
  // still shows full red.
  ASSERT_TRUE(obj->SetPropData(&opacity));
  EXPECT_EQ(Drawn(*obj).pixel(6, 6), kShapeRed) << "the display bitmap follows the committed settings";
  obj->CommitPreview();
  obj->EndPreview();
  // The commit alone must bring the new opacity to the screen. The test clears no compose cache
  // itself.
  EXPECT_NEAR(qGreen(Drawn(*obj).pixel(6, 6)), 64, 2) << "half red over grey";
}

TEST_F(ImageDraw, PreviewPaintsThePreviewPlacement) {
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  obj->BeginPreview();
  const TRef<IMatrix> move = AffineToIMatrix({8, 0, 1, 0, 0, 1});
  obj->ApplyTransform(move.get(), 0);
  // The preview is painted before EndPreview, since nothing is committed and the moved state ends
  // with it.
  const QImage image = Drawn(*obj, true);
  obj->EndPreview();
  EXPECT_EQ(image.pixel(6, 6), qRgb(128, 128, 128));
  // 8 mm are 16 device pixels, so red moves from x 6 to 22 and white from 18 to 34, and the old
  // place shows the bare grey.
  EXPECT_EQ(image.pixel(22, 6), kShapeRed);
  EXPECT_EQ(image.pixel(34, 18), kShapeWhite);
}

TEST_F(ImageDraw, OutputNodeCarriesPlacementBitmapAndClipOutline) {
  auto obj = ImageShapeQuadrantObject(-1, {2, 2}, 2);
  auto root = MakeRef<TcmfGroup>();
  obj->BuildOutputNode(*root, 1);
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* node = dynamic_cast<TcmfImage*>(root->GetChild(0));
  ASSERT_NE(node, nullptr);
  // The bitmap keeps its own 4 x 4 pixels and the placement does the scaling, so pixel (3, 0) is
  // the green top-right corner.
  EXPECT_EQ(node->Placement, obj->GetImageFrame());
  ASSERT_NE(node->Bitmap, nullptr);
  EXPECT_EQ(node->Bitmap->Pixel(3, 0), kShapeGreen);
  ASSERT_NE(node->ClipPath, nullptr);
}

using ImageShapeInWarp = test::SelectionFixture;

TEST_F(ImageShapeInWarp, OutputNodeClipsByTheBentOutline) {
  // 4 pixels of 2.5 mm make a 10 x 10 mm frame with its top at 0, the height the bent outline is
  // measured against.
  auto* obj = ImageShapeQuadrantObject(-1, {0, 0}, 2.5f).Detach();
  page->AddChild(obj, -1, false);
  Select({obj});
  ASSERT_TRUE(Run(WarpSelected(doc.get(), 6)));  // waves
  // The document is brought up to date before the warped child is looked up and its bent outline
  // read.
  doc->UpdateState(kUpdateAfterChange);
  // The warp group holds a copy of the picture.
  auto* warped = dynamic_cast<TznImageShape*>(page->GetChildObj(0)->GetChildObj(0));
  ASSERT_NE(warped, nullptr);
  // The status confirms that this copy is treated as the child of a warp. Without it the outline
  // checked below would be the plain one.
  ASSERT_TRUE(warped->HasStatus(sfWarpChild, false));
  const TGeoCurveList shown = warped->GetCurves();
  ASSERT_EQ(shown.size(), 1u);
  auto root = MakeRef<TcmfGroup>();
  warped->BuildOutputNode(*root, 1);
  ASSERT_EQ(root->GetChildCount(), 1);
  auto* node = dynamic_cast<TcmfImage*>(root->GetChild(0));
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->ClipPath, nullptr);
  // The wave lifts the top edge above the 10 x 10 frame, on screen and in
  // the output alike.
  const TRect2D bent = shown.front()->GetBounds();
  // The unbent outline would have its top at 0, so a top above -0.5 proves that the wave reached
  // the outline.
  EXPECT_LT(bent.Top, -0.5f);
  // Equal bounds tie the output to what is shown. An output that clipped by the straight frame
  // would cut off the lifted edge.
  EXPECT_EQ(node->ClipPath->GetBounds(), bent);
}

}  // namespace
}  // namespace zn
