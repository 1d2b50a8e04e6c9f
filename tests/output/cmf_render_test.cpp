/*
 * Builds small pages of drawing nodes, paints them into 100 x 100 bitmaps and checks single pixels
 * or the colours within a square. A node names its fill by a number: the high bits choose the
 * kind, such as direct colour, gradient or texture, and for the kinds kept in lists the low bits
 * give the place in the file's list. The lists and nodes must therefore be in place before
 * painting, and the pixels are read after it. Other tests cover culling by bounds, the map that
 * takes colour numbers instead of paint, and a page that is written out, read back and painted
 * again.
 */
#include "output/render/cmf_render.h"

#include "output/metafile/cmf_writer.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <cstdlib>
#include <set>

#include "document/fill_brush.h"
#include "foundation/resources/file_res.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_resample.h"
#include "support/colours.h"

namespace zn {
namespace {

using zn::test::kWhite;
using zn::test::kRed;
using zn::test::kBlue;

// Coordinates are page millimetres; at the usual 10 pixels per millimetre, {2, 2, 8, 8} covers
// pixels 20 to 79 both ways.
TGeoCurvePtr Rect(const TRect2D& r) {
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect(r);
  curve->EndUpdate();
  return curve;
}

// The bounds are set along with the path because nodes are skipped by their bounds, not by their
// path. A test that wants the two to disagree changes the bounds afterwards.
TRef<TcmfGeo> Geo(const TRect2D& r, int32_t fillRef) {
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(Rect(r));
  geo->Attrs.FillRef = fillRef;
  geo->Attrs.Bounds = r;
  geo->Attrs.Placement = TAffineMatrix{};  // identity; a new node's block is all zero; objects set their placement
  return geo;
}

// The distinct colours within a square of pixels.
std::set<TColor32> ColoursIn(const TBitmap32& b, int32_t x0, int32_t y0, int32_t size) {
  // A result of one colour shows that the whole square is uniform. The square must lie within the
  // bitmap.
  std::set<TColor32> colours;
  for (int32_t y = y0; y < y0 + size; ++y)
    for (int32_t x = x0; x < x0 + size; ++x) colours.insert(b.Pixel(x, y));
  return colours;
}

// A page of 10 x 10 mm painted at 10 pixels per mm onto Background.
struct TPage {
  TRef<TcmfFile> File = MakeRef<TcmfFile>();
  TBitmap32 Target{100, 100};
  TRef<TcmfRender> Render = MakeRef<TcmfRender>();

  explicit TPage(TColor32 background = kWhite) { Target.Clear(background); }
  void Paint(bool printMode = false) {
    Render->PrintMode = printMode;
    // The matrix scales millimetres by 10 with no shift, so the 100-pixel target shows exactly the
    // 10 mm page.
    Render->RenderInto(File.get(), &Target, TMatrixObj::CreateScaleOffset(10, 10, 0, 0));
  }
  TColor32 At(int32_t x, int32_t y) const { return Target.Pixel(x, y); }
  // The qualified name is needed because this member hides the free function of the same name.
  std::set<TColor32> ColoursIn(int32_t x0, int32_t y0, int32_t size) const { return zn::ColoursIn(Target, x0, y0, size); }
};

// Compares all four channels, alpha included, one by one and allows a difference of 2 for rounding
// in blends. So 0xFF7FBFFF and 0xFF80C0FF count as equal, with differences of 1, 1 and 0.
bool Near(TColor32 a, TColor32 b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
  return true;
}

// Walks through the whole set because a tolerant comparison can't use the set's exact lookup.
bool Holds(const std::set<TColor32>& colours, TColor32 wanted) {
  for (TColor32 c : colours)
    if (Near(c, wanted)) return true;
  return false;
}

// Channels run from 0 to 1. The id is the number the index map stores for this colour, independent
// of its place in the list.
TRef<TuniColorObj> RgbColour(float r, float g, float b, int32_t id) {
  TUniColorRec rec;
  rec.Model = cmRGB;
  rec.Channels[0] = r;
  rec.Channels[1] = g;
  rec.Channels[2] = b;
  auto colour = MakeRef<TuniColorObj>(rec, u"");
  colour->ID = id;
  return colour;
}

TEST(CmfRender, FillsOfEveryKindInPreviewAndPrint) {
  // Hatches are sampled by their colours: the fore colour blended on white,
  // and white where the pattern leaves the clear back colour.
  constexpr TColor32 kCutOnWhite = 0xFF7FBFFF;
  constexpr TColor32 kGreyOnWhite = 0xFFDFDFDF;
  // Registration is grey in the preview but full black in print. Contour cut and under base are
  // hatched in the preview and leave the paper white in print.
  struct TCase {
    const char* name;
    int32_t fillRef;
    bool print;
    std::vector<TColor32> expected;  // all colours in the sampled square
  } cases[] = {
      {"rgb", 0x10FF0000, false, {kRed}},
      {"rgb print", 0x10FF0000, true, {kRed}},
      {"document colour", 0, false, {kBlue}},
      {"missing document colour", 9, false, {0xFF000000}},
      {"registration", 0x20000002, false, {0xFF808080}},
      {"registration print", 0x20000002, true, {0xFF000000}},
      {"contour cut", 0x20000001, false, {kCutOnWhite, kWhite}},
      {"contour cut print", 0x20000001, true, {kWhite}},
      {"under base", 0x20000003, false, {kGreyOnWhite, kWhite}},
      {"under base print", 0x20000003, true, {kWhite}},
      {"other system colour", 0x20000007, true, {0xFFC0C0C0}},
      {"mask", static_cast<int32_t>(0xC0000000), false, {kGreyOnWhite, kWhite}},
      {"clear", static_cast<int32_t>(0x80000000), false, {kWhite}},
      {"inherit", static_cast<int32_t>(0xD0000000), false, {kWhite}},
      {"logo", 0x70000000, false, {kWhite}},
  };
  for (const TCase& c : cases) {
    TPage page;
    // The list holds one colour, so reference 0 finds blue, while 9 misses and falls back to
    // black.
    page.File->Colors.push_back(RgbColour(0, 0, 1, 0));
    page.File->Root->AddChild(Geo({2, 2, 8, 8}, c.fillRef));
    page.Paint(c.print);
    // Pixels 30 to 69 lie well inside the path (20 to 79), so smoothed edges add no colours of
    // their own.
    const std::set<TColor32> colours = page.ColoursIn(30, 30, 40);
    // Checking the count as well as the members makes sure that no unexpected colour is present.
    EXPECT_EQ(colours.size(), c.expected.size()) << c.name;
    for (TColor32 wanted : c.expected) EXPECT_TRUE(Holds(colours, wanted)) << c.name << " " << std::hex << wanted;
    EXPECT_EQ(page.At(5, 5), kWhite) << c.name;  // outside the path
  }
}

TEST(CmfRender, SolidTransparencyAndWhiteFlag) {
  TPage page;
  TcmfNodeAttrs attrs;
  attrs.FillRef = 0x10FF0000;
  attrs.Transparency = 128;
  // A direct RGB reference needs no list, so the brush can be made before any file is rendered.
  TRef<TcmfBrush> brush = page.Render->MakeFillBrush(attrs, {0, 0, 100, 100});
  ASSERT_TRUE(brush);
  // Transparency counts the opposite way to alpha: 255 - 128 = 127, which is 0x7F.
  EXPECT_EQ(brush->Brush.color().rgba(), 0x7FFF0000u);

  // Bit 5 paints opaque white whatever the reference names.
  TPage black(0xFF000000);
  // The gradient exists, so the white result can't come from a missing resource, and the black
  // background makes the white visible.
  black.File->Gradients.push_back(MakeDefaultGradient());
  auto geo = Geo({2, 2, 8, 8}, 0x40000000);
  geo->Attrs.FillFlags = 0x20;
  geo->Attrs.GradientRect = {2, 2, 8, 8};
  black.File->Root->AddChild(geo);
  black.Paint();
  EXPECT_EQ(black.ColoursIn(25, 25, 50), std::set<TColor32>{kWhite});
}

TEST(CmfRender, GradientFillVariesAcrossItsRectangle) {
  TPage page;
  page.File->Gradients.push_back(MakeDefaultGradient());
  auto geo = Geo({0, 0, 10, 10}, 0x40000000);
  geo->Attrs.GradientRect = {0, 0, 10, 10};
  // A new node's block is zero and Geo sets only the placement, so a gradient or texture fill
  // needs its matrix set here.
  geo->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
  page.File->Root->AddChild(geo);
  page.Paint();
  EXPECT_NE(page.At(2, 50), page.At(97, 50));
  page.File->Gradients.clear();  // a reference past the list paints nothing
  // Without this the gradient from the first painting would still be on the target.
  page.Target.Clear(kWhite);
  page.Paint();
  EXPECT_EQ(page.At(50, 50), kWhite);
}

TRef<TStoredTexture32> RedBlueTexture() {
  auto bitmap = std::make_unique<TBitmap32>(2, 1);
  bitmap->SetPixel(0, 0, kRed);
  bitmap->SetPixel(1, 0, kBlue);
  TFileResHeader header;
  InitFileResHeader(0, kTextureResKind, header);
  // The kind is read before the call below because arguments are evaluated in no fixed order;
  // inside that call the bitmap might already have been moved away.
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  return MakeRef<TStoredTexture32>(TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind));
}

TEST(CmfRender, TextureClampsOrTilesMirrored) {
  // The 2 x 1 texture over 2 x 2 mm: each texel 10 x 20 pixels.
  struct TCase {
    // Bit 0 tiles and bit 1 mirrors every other tile. A tile is 20 pixels wide, so with 3 the tile
    // at 20 to 39 runs blue, red and the one at 40 runs red, blue again.
    int32_t flags;
    TColor32 expected[6];  // at x 5, 15, 25, 35, 45, 55
  } cases[] = {
      {0, {kRed, kBlue, kBlue, kBlue, kBlue, kBlue}},     // edge pixels repeat
      {1, {kRed, kBlue, kRed, kBlue, kRed, kBlue}},       // tiles
      {3, {kRed, kBlue, kBlue, kRed, kRed, kBlue}},       // every other tile mirrored
  };
  for (const TCase& c : cases) {
    TPage page;
    // Smoothing could mix red and blue between the texels, and the exact comparisons would fail.
    page.Render->Smooth = false;
    page.File->Textures.push_back(RedBlueTexture());
    auto geo = Geo({0, 0, 8, 2}, 0x60000000);
    geo->Attrs.FillFlags = c.flags;
    geo->Attrs.TextureRect = {0, 0, 2, 2};
    geo->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
    page.File->Root->AddChild(geo);
    page.Paint();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(page.At(5 + 10 * k, 10), c.expected[k]) << c.flags << " at " << k;
    EXPECT_EQ(page.At(85, 10), kWhite);
  }
}

TEST(CmfRender, MissingResourcesPaintNothing) {
  // Each reference fails in its own way: an index past the list, an entry of the wrong type at
  // index 1, or a texture object with no picture in it. In every case the fill is left out and no
  // substitute colour appears.
  struct TCase {
    const char* name;
    int32_t fillRef;
  } cases[] = {
      {"gradient past the list", 0x40000005},
      {"gradient slot holding a texture", 0x40000001},
      {"texture past the list", 0x60000005},
      {"texture without an image", 0x60000000},
  };
  for (const TCase& c : cases) {
    TPage page;
    page.File->Gradients.push_back(MakeDefaultGradient());
    page.File->Gradients.push_back(RedBlueTexture());
    page.File->Textures.push_back(MakeRef<TStoredTexture32>(MakeRef<TFileTexture32>()));
    auto geo = Geo({0, 0, 10, 10}, c.fillRef);
    geo->Attrs.FillFlags = 1;
    geo->Attrs.GradientRect = geo->Attrs.TextureRect = {0, 0, 10, 10};
    page.File->Root->AddChild(geo);
    page.Paint();
    EXPECT_EQ(ColoursIn(page.Target, 0, 0, 100), std::set<TColor32>{kWhite}) << c.name;
  }
}

TEST(CmfRender, LineModeDrawsAHairlineUnlessAnOutlineShapeIsThere) {
  // -1 stands for no outline; 0x100000FF is direct blue.
  for (int32_t outlineRef : {-1, 0x100000FF}) {
    TPage page;
    auto geo = Geo({2, 2, 8, 8}, 0x10FF0000);
    geo->Attrs.FillFlags = 0x10;
    geo->Attrs.OutlineRef = outlineRef;
    // The outline shape lies apart from the fill path, so pixel (5, 5) tells whether it was
    // painted, whatever happens at the path's edge.
    geo->SetOutlinePath(Rect({0, 0, 1, 1}));
    page.File->Root->AddChild(geo);
    page.Paint();
    EXPECT_EQ(page.At(50, 50), kWhite);  // never filled
    // The square spans pixels 18 to 21 across the left edge at 20, so a second colour in it means
    // that a line was drawn there.
    const bool hairline = page.ColoursIn(18, 48, 4).size() > 1;
    EXPECT_EQ(hairline, outlineRef < 0);
    EXPECT_EQ(page.At(5, 5), outlineRef < 0 ? kWhite : kBlue);
  }
}

TEST(CmfRender, ImageNeedsItsClipOutline) {
  for (bool clipped : {false, true}) {
    TPage page;
    auto image = MakeRef<TcmfImage>();
    auto pixels = std::make_unique<TBitmap32>(4, 4);
    pixels->Clear(kBlue);
    image->SetBitmap(std::move(pixels));
    // The three points are the origin and the ends of the two sides, which puts the image over 2
    // to 6 mm. The clip ends at 4 mm, so pixel 50 lies in the image but outside the clip, while
    // pixel 30 is in both.
    image->Placement = {{2, 2}, {6, 2}, {2, 6}};
    if (clipped) image->SetClipPath(Rect({2, 2, 4, 6}));
    page.File->Root->AddChild(image);
    page.Paint();
    EXPECT_EQ(page.At(30, 40), clipped ? kBlue : kWhite);
    EXPECT_EQ(page.At(50, 40), kWhite);  // outside the clip
  }
}

TEST(CmfRender, CullsNodesByTheirBounds) {
  TPage page;
  TBitmap32 small(100, 100);
  small.Clear(kWhite);
  // The path lies on the target; the bounds say it does not, so the node
  // (and a group with it) is skipped.
  auto outside = Geo({2, 2, 8, 8}, 0x10FF0000);
  outside->Attrs.Bounds = {20, 20, 30, 30};
  auto group = MakeRef<TcmfGroup>();
  // These bounds start at 11 mm, past the 10 mm page. The child would be visible, but a skipped
  // group never gets to its children.
  group->Attrs.Bounds = {11, 0, 12, 10};
  group->AddChild(Geo({1, 1, 2, 2}, 0x10FF0000));
  auto generic = MakeRef<TcmfGeneric>();  // draws nothing below the root
  generic->Attrs.Bounds = {0, 0, 10, 10};
  generic->AddChild(Geo({3, 3, 4, 4}, 0x10FF0000));
  page.File->Root->AddChild(outside);
  page.File->Root->AddChild(group);
  page.File->Root->AddChild(generic);
  page.Render->RenderInto(page.File.get(), &small, TMatrixObj::CreateScaleOffset(10, 10, 0, 0));
  // The cull rectangle is the target taken back into page units: 100 pixels / 10 = 10 mm.
  EXPECT_EQ(page.Render->CullRect, (TRect2D{0, 0, 10, 10}));
  EXPECT_EQ(ColoursIn(small, 0, 0, 100).size(), 1u);

  auto fresh = MakeRef<TcmfRender>();
  // Before any rendering the rectangle is so large that ordinary nodes are not culled.
  EXPECT_EQ(fresh->CullRect, (TRect2D{-100000, -100000, 100000, 100000}));
  fresh->Render();  // nothing to render: no file, no target
}

TEST(CmfRender, IndexMapTakesColourListFills) {
  TPage page;
  TByteMap map(100, 100);
  page.File->Colors.push_back(RgbColour(0, 0, 1, 7));
  page.File->Root->AddChild(Geo({2, 2, 8, 8}, 0));
  page.File->Root->AddChild(Geo({0, 0, 1, 1}, 0x10FF0000));  // an RGB fill paints as usual
  page.Render->IndexMap = &map;
  page.Render->IndexMapOn = true;
  page.Paint();
  // Pixels given to the map keep the background's white but lose their alpha, 0xFF becoming 0x00,
  // which sets them apart from painted ones.
  EXPECT_EQ(page.At(50, 50), 0x00FFFFFFu);
  // The map gets the colour's ID 7, not its list index 0. The path's edges lie at 20 and 80, so
  // the pixel centre 20.5 is inside while 19.5 and 80.5 are outside.
  EXPECT_EQ(map.Value(50, 50), 7);
  EXPECT_EQ(map.Value(20, 20), 7);  // the pixel whose centre is inside
  EXPECT_EQ(map.Value(19, 50), 0);
  EXPECT_EQ(map.Value(80, 50), 0);
  EXPECT_EQ(page.At(5, 5), kRed);
  EXPECT_EQ(map.Value(5, 5), 0);

  TPage off;  // without a map the switch goes off
  off.File->Colors.push_back(RgbColour(0, 0, 1, 7));
  off.File->Root->AddChild(Geo({2, 2, 8, 8}, 0));
  off.Render->IndexMapOn = true;
  off.Paint();
  EXPECT_FALSE(off.Render->IndexMapOn);
  EXPECT_EQ(off.At(50, 50), kBlue);
}

TEST(CmfRender, IndexMapSpanEndsThatAreNotNumbersFillNothing) {
  // The left edge maps to minus infinity at this scale; its span ends come
  // out as NaN, which must never become a pixel index.
  TPage page;
  TByteMap map(100, 100);
  page.File->Colors.push_back(RgbColour(0, 0, 1, 7));
  // -3e38 still fits a float, but ten times that is beyond its limit of about 3.4e38. The bounds
  // themselves are finite and overlap the page.
  page.File->Root->AddChild(Geo({-3e38f, 2, 8, 8}, 0));
  page.Render->IndexMap = &map;
  page.Render->IndexMapOn = true;
  page.Paint();
  // Pixels 50 and 79 would be filled if the left edge were an ordinary number.
  for (int32_t x : {0, 50, 79, 99}) EXPECT_EQ(map.Value(x, 50), 0) << x;
  EXPECT_EQ(page.At(50, 50), kWhite);
}

TEST(CmfRender, PageReadBackFromItsFilePaintsTheSamePixels) {
  TPage page;
  // The page mixes a list colour, a gradient, a texture, a system colour, an outline and a nested
  // group, so each of these has to survive the file.
  page.File->Colors.push_back(RgbColour(0, 0.5f, 1, 0));
  page.File->Gradients.push_back(MakeDefaultGradient());
  page.File->Textures.push_back(RedBlueTexture());
  auto group = MakeRef<TcmfGroup>();
  group->Attrs.Bounds = {0, 0, 10, 10};
  group->AddChild(Geo({1, 1, 4, 4}, 0));
  auto gradient = Geo({5, 1, 9, 4}, 0x40000000);
  gradient->Attrs.GradientRect = {5, 1, 9, 4};
  gradient->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
  group->AddChild(gradient);
  auto texture = Geo({1, 5, 9, 6}, 0x60000000);
  texture->Attrs.FillFlags = 5;
  texture->Attrs.TextureRect = {1, 5, 2, 6};
  texture->Attrs.FillMatrix = {0, 0, 1, 0, 0, 1};
  texture->Attrs.OutlineRef = 0x20000002;
  texture->SetOutlinePath(Rect({1, 6, 9, 6.5f}));
  page.File->Root->AddChild(group);
  page.File->Root->AddChild(texture);
  page.File->Root->AddChild(Geo({1, 7, 9, 9}, 0x20000001));
  page.Paint();

  TMemoryStream stream;
  ASSERT_TRUE(TcmfWriter().WriteCmfFile(page.File.get(), stream));
  TPage again;
  // The stream is passed on without being rewound here, so finding the start of the data is left
  // to the writer and reader.
  again.File = TcmfWriter().ReadCmfFile(stream);
  ASSERT_TRUE(again.File);
  again.Paint();
  // Compares every pixel exactly, without the tolerance of Near, since both pages go through the
  // same painting.
  EXPECT_TRUE(std::equal(page.Target.Bits(), page.Target.Bits() + 100 * 100, again.Target.Bits()));
  // Guards against two pages that match only because both are empty: the half green channel must
  // come out as 0x80.
  EXPECT_EQ(page.At(25, 25), 0xFF0080FFu);
  EXPECT_EQ(page.At(50, 62), 0xFF808080u);  // the registration outline
}

}  // namespace
}  // namespace zn
