// Writes the sample sign document (data/samples/sign_sample.zDoc) through
// the document writer: one A4 page with a red circle, a blue box with
// rounded corners, a green arrow, a free wave-shaped curve and a line of
// text. Run with the output file name; it finds the program's data as the
// program does (the build tree's share/zantrel beside its bin).
//
//   gen_sample_document data/samples/sign_sample.zDoc
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "app/selection/curve_conversion.h"
#include "document/file/doc_saver.h"
#include "document/pages/page_obj.h"
#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"
#include "document/zn_document.h"
#include "geometry/fill/fill_kinds.h"
#include "platform/host_folders.h"
#include "shell/shell_context.h"
#include "shell/smoke_run.h"
#include "text/object/text_box.h"
#include "text/text_state.h"

namespace zn {
namespace {

// A fill is one integer: the built-in colour marker ORed with a 0xRRGGBB value, so this one has
// red E0 and green and blue 20.
constexpr int32_t kRed = kBuiltInColorFillRef | 0xE02020;
constexpr int32_t kBlue = kBuiltInColorFillRef | 0x2050C0;
constexpr int32_t kGreen = kBuiltInColorFillRef | 0x20A040;
constexpr int32_t kOrange = kBuiltInColorFillRef | 0xF08000;

// Colours the curve, turns it into a page object and adds that to the page. A curve that yields no
// object adds nothing.
void AddCurve(TznPageObj& page, TGeoCurvePtr curve, int32_t fill) {
  curve->Color = static_cast<uint32_t>(fill);
  TRef<TZnLink> object = CurveObjFromGeoCurve(curve.get());
  if (object) page.AddChild(object.Detach(), -1, false);
}

// Starts a default parameter block at a placement; the caller then sets the values it needs. The
// matrix lists the position first, then the four scale and rotation terms.
template <class TBlock>
TBlock Placed(const TAffineMatrix& placement) {
  TBlock block;
  block.SetPlacement(placement);
  return block;
}

// A closed wave: a row of arcs along the top, a straight bottom edge.
TGeoCurvePtr WaveCurve() {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.01f);
  const float left = 30, right = 180, top = 200, bottom = 225;
  curve->AddPoint({left, bottom});
  curve->AddPoint({left, top});
  // Five arcs, each 30 wide, run from 30 to 180. Even arcs have their control point at y = 188 and
  // odd ones at 212, so the edge swings to either side of 200. The last arc ends at (180, 200),
  // directly above the bottom right corner added next.
  for (int32_t i = 0; i < 5; ++i) {
    const float x = left + 30.0f * i;
    curve->AddControlPoint({x + 15, top + (i % 2 == 0 ? -12.0f : 12.0f)}, 0.7071f);
    curve->AddPoint({x + 30, top});
  }
  curve->AddPoint({right, bottom});
  curve->EndContour(true);
  curve->EndUpdate();
  curve->Filled = true;
  return curve;
}

// Changes the shared default text style to size 12 before the stream takes its styles from it, and
// the default stays changed afterwards.
TRef<TznTextBox> SignText() {
  TextState()->DefaultTextStyle().SetFloatVar(kStyleSize, 12.0f);
  auto stream = MakeRef<TZNTextStream>();
  stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
  stream->AppendText(u"OPEN DAILY");
  auto text = MakeRef<TznTextBox>();
  text->SetTextStream(std::move(stream));
  TTextParam& p = text->GetTextData().Params;
  p.SetInt(kTextKindSlot, tkArtistic);
  p.SetOrigin({35.0f, 265.0f});
  text->PackText(false);
  return text;
}

// Returns the process exit code. Services that fail to start are reported on stderr, and the
// document is still built and saved.
int Generate(const std::string& fileName) {
  const TSysPaths paths = TSysPaths::Load(ReadHostFolders());
  TShellContext context(paths, InstalledShellFolders(paths));
  for (const TStartupFailure& failure : PrepareDocumentServices(context))
    std::fprintf(stderr, "gen_sample_document: without the %s: %s\n", failure.Registration.c_str(),
                 failure.Message.c_str());
  auto doc = MakeRef<TZnDocument>();
  doc->SetDocID(1);
  // A4 in millimetres, so the coordinates below are millimetres too.
  TznPageObj& page = *doc->AddPage({210, 297});

  // The circle takes its size, 35, from the matrix. The box and arrow keep a scale of 1 and get
  // their sizes through SetValue.
  TGeoParamCircle circle = Placed<TGeoParamCircle>({60, 70, 35, 0, 0, 35});
  AddCurve(page, TGeoCircle::MakeCurve(circle), kRed);
  TGeoParamBox box = Placed<TGeoParamBox>({115, 40, 1, 0, 0, 1});
  box.SetValue(0, 70);
  box.SetValue(1, 60);
  box.SetValue(TGeoParamBox::kCornerRadius, 6);
  AddCurve(page, TGeoBox::MakeCurve(box), kBlue);
  TGeoParamArrow arrow = Placed<TGeoParamArrow>({40, 130, 1, 0, 0, 1});
  arrow.SetValue(0, 130);
  arrow.SetValue(1, 45);
  AddCurve(page, TGeoArrow::MakeCurve(arrow), kGreen);
  AddCurve(page, WaveCurve(), kOrange);
  page.AddChild(SignText().Detach(), -1, false);

  const bool saved = TznDocSaver::SaveDocumentFile(doc.get(), fileName);
  // Runs whether or not the save succeeded, so the result is kept and checked afterwards.
  doc->Shutdown();
  if (!saved) {
    std::fprintf(stderr, "gen_sample_document: could not write \"%s\"\n", fileName.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zn

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_sample_document OUTPUT.zDoc\n");
    return 2;
  }
  // Must precede the QGuiApplication, which picks its platform plugin when constructed. Offscreen
  // lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return zn::Generate(argv[1]);
}
