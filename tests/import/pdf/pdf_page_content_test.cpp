// Pages as real writers make them: attributes left to the page tree, stroke
// widths under a scaling matrix, images without "Type" and content drawn
// through form XObjects. Checked on the imported objects' bounds and line
// widths in millimetres.
#include <gtest/gtest.h>

#include <optional>

#include "document/curve_object/zn_curve_obj.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "document/app_state.h"
#include "foundation/undo/undo_action_hub.h"
#include "geometry/fill/fill_kinds.h"
#include "images/zn_image_shape.h"
#include "resources/gradient/stored_gradient.h"
#include "import/pdf/pdf_colors.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
#include "pdf_fixture.h"
#include "pdf_page_import_fixture.h"

namespace zn::test {
namespace {

// A 2 x 2 RGB image as Ghostscript writes it: no "/Type /XObject".
const std::string kUntypedImage = "/Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8";
const std::string kImageSamples("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12);

TEST(PdfPageContent, PagesInheritFrameRotationAndResourcesFromTheTree) {
  // A rectangle from (50, 10) to (60, 30) and a picture, on a page that
  // leaves attributes to its parent (2) and grandparent (9).
  const std::string content = "q 20 0 0 20 0 0 cm /Im Do Q 0 0 1 rg 50 10 10 20 re f";
  struct Case {
    const char* name;
    std::string root, parent, page;
    TRect2D expected;  // the rectangle in points from the top-left corner
  } cases[] = {
      {"media box and resources of the parent", "", "/MediaBox [0 0 200 100]", "", {50, 70, 60, 90}},
      {"the page's own media box wins", "", "/MediaBox [0 0 200 100]", "/MediaBox [0 0 200 200]", {50, 170, 60, 190}},
      {"crop box inside the media box", "", "/MediaBox [0 0 200 100]", "/CropBox [40 0 300 100]", {10, 70, 20, 90}},
      {"corners given the other way round", "", "/MediaBox [200 100 0 0]", "", {50, 70, 60, 90}},
      {"a quarter turn of the grandparent", "/Rotate 90", "/MediaBox [0 0 200 100]", "", {10, 50, 30, 60}},
      {"three quarters on the page", "/Rotate 90", "/MediaBox [0 0 200 100]", "/Rotate -90", {70, 140, 90, 150}},
      {"half a turn", "", "/MediaBox [0 0 200 100] /Rotate 180", "", {140, 10, 150, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPdfFixture pdf;
    pdf.Add(1, "<< /Type /Catalog /Pages 9 0 R >>");
    pdf.Add(9, "<< /Type /Pages /Kids [2 0 R] " + c.root + " >>");
    pdf.Add(2, "<< /Type /Pages /Parent 9 0 R /Kids [3 0 R] " + c.parent +
                   " /Resources 6 0 R >>");
    pdf.Add(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " + c.page + " >>");
    pdf.AddStream(4, "", content);
    pdf.AddStream(5, kUntypedImage, kImageSamples);
    pdf.Add(6, "<< /XObject << /Im 5 0 R >> >>");
    const TRef<TClipboardObject> bundle = ImportPdfPage(pdf.Build());
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->GetObjectCount(), 2);
    EXPECT_NE(dynamic_cast<const TznImageShape*>(bundle->GetObject(0)), nullptr);
    ExpectBoundsInPoints(PdfCurveAt(*bundle, 1).GetBounds(nullptr), c.expected);
  }
}

TEST(PdfPageContent, APageWhoseParentLoopsBackHasNoFrame) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] /Parent 5 0 R >>");
  pdf.Add(5, "<< /Type /Pages /Parent 2 0 R >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 0 5 5 re f");
  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(pdf.Build()));
  EXPECT_FALSE(loader->GetPageObject(0));
}

TEST(PdfPageContent, StrokeWidthsFollowTheMatrixInForce) {
  const struct {
    const char* content;
    float widthInPoints;
    TRect2D bounds;  // points from the top-left of the 100 x 100 page
  } cases[] = {
      // Ghostscript's tenth of a point: 10 units are 1 point wide.
      {"0.1 0 0 0.1 0 0 cm 10 w 0 0 1 RG 100 100 m 500 100 l 500 300 l h S", 1, {10, 70, 50, 90}},
      {"0 2 -2 0 50 0 cm 3 w 0 0 1 RG 0 0 m 10 0 l 10 20 l h S", 6, {10, 80, 50, 100}},
      {"2 0 0 0.5 0 0 cm 4 w 0 0 1 RG 0 0 m 10 0 l 10 20 l h S", 4, {0, 90, 20, 100}},
      // Set before the matrix changes: the width is still scaled when painted.
      {"8 w 0.25 0 0 0.25 0 0 cm 0 0 1 RG 0 0 m 40 0 l 40 40 l h S", 2, {0, 90, 10, 100}},
      {"q 3 0 0 3 0 0 cm Q 5 w 0 0 1 RG 0 0 m 10 0 l 10 10 l h S", 5, {0, 90, 10, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const TRef<TClipboardObject> bundle = ImportPdfPage(OnePagePdf(c.content, "0 0 100 100"));
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->GetObjectCount(), 1);
    const TznCurveObj& curve = PdfCurveAt(*bundle, 0);
    EXPECT_NEAR(curve.GetFillData().FillStyle->GetLineWidth(), c.widthInPoints * kPdfPointToMm, 1e-4);
    // The outline's own extent, without the line around it.
    ExpectBoundsInPoints(curve.GetCurve()->GetBounds(), c.bounds);
  }
}

// A page of 100 x 100 points whose content draws forms through /Fm (object
// 5); the form shows the image /Im (object 6) from its own resources.
std::string FormPage(const std::string& pageContent, const std::string& formDict, const std::string& formContent) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
             "/Resources << /XObject << /Fm 5 0 R /Loop 7 0 R >> >> >>");
  pdf.AddStream(4, "", pageContent);
  pdf.AddStream(5, "/Type /XObject /Subtype /Form /BBox [0 0 50 50] " + formDict, formContent);
  pdf.AddStream(6, kUntypedImage, kImageSamples);
  // A form that shows itself.
  pdf.AddStream(7, "/Subtype /Form /BBox [0 0 9 9] /Resources << /XObject << /Loop 7 0 R >> >>",
                "0 0 5 5 re f /Loop Do");
  return pdf.Build();
}

TEST(PdfPageContent, FormsDrawTheirContentUnderTheirMatrix) {
  const std::string resources = "/Resources << /XObject << /Im 6 0 R >> >> ";
  const TRef<TClipboardObject> bundle = ImportPdfPage(
      FormPage("q 2 0 0 2 0 0 cm /Fm Do Q /Fm Do 0 0 1 RG 1 w 0 0 m 10 0 l 10 10 l h S",
               resources + "/Matrix [1 0 0 1 10 10]",
               "1 0 0 rg 2 w 0 0 20 20 re B q 10 0 0 10 20 0 cm /Im Do Q Q Q Q 5 0 0 5 0 0 cm"));
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 5);
  // Drawn at twice the size: (0, 0)-(20, 20) of the form lies at (20, 20)-(60, 60).
  ExpectBoundsInPoints(PdfCurveAt(*bundle, 0).GetCurve()->GetBounds(), {20, 40, 60, 80});
  EXPECT_NEAR(PdfCurveAt(*bundle, 0).GetFillData().FillStyle->GetLineWidth(), 4 * kPdfPointToMm, 1e-4);
  const auto* picture = dynamic_cast<const TznImageShape*>(bundle->GetObject(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(const_cast<TznImageShape*>(picture)->GetImageFrame().P1.X, 80 * kPdfPointToMm, 0.01);
  ExpectBoundsInPoints(PdfCurveAt(*bundle, 2).GetCurve()->GetBounds(), {10, 70, 30, 90});
  // The form's stray "Q"s and its last matrix end with it.
  EXPECT_NEAR(PdfCurveAt(*bundle, 4).GetFillData().FillStyle->GetLineWidth(), 1 * kPdfPointToMm, 1e-4);
  ExpectBoundsInPoints(PdfCurveAt(*bundle, 4).GetCurve()->GetBounds(), {0, 90, 10, 100});
}

TEST(PdfPageContent, FormsThatShowThemselvesStop) {
  const TRef<TClipboardObject> bundle = ImportPdfPage(FormPage("/Loop Do", "", ""));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetObjectCount(), 1);
}

// A page of 100 x 100 points with shadings, patterns and colour spaces
// under the names the content uses.
std::string ColorPage(const std::string& content) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << "
             "/Pattern << /P0 << /PatternType 2 /Shading 5 0 R >> /P1 << /PatternType 1 >> "
             "/P2 << /PatternType 2 /Shading 5 0 R /Matrix [0 1 -1 0 100 0] >> "
             "/P3 << /PatternType 2 /Shading 14 0 R >> >> "
             "/Shading << /Sh0 6 0 R /Sh1 5 0 R /Sh2 8 0 R /Sh3 9 0 R /Sh4 11 0 R >> "
             "/ColorSpace << /CS0 [/ICCBased 7 0 R] /CS1 [/Indexed /DeviceRGB 1 <FF000000FF00>] /CS2 /Pattern >> "
             "/XObject << /Fm 13 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  // Red to blue along an axis.
  pdf.Add(5, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
             "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  // Two CMYK ramps stitched at the middle: the second starts in magenta.
  pdf.Add(6, "<< /ShadingType 3 /ColorSpace /DeviceCMYK /Coords [50 50 0 50 50 50] /Function << /FunctionType 3 "
             "/Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [<< /FunctionType 2 /Domain [0 1] "
             "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [0 1 0 0] /C1 [0 0 1 0] "
             "/N 1 >>] >> >>");
  pdf.AddStream(7, "/N 3", "profile");
  // Circles of two centres: no gradient of the program's.
  pdf.Add(8, "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [20 20 0 50 50 50] "
             "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  // A spot colour whose tint a calculator turns into magenta, from an inner
  // circle of radius 25 out to 50.
  pdf.Add(9, "<< /ShadingType 3 /ColorSpace [/Separation /Rubine /DeviceCMYK 10 0 R] /Coords [50 50 25 50 50 50] "
             "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>");
  pdf.AddStream(10, "/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]", "{0 exch 0 0}");
  // A calculator shading from red to blue.
  pdf.Add(11, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function 12 0 R >>");
  pdf.AddStream(12, "/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", "{ dup 1 exch sub 0 exch }");
  // A square root of a negative position: no number.
  pdf.Add(14, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Domain [-1 -1] "
              "/Function << /FunctionType 2 /C0 [1 0 0] /C1 [0 0 1] /N 0.5 >> >>");
  // A form squeezed to half the width: its pattern squeezes with it.
  pdf.AddStream(13, "/Subtype /Form /BBox [0 0 200 100] /Matrix [0.5 0 0 1 0 0] "
                    "/Resources << /Pattern << /P0 << /PatternType 2 /Shading 5 0 R >> >> >>",
                "/Pattern cs /P0 scn 0 0 200 50 re f");
  return pdf.Build();
}

const int32_t kPurpleRef = kBuiltInColorFillRef | ColorRGB(RGBToColor(0.5, 0, 0.5));

TEST(PdfPageContent, ShadingsAndColourSpacesGiveColoursOfTheirOwn) {
  const int32_t green = kBuiltInColorFillRef | 0x00FF00;
  const int32_t grey = kBuiltInColorFillRef | ColorRGB(GrayToColor(0.25));
  const struct {
    const char* content;
    int32_t fillRef;  // of the last object
  } cases[] = {
      {"0 1 0 rg /Pattern cs /P1 scn 0 0 50 50 re f", green},  // a tiling pattern keeps the colour
      {"0 1 0 rg /Pattern cs /P3 scn 0 0 50 50 re f", green},  // so does a shading that gives no number
      {"q 10 10 30 30 re W n /Sh2 sh Q", kPurpleRef},          // the middle of a gradient not made
      {"2 w /CS2 CS /P0 SCN 0 0 50 50 re S", kPurpleRef},          // strokes take the middle colour
      {"/CS0 cs 0 1 0 scn 0 0 50 50 re f", green},
      {"/DeviceGray cs 0.25 sc 0 0 50 50 re f", grey},
      {"0 1 0 rg /CS1 cs 1 scn 0 0 50 50 re f", green},  // an index is no grey level
      {"0 1 0 rg /DeviceCMYK cs 0.1 0.2 0.3 0.4 0.5 scn 0 0 50 50 re f", green},
      {"/CS2 cs /P0 scn 1 0 0 rg 0 0 50 50 re f", kBuiltInColorFillRef | 0xFF0000},  // a colour ends the pattern
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const TRef<TClipboardObject> bundle = ImportPdfPage(ColorPage(c.content));
    ASSERT_TRUE(bundle);
    const TFillStyle& style = *PdfCurveAt(*bundle, bundle->GetObjectCount() - 1).GetFillData().FillStyle;
    EXPECT_EQ(style.GetParam(style.GetFillRef() == kClearFillRef ? int32_t{kLineColorSlot} : int32_t{kFillRefSlot}), c.fillRef);
  }
  // The shading fills the clip it is painted in.
  const TRef<TClipboardObject> shaded = ImportPdfPage(ColorPage("q 10 10 30 30 re W n /Sh0 sh Q"));
  ASSERT_TRUE(shaded);
  ASSERT_EQ(shaded->GetObjectCount(), 2);
  ExpectBoundsInPoints(PdfCurveAt(*shaded, 1).GetCurve()->GetBounds(), {10, 60, 40, 90});
  // Without a clip a shading covers the page: nothing to cut.
  EXPECT_FALSE(ImportPdfPage(ColorPage("/Sh0 sh")));
}

// The gradient the last object of a page fills with, and its frame as
// fractions of the object's box.
struct TPdfImportedGradient {
  TRef<TClipboardObject> Bundle;  // holds the gradient
  const TGradRange* Range = nullptr;
  TTriPoints Frame;
};

std::optional<TPdfImportedGradient> LastGradientOf(const std::string& content) {
  const TRef<TClipboardObject> bundle = ImportPdfPage(ColorPage(content));
  if (!bundle) return std::nullopt;
  const TFillStyle& style = *PdfCurveAt(*bundle, bundle->GetObjectCount() - 1).GetFillData().FillStyle;
  const TDocResourceList* resources = bundle->GetResources();
  int32_t at = 0;
  if (GetFillKind(style.GetFillRef()) != fkGradient || !resources ||
      !TDocResourceList::FindIndex(resources->Gradients, style.GetFillRef(), at))
    return std::nullopt;
  const auto* stored = dynamic_cast<const TStoredGradient*>(resources->Gradients[at]);
  return TPdfImportedGradient{bundle, stored->Gradient(), FillMatrixToTriPoints(style.GetFillMatrix())};
}

void ExpectColorNear(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8)
    EXPECT_NEAR(static_cast<int>(actual >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), 2)
        << std::hex << actual << " " << expected;
}

void ExpectPointNear(const TPoint2D& p, const TPoint2D& expected) {
  EXPECT_NEAR(p.X, expected.X, 1e-3);
  EXPECT_NEAR(p.Y, expected.Y, 1e-3);
}

TEST(PdfPageContent, AxialShadingsBecomeLinearGradientsWhereThePagePaintsThem) {
  const uint32_t red = RGBToColor(1, 0, 0), blue = RGBToColor(0, 0, 1);
  const struct {
    const char* name;
    const char* content;
    TTriPoints frame;  // start, end and the across point, of the box 0 0 100 50
  } cases[] = {
      {"a filled pattern", "/CS2 cs /P0 scn 0 0 100 50 re f", {{0, 1}, {1, 1}, {0, -1}}},
      {"the pattern's matrix turns it a quarter", "/CS2 cs /P2 scn 0 0 100 50 re f", {{1, 1}, {1, -1}, {0, 1}}},
      {"sh under the matrix in force", "q 0 0 100 50 re W n 0.5 0 0 1 50 0 cm /Sh1 sh Q", {{0.5, 1}, {1, 1}, {0.5, -1}}},
      {"a form places patterns in its own space", "/Fm Do", {{0, 1}, {0.5f, 1}, {0, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TPdfImportedGradient> g = LastGradientOf(c.content);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Range->Kind, kGradLinear);
    // A straight RGB blend needs no stops between its ends.
    ASSERT_EQ(g->Range->GetStopCount(), 2);
    EXPECT_EQ(g->Range->GetFirstColor(), red);
    EXPECT_EQ(g->Range->GetLastColor(), blue);
    ExpectPointNear(g->Frame.P0, c.frame.P0);
    ExpectPointNear(g->Frame.P1, c.frame.P1);
    ExpectPointNear(g->Frame.P2, c.frame.P2);
  }
}

TEST(PdfPageContent, ConcentricRadialShadingsBecomeRadialGradients) {
  // The stitched CMYK shading in the clip 10 10 30 30: white to cyan, then
  // magenta to yellow, around (50, 50) with radius 50.
  const std::optional<TPdfImportedGradient> stitched = LastGradientOf("q 10 10 30 30 re W n /Sh0 sh Q");
  ASSERT_TRUE(stitched);
  EXPECT_EQ(stitched->Range->Kind, kGradRadial);
  ExpectColorNear(stitched->Range->GetColorAt(0), CMYKToColor(0, 0, 0, 0));
  ExpectColorNear(stitched->Range->GetColorAt(0.25), CMYKToColor(0.5, 0, 0, 0));
  ExpectColorNear(stitched->Range->GetColorAt(0.75), CMYKToColor(0, 0.5, 0.5, 0));
  ExpectColorNear(stitched->Range->GetColorAt(1), CMYKToColor(0, 0, 1, 0));
  EXPECT_LT(stitched->Range->GetStopCount(), 40);  // the blends between samples stay out
  // The centre (50, 50) and radius 50 against the box 10 10 30 30.
  ExpectPointNear(stitched->Frame.P0, {40.0f / 30, -1.0f / 3});
  ExpectPointNear(stitched->Frame.P1, {90.0f / 30, -1.0f / 3});
  ExpectPointNear(stitched->Frame.P2, {40.0f / 30, -2});

  // A spot colour's tint through its calculator transform; inside the
  // inner circle (half the radius) the first colour stays.
  const std::optional<TPdfImportedGradient> spot = LastGradientOf("q 0 0 100 100 re W n /Sh3 sh Q");
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->Range->Kind, kGradRadial);
  ExpectColorNear(spot->Range->GetColorAt(0.25), CMYKToColor(0, 0, 0, 0));
  ExpectColorNear(spot->Range->GetColorAt(0.5), CMYKToColor(0, 0, 0, 0));
  ExpectColorNear(spot->Range->GetColorAt(0.75), CMYKToColor(0, 0.5, 0, 0));
  ExpectColorNear(spot->Range->GetColorAt(1), CMYKToColor(0, 1, 0, 0));
}

TEST(PdfPageContent, CalculatorShadingsGiveTheirColours) {
  const std::optional<TPdfImportedGradient> g = LastGradientOf("q 0 0 100 50 re W n /Sh4 sh Q");
  ASSERT_TRUE(g);
  ASSERT_EQ(g->Range->GetStopCount(), 2);
  EXPECT_EQ(g->Range->GetFirstColor(), RGBToColor(0, 0, 1));
  EXPECT_EQ(g->Range->GetLastColor(), RGBToColor(1, 0, 0));
}

// The one open document, as undo steps ask for it.
class TPdfInsertOpenDocument final : public TReleaseObj, public IAppState {
 public:
  explicit TPdfInsertOpenDocument(TZnDocument* doc) : doc_(doc) {}
  TRef<IznLinkObj> GetDocByID(int32_t id) override {
    return id == doc_->UndoMan->DocID ? TRef<IznLinkObj>(doc_) : nullptr;
  }

 private:
  TZnDocument* doc_;
};

TEST(PdfPageContent, InsertPageAppendsTheFirstPageAsOneUndoStep) {
  auto document = MakeRef<TZnDocument>();
  document->UndoMan->DocID = 7;
  SetUndoActionHub(std::make_unique<TUndoActionHub>());
  const auto openDocuments = MakeRef<TPdfInsertOpenDocument>(document.get());
  SetAppState(openDocuments.get());
  struct TOpenGuard {
    ~TOpenGuard() {
      SetAppState(nullptr);
      SetUndoActionHub(nullptr);
    }
  } openGuard;
  ASSERT_TRUE(document->AddPage({210, 297}));
  // A landscape page given upright and turned a quarter.
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] /MediaBox [0 0 100 200] /Rotate 90 >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 0 1 rg 10 20 30 40 re f 0 0 5 5 re f");
  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(pdf.Build()));
  ASSERT_TRUE(loader->InsertPage(*document));
  ASSERT_EQ(document->PageList->GetPageCount(), 2);
  auto* page = dynamic_cast<TznPageObj*>(document->PageList->GetChildObj(1));
  ASSERT_NE(page, nullptr);
  EXPECT_NEAR(page->GetPageWidth(), 200 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(page->GetPageHeight(), 100 * kPdfPointToMm, 0.01);
  ASSERT_EQ(page->GetChildCount(), 2);
  // (10, 20)-(40, 60) upright lies at (20, 10)-(60, 40) turned.
  ExpectBoundsInPoints(dynamic_cast<TznCurveObj&>(*page->GetChildObj(0)).GetBounds(nullptr), {20, 10, 60, 40});
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(document->UndoMan->UndoList()[0]->Caption, kInsertPdfCaption);
  document->UndoMan->Undo();
  EXPECT_EQ(document->PageList->GetPageCount(), 1);

  // A file whose page holds nothing usable leaves the document as it was.
  auto empty = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(empty->OpenBytes(OnePagePdf("0 0 m", "0 0 0 0")));
  EXPECT_FALSE(empty->InsertPage(*document));
  EXPECT_EQ(document->PageList->GetPageCount(), 1);
}

}  // namespace
}  // namespace zn::test
