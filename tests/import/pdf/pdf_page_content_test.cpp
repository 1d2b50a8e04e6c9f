// Pages as real writers make them: attributes left to the page tree, stroke
// widths under a scaling matrix, images without "Type" and content drawn
// through form XObjects. Checked on the imported objects' bounds and line
// widths in millimetres.
#include <gtest/gtest.h>

#include "document/curve_object/zn_curve_obj.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "document/app_state.h"
#include "foundation/undo/undo_action_hub.h"
#include "geometry/fill/fill_kinds.h"
#include "images/zn_image_shape.h"
#include "import/pdf/pdf_colors.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

TRef<TClipboardObject> ImportPageContent(const std::string& bytes, int32_t page = 0) {
  auto loader = MakeRef<TznPDFLoader>();
  if (!loader->OpenBytes(bytes)) return nullptr;
  return loader->GetPageObject(page);
}

const TznCurveObj& CurveAt(const TClipboardObject& bundle, int32_t index) {
  return dynamic_cast<const TznCurveObj&>(*bundle.GetObject(index));
}

// Expects the rectangle in points (x from the left, y down from the top),
// as the import gives it in millimetres.
void ExpectBoundsInPoints(const TRect2D& mm, const TRect2D& points) {
  EXPECT_NEAR(mm.Left, points.Left * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Top, points.Top * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Right, points.Right * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Bottom, points.Bottom * kPdfPointToMm, 0.01);
}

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
    const TRef<TClipboardObject> bundle = ImportPageContent(pdf.Build());
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->GetObjectCount(), 2);
    EXPECT_NE(dynamic_cast<const TznImageShape*>(bundle->GetObject(0)), nullptr);
    ExpectBoundsInPoints(CurveAt(*bundle, 1).GetBounds(nullptr), c.expected);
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
    const TRef<TClipboardObject> bundle = ImportPageContent(OnePagePdf(c.content, "0 0 100 100"));
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->GetObjectCount(), 1);
    const TznCurveObj& curve = CurveAt(*bundle, 0);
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
  const TRef<TClipboardObject> bundle = ImportPageContent(
      FormPage("q 2 0 0 2 0 0 cm /Fm Do Q /Fm Do 0 0 1 RG 1 w 0 0 m 10 0 l 10 10 l h S",
               resources + "/Matrix [1 0 0 1 10 10]",
               "1 0 0 rg 2 w 0 0 20 20 re B q 10 0 0 10 20 0 cm /Im Do Q Q Q Q 5 0 0 5 0 0 cm"));
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 5);
  // Drawn at twice the size: (0, 0)-(20, 20) of the form lies at (20, 20)-(60, 60).
  ExpectBoundsInPoints(CurveAt(*bundle, 0).GetCurve()->GetBounds(), {20, 40, 60, 80});
  EXPECT_NEAR(CurveAt(*bundle, 0).GetFillData().FillStyle->GetLineWidth(), 4 * kPdfPointToMm, 1e-4);
  const auto* picture = dynamic_cast<const TznImageShape*>(bundle->GetObject(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(const_cast<TznImageShape*>(picture)->GetImageFrame().P1.X, 80 * kPdfPointToMm, 0.01);
  ExpectBoundsInPoints(CurveAt(*bundle, 2).GetCurve()->GetBounds(), {10, 70, 30, 90});
  // The form's stray "Q"s and its last matrix end with it.
  EXPECT_NEAR(CurveAt(*bundle, 4).GetFillData().FillStyle->GetLineWidth(), 1 * kPdfPointToMm, 1e-4);
  ExpectBoundsInPoints(CurveAt(*bundle, 4).GetCurve()->GetBounds(), {0, 90, 10, 100});
}

TEST(PdfPageContent, FormsThatShowThemselvesStop) {
  const TRef<TClipboardObject> bundle = ImportPageContent(FormPage("/Loop Do", "", ""));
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
             "/P2 << /PatternType 2 /Shading 8 0 R >> >> "
             "/Shading << /Sh0 6 0 R /Sh1 5 0 R >> "
             "/ColorSpace << /CS0 [/ICCBased 7 0 R] /CS1 [/Indexed /DeviceRGB 1 <FF000000FF00>] /CS2 /Pattern >> >> >>");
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
  // A square root of a negative position: no number.
  pdf.Add(8, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Domain [-1 -1] "
             "/Function << /FunctionType 2 /C0 [1 0 0] /C1 [0 0 1] /N 0.5 >> >>");
  return pdf.Build();
}

TEST(PdfPageContent, ShadingsAndColourSpacesGiveColoursOfTheirOwn) {
  const int32_t purple = kBuiltInColorFillRef | ColorRGB(RGBToColor(0.5, 0, 0.5));
  const int32_t magenta = kBuiltInColorFillRef | ColorRGB(CMYKToColor(0, 1, 0, 0));
  const int32_t green = kBuiltInColorFillRef | 0x00FF00;
  const int32_t grey = kBuiltInColorFillRef | ColorRGB(GrayToColor(0.25));
  const struct {
    const char* content;
    int32_t fillRef;  // of the last object
  } cases[] = {
      {"0 1 0 rg /CS2 cs /P0 scn 0 0 50 50 re f", purple},
      {"0 1 0 rg /Pattern cs /P1 scn 0 0 50 50 re f", green},  // a tiling pattern keeps the colour
      {"0 1 0 rg /Pattern cs /P2 scn 0 0 50 50 re f", green},  // so does a shading that gives no number
      {"q 10 10 30 30 re W n /Sh0 sh Q", magenta},
      {"q 10 10 30 30 re W n /Sh1 sh Q", purple},
      {"/CS0 cs 0 1 0 scn 0 0 50 50 re f", green},
      {"/DeviceGray cs 0.25 sc 0 0 50 50 re f", grey},
      {"0 1 0 rg /CS1 cs 1 scn 0 0 50 50 re f", green},  // an index is no grey level
      {"0 1 0 rg /DeviceCMYK cs 0.1 0.2 0.3 0.4 0.5 scn 0 0 50 50 re f", green},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const TRef<TClipboardObject> bundle = ImportPageContent(ColorPage(c.content));
    ASSERT_TRUE(bundle);
    const TznCurveObj& last = CurveAt(*bundle, bundle->GetObjectCount() - 1);
    EXPECT_EQ(last.GetFillData().FillStyle->GetFillRef(), c.fillRef);
  }
  // The shading fills the clip it is painted in.
  const TRef<TClipboardObject> shaded = ImportPageContent(ColorPage("q 10 10 30 30 re W n /Sh0 sh Q"));
  ASSERT_TRUE(shaded);
  ASSERT_EQ(shaded->GetObjectCount(), 2);
  ExpectBoundsInPoints(CurveAt(*shaded, 1).GetCurve()->GetBounds(), {10, 60, 40, 90});
  // Without a clip a shading covers the page: nothing to cut.
  EXPECT_FALSE(ImportPageContent(ColorPage("/Sh0 sh")));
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
