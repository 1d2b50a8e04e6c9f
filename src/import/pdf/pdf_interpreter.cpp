#include "import/pdf/pdf_interpreter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_page_attributes.h"
#include "import/pdf/pdf_shading.h"
#include "import/pdf/pdf_tokenizer.h"

namespace zn {

// The operator table, sorted by character code for a binary search.
struct TPdfOperators {
  using I = TPDF_Cmd_Interpreter;
  using TEntry = std::pair<std::string_view, I::THandler>;

  static const std::vector<TEntry>& Table() {
    static const std::vector<TEntry> table = [] {
      std::vector<TEntry> t = {
          {"m", &I::OpMoveTo},        {"l", &I::OpLineTo},          {"c", &I::OpCurveTo},
          {"v", &I::OpCurveV},        {"y", &I::OpCurveY},          {"re", &I::OpRect},
          {"h", &I::OpClosePath},     {"f", &I::OpFill},            {"F", &I::OpFill},
          {"f*", &I::OpFillEO},       {"S", &I::OpStroke},          {"s", &I::OpCloseStroke},
          {"B", &I::OpFillStroke},    {"B*", &I::OpFillStrokeEO},   {"b", &I::OpCloseFillStroke},
          {"b*", &I::OpCloseFillStrokeEO}, {"n", &I::OpEndPath},    {"W", &I::OpClip},
          {"W*", &I::OpClipEO},       {"q", &I::OpSave},            {"Q", &I::OpRestore},
          {"cm", &I::OpConcat},       {"w", &I::OpLineWidth},       {"g", &I::OpGray},
          {"rg", &I::OpRGB},          {"k", &I::OpCMYK},            {"G", &I::OpStrokeGray},
          {"RG", &I::OpStrokeRGB},    {"K", &I::OpStrokeCMYK},      {"BT", &I::OpBeginText},
          {"ET", &I::OpEndText},      {"Tf", &I::OpFont},           {"Tc", &I::OpCharSpacing},
          {"Tw", &I::OpWordSpacing},  {"Tz", &I::OpHorizScaling},   {"TL", &I::OpLeading},
          {"Ts", &I::OpRise},         {"Tr", &I::OpRenderMode},     {"Td", &I::OpTextMove},
          {"TD", &I::OpTextMoveLeading}, {"T*", &I::OpNextLine},    {"Tm", &I::OpTextMatrix},
          {"Tj", &I::OpShow},         {"'", &I::OpNextLineShow},    {"\"", &I::OpSpacingShow},
          {"TJ", &I::OpShowArray},    {"Do", &I::OpXObject},        {"cs", &I::OpFillSpace},
          {"CS", &I::OpStrokeSpace},  {"sc", &I::OpFillSpaceColor}, {"scn", &I::OpFillSpaceColor},
          {"SC", &I::OpStrokeSpaceColor}, {"SCN", &I::OpStrokeSpaceColor}, {"sh", &I::OpShading},
      };
      std::sort(t.begin(), t.end(), [](const TEntry& a, const TEntry& b) { return a.first < b.first; });
      return t;
    }();
    return table;
  }

  static I::THandler Find(std::string_view name) {
    const auto& table = Table();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const TEntry& e, std::string_view n) { return e.first < n; });
    return it != table.end() && it->first == name ? it->second : nullptr;
  }
};

namespace {

constexpr double kMaxOperand = 1e20;

float ClampMatrixValue(float v) { return std::clamp(v, -1e10f, 1e10f); }

// Operands beyond single precision would turn into infinities.
float OperandValue(const TPDFNumber& number) {
  return static_cast<float>(std::clamp(number.Value, -kMaxOperand, kMaxOperand));
}

// How much the matrix widens a stroke: the square root of the area scale,
// exact for uniform scales and rotations.
float StrokeScale(const TAffineMatrix& m) {
  return static_cast<float>(std::sqrt(std::fabs(double(m.M11) * m.M22 - double(m.M12) * m.M21)));
}

void ClampMatrix(TAffineMatrix& m) {
  for (float* p : {&m.DX, &m.DY, &m.M11, &m.M12, &m.M21, &m.M22}) *p = ClampMatrixValue(*p);
}

}  // namespace

std::vector<TPDFAtomPtr> TokenizePdfContent(const std::string& content) {
  TPDF_Parser parser(content, 0);
  parser.SetSkipInlineImages(true);
  return TPDFAtomBuilder::Build(parser.Tokenize(""));
}

const TPDFAtom* TPDF_Cmd_Interpreter::Operand(int back) const {
  return index_ >= static_cast<size_t>(back) ? (*atoms_)[index_ - back].get() : nullptr;
}

bool TPDF_Cmd_Interpreter::Numbers(int n, float* values) const {
  for (int k = 0; k < n; ++k) {
    const auto* number = PdfAs<TPDFNumber>(Operand(n - k));
    if (!number) return false;
    values[k] = OperandValue(*number);
  }
  return true;
}

const TPDFString* TPDF_Cmd_Interpreter::StringOperand(int back) const {
  const TPDFAtom* atom = Operand(back);
  return atom && atom->GetKind() == kPdfString ? static_cast<const TPDFString*>(atom) : nullptr;
}

void TPDF_Cmd_Interpreter::Run(const std::vector<TPDFAtomPtr>& atoms, TPmfList& output) {
  atoms_ = &atoms;
  output_ = &output;
  for (index_ = 0; index_ < atoms.size(); ++index_) {
    const TPDFAtom* atom = atoms[index_].get();
    if (atom->GetKind() != kPdfLiteral) continue;
    const THandler handler = TPdfOperators::Find(static_cast<const TPDFLiteral*>(atom)->Bytes);
    if (!handler) continue;
    try {
      (this->*handler)();
    } catch (const std::exception&) {
      // One broken operator (a damaged image, say) costs only itself.
    }
  }
  block_.reset();
  atoms_ = nullptr;
  output_ = nullptr;
}

// ---- Paths -------------------------------------------------------------------

void TPDF_Cmd_Interpreter::OpMoveTo() {
  float v[2];
  if (Numbers(2, v)) state_.Paths.MoveTo({v[0], v[1]});
}

void TPDF_Cmd_Interpreter::OpLineTo() {
  float v[2];
  if (Numbers(2, v)) state_.Paths.LineTo({v[0], v[1]});
}

void TPDF_Cmd_Interpreter::OpCurveTo() {
  float v[6];
  if (Numbers(6, v)) state_.Paths.CubicTo({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]});
}

void TPDF_Cmd_Interpreter::OpCurveV() {
  float v[4];
  if (Numbers(4, v)) state_.Paths.CubicTo(state_.Paths.CurrentPoint(), {v[0], v[1]}, {v[2], v[3]});
}

void TPDF_Cmd_Interpreter::OpCurveY() {
  float v[4];
  if (Numbers(4, v)) state_.Paths.CubicTo({v[0], v[1]}, {v[2], v[3]}, {v[2], v[3]});
}

void TPDF_Cmd_Interpreter::OpRect() {
  float v[4];
  if (Numbers(4, v)) state_.Paths.Rectangle(v[0], v[1], v[2], v[3]);
}

void TPDF_Cmd_Interpreter::OpClosePath() { state_.Paths.CloseFigure(); }

void TPDF_Cmd_Interpreter::Paint(bool fill, bool stroke, bool closeAll, bool closeCurrent, bool winding) {
  std::optional<TVectorPath> path = state_.Paths.Take();
  if (!path) return;
  if (closeCurrent) path->CloseFigure();
  auto shape = std::make_unique<TPmfShapeObj>();
  shape->Path = closeAll ? CloseAllFigures(*path) : std::move(*path);
  shape->Path.SetFillMode(winding ? TPathFillMode::Winding : TPathFillMode::Alternate);
  if (fill) {
    shape->FillIndex = resList_.ColorIndex(Rec().FillColor);
    if (Rec().FillGradient) shape->GradientIndex = resList_.GradientIndex(Rec().FillGradient);
  }
  // The width is in user space: the page sees it through the matrix.
  if (stroke) shape->StrokeIndex = resList_.AddStroke(Rec().LineWidth * StrokeScale(Rec().CTM), Rec().StrokeColor);
  shape->Matrix = Rec().CTM;
  shape->SaveDepth = state_.Graphics.Depth();
  output_->push_back(std::move(shape));
}

void TPDF_Cmd_Interpreter::Clip(bool winding) {
  std::optional<TVectorPath> path = state_.Paths.Take();
  if (!path) return;
  auto clip = std::make_unique<TPmfClippingPath>();
  clip->Path = CloseAllFigures(*path);
  clip->Path.SetFillMode(winding ? TPathFillMode::Winding : TPathFillMode::Alternate);
  clip->Matrix = Rec().CTM;
  clip->SaveDepth = state_.Graphics.Depth();
  Rec().Clip = std::make_shared<const TVectorPath>(clip->Path.Transformed(clip->Matrix));
  output_->push_back(std::move(clip));
}

// ---- State and colours -----------------------------------------------------------

void TPDF_Cmd_Interpreter::OpConcat() {
  float v[6];
  if (!Numbers(6, v)) return;
  TAffineMatrix m = AffineConcat(PdfMatrix(v[0], v[1], v[2], v[3], v[4], v[5]), Rec().CTM);
  ClampMatrix(m);
  Rec().CTM = m;
}

void TPDF_Cmd_Interpreter::OpLineWidth() {
  float v[1];
  if (Numbers(1, v)) Rec().LineWidth = v[0];
}

void TPDF_Cmd_Interpreter::OpGray() {
  float v[1];
  if (Numbers(1, v)) SetFill(GrayToColor(v[0]));
}
void TPDF_Cmd_Interpreter::OpRGB() {
  float v[3];
  if (Numbers(3, v)) SetFill(RGBToColor(v[0], v[1], v[2]));
}
void TPDF_Cmd_Interpreter::OpCMYK() {
  float v[4];
  if (Numbers(4, v)) SetFill(CMYKToColor(v[0], v[1], v[2], v[3]));
}
void TPDF_Cmd_Interpreter::OpStrokeGray() {
  float v[1];
  if (Numbers(1, v)) SetStroke(GrayToColor(v[0]));
}
void TPDF_Cmd_Interpreter::OpStrokeRGB() {
  float v[3];
  if (Numbers(3, v)) SetStroke(RGBToColor(v[0], v[1], v[2]));
}
void TPDF_Cmd_Interpreter::OpStrokeCMYK() {
  float v[4];
  if (Numbers(4, v)) SetStroke(CMYKToColor(v[0], v[1], v[2], v[3]));
}

// ---- Text --------------------------------------------------------------------------

std::unique_ptr<TPmfFontStyle> TPDF_Cmd_Interpreter::MakeStyle() {
  auto style = std::make_unique<TPmfFontStyle>();
  const TPDFGraphicRecord& r = Rec();
  style->FontIndex = r.FontIndex;
  style->HorizScaling = r.HorizScaling;
  style->CharSpacing = r.CharSpacing;
  style->WordSpacing = r.WordSpacing;
  style->FontSize = r.FontSize;
  style->FillIndex = resList_.ColorIndex(r.FillColor);
  style->StrokeIndex = resList_.FindOrAddStroke(r.LineWidth, r.StrokeColor);
  style->Rise = r.Rise;
  return style;
}

void TPDF_Cmd_Interpreter::OpBeginText() {
  if (block_) return;  // "BT" inside a block
  Rec().TextMatrix = {};
  block_ = std::make_unique<TPmfTextBlock>();
  block_->Matrix = Rec().CTM;
  block_->SaveDepth = state_.Graphics.Depth();
  std::unique_ptr<TPmfFontStyle> style = MakeStyle();
  block_->CurrentStyle = style.get();
  block_->Items.push_back(std::move(style));
}

void TPDF_Cmd_Interpreter::OpEndText() {
  if (!block_) return;
  block_->RenderMode = Rec().RenderMode;
  output_->push_back(std::move(block_));
}

void TPDF_Cmd_Interpreter::OpFont() {
  float size[1];
  const auto* name = PdfAs<TPDFName>(Operand(2));
  if (!name || !Numbers(1, size)) return;
  Rec().FontIndex = fonts_.IndexOf(name->Text, fontRange_);
  Rec().FontSize = size[0];
}

void TPDF_Cmd_Interpreter::OpCharSpacing() {
  float v[1];
  if (Numbers(1, v)) Rec().CharSpacing = v[0];
}
void TPDF_Cmd_Interpreter::OpWordSpacing() {
  float v[1];
  if (Numbers(1, v)) Rec().WordSpacing = v[0];
}
void TPDF_Cmd_Interpreter::OpHorizScaling() {
  float v[1];
  if (Numbers(1, v)) Rec().HorizScaling = v[0];
}
void TPDF_Cmd_Interpreter::OpLeading() {
  float v[1];
  if (Numbers(1, v)) Rec().Leading = v[0];
}
void TPDF_Cmd_Interpreter::OpRise() {
  float v[1];
  if (Numbers(1, v)) Rec().Rise = v[0];
}
void TPDF_Cmd_Interpreter::OpRenderMode() {
  int32_t mode = 0;
  const TPDFAtom* atom = Operand(1);
  if (atom && atom->GetKind() == kPdfNumber && atom->AsInteger(mode)) Rec().RenderMode = mode;
}

void TPDF_Cmd_Interpreter::TranslateText(float tx, float ty) {
  TAffineMatrix& tm = Rec().TextMatrix;
  tm.DX = static_cast<float>(tm.DX + double(tx) * tm.M11 + double(ty) * tm.M21);
  tm.DY = static_cast<float>(tm.DY + double(tx) * tm.M12 + double(ty) * tm.M22);
}

void TPDF_Cmd_Interpreter::OpTextMove() {
  float v[2];
  if (Numbers(2, v)) TranslateText(v[0], v[1]);
}

void TPDF_Cmd_Interpreter::OpTextMoveLeading() {
  float v[2];
  if (!Numbers(2, v)) return;
  TranslateText(v[0], v[1]);
  Rec().Leading = -v[1];
}

void TPDF_Cmd_Interpreter::OpTextMatrix() {
  float v[6];
  if (!Numbers(6, v)) return;
  Rec().TextMatrix = PdfMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
  if (!block_) return;
  auto item = std::make_unique<TPmfTextMatrix>();
  item->Matrix = Rec().TextMatrix;
  item->SaveDepth = state_.Graphics.Depth();
  block_->Items.push_back(std::move(item));
}

void TPDF_Cmd_Interpreter::Show(const TPDFString& text, float adjustment) {
  if (!block_) return;  // text outside "BT" ... "ET" is dropped
  std::unique_ptr<TPmfFontStyle> style = MakeStyle();
  if (!block_->CurrentStyle || !style->SameAs(*block_->CurrentStyle)) {
    block_->CurrentStyle = style.get();
    block_->Items.push_back(std::move(style));
  }
  auto item = std::make_unique<TPmfTextString>();
  item->Adjustment = adjustment;
  item->Bytes = text.Bytes;
  item->X = Rec().TextMatrix.DX;
  item->Y = Rec().TextMatrix.DY;
  item->Hex = text.Hex;
  block_->Items.push_back(std::move(item));
}

void TPDF_Cmd_Interpreter::OpShow() {
  if (const TPDFString* text = StringOperand(1)) Show(*text, 0);
}

void TPDF_Cmd_Interpreter::OpNextLineShow() {
  const TPDFString* text = StringOperand(1);
  if (!text) return;
  NextLine();
  Show(*text, 0);
}

void TPDF_Cmd_Interpreter::OpSpacingShow() {
  const TPDFString* text = StringOperand(1);
  const auto* word = PdfAs<TPDFNumber>(Operand(3));
  const auto* chars = PdfAs<TPDFNumber>(Operand(2));
  if (!text || !word || !chars) return;
  Rec().WordSpacing = OperandValue(*word);
  Rec().CharSpacing = OperandValue(*chars);
  NextLine();
  Show(*text, 0);
}

void TPDF_Cmd_Interpreter::OpShowArray() {
  const auto* items = PdfAs<TPDFArray>(Operand(1));
  if (!items) return;
  for (int32_t i = 0; i < items->Count(); ++i) {
    const TPDFAtom* element = items->Get(i);
    if (element->GetKind() != kPdfString) continue;
    float adjustment = 0;
    if (const auto* before = PdfAs<TPDFNumber>(items->Get(i - 1))) {
      adjustment = OperandValue(*before);
      // 0 still marks the string as continuing where the previous ended.
      if (adjustment == 0) adjustment = 0.0001f;
    }
    Show(*static_cast<const TPDFString*>(element), adjustment);
  }
}

void TPDF_Cmd_Interpreter::SelectSpace(bool fill) {
  const auto* name = PdfAs<TPDFName>(Operand(1));
  if (!name) return;
  TPdfColorSpaceKind& kind = fill ? Rec().FillSpace : Rec().StrokeSpace;
  if (const TPDFSpotColor* spot = spots_ ? spots_->Get(spots_->IndexOf(name->Text)) : nullptr) {
    kind = TPdfColorSpaceKind::Spot;
    if (fill) SetFill(spot->Color);
    else SetStroke(spot->Color);
    return;
  }
  std::string family = name->Text;
  TPDFAtomPtr owned, ownedEntry;
  if (const TPDFAtom* space = NamedResource("ColorSpace", name->Text, owned, ownedEntry)) {
    if (const auto* n = PdfAs<TPDFName>(space)) family = n->Text;
    if (const auto* array = PdfAs<TPDFArray>(space); array && array->Count() > 0) array->GetStringAt(0, family);
  }
  static const std::string kDevice[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray", "CalRGB", "ICCBased"};
  if (family == "Pattern")
    kind = TPdfColorSpaceKind::Pattern;
  else if (std::find(std::begin(kDevice), std::end(kDevice), family) != std::end(kDevice))
    kind = TPdfColorSpaceKind::Device;
  else
    kind = TPdfColorSpaceKind::Other;
}

const TPDFAtom* TPDF_Cmd_Interpreter::NamedResource(const char* category, const std::string& name, TPDFAtomPtr& owned,
                                                    TPDFAtomPtr& ownedEntry) const {
  if (!resources_) return nullptr;
  const TPDFDic* dictionary = file_.GetLinkedDictionary(*resources_, category, owned);
  return dictionary ? file_.GetLinkedObject(*dictionary, name, ownedEntry) : nullptr;
}

void TPDF_Cmd_Interpreter::SetSpaceColor(bool fill) {
  std::optional<uint32_t> color;
  if (const auto* name = PdfAs<TPDFName>(Operand(1))) {
    TPDFAtomPtr owned, ownedEntry;
    if (const TPDFAtom* pattern = NamedResource("Pattern", name->Text, owned, ownedEntry)) {
      color = PdfPatternMiddleColor(file_, *pattern);
      if (color && fill) {
        // The flat colour stays for what cannot take a gradient (text).
        SetFill(*color);
        if (std::optional<TPdfGradient> gradient = PdfPatternGradient(file_, *pattern, patternBase_))
          Rec().FillGradient = std::make_shared<const TPdfGradient>(std::move(*gradient));
        return;
      }
    }
  } else if ((fill ? Rec().FillSpace : Rec().StrokeSpace) == TPdfColorSpaceKind::Device) {
    int count = 0;
    while (count < 5 && PdfAs<TPDFNumber>(Operand(count + 1))) ++count;
    float v[4];
    if (count == 1 && Numbers(1, v)) color = GrayToColor(v[0]);
    if (count == 3 && Numbers(3, v)) color = RGBToColor(v[0], v[1], v[2]);
    if (count == 4 && Numbers(4, v)) color = CMYKToColor(v[0], v[1], v[2], v[3]);
  }
  if (!color) return;
  if (fill) SetFill(*color);
  else SetStroke(*color);
}

void TPDF_Cmd_Interpreter::OpShading() {
  const auto* name = PdfAs<TPDFName>(Operand(1));
  if (!name || !Rec().Clip) return;  // a shading over the whole page is no shape to cut
  TPDFAtomPtr owned, ownedEntry;
  const TPDFAtom* shading = NamedResource("Shading", name->Text, owned, ownedEntry);
  const std::optional<uint32_t> color = shading ? PdfShadingMiddleColor(file_, *shading) : std::nullopt;
  if (!color) return;
  auto shape = std::make_unique<TPmfShapeObj>();
  shape->Path = *Rec().Clip;
  shape->FillIndex = resList_.ColorIndex(*color);
  if (std::optional<TPdfGradient> gradient = PdfShadingGradient(file_, *shading, Rec().CTM))
    shape->GradientIndex = resList_.GradientIndex(std::make_shared<const TPdfGradient>(std::move(*gradient)));
  shape->SaveDepth = state_.Graphics.Depth();
  output_->push_back(std::move(shape));
}

// ---- Images ------------------------------------------------------------------------

void TPDF_Cmd_Interpreter::OpXObject() {
  const auto* name = PdfAs<TPDFName>(Operand(1));
  if (!name || !resources_) return;
  TPDFAtomPtr owned;
  const TPDFDic* xobjects = file_.GetLinkedDictionary(*resources_, "XObject", owned);
  int32_t objNum = 0;
  if (!xobjects || !xobjects->GetLinkNum(name->Text, objNum)) return;
  auto [cached, added] = images_.try_emplace(objNum);
  if (added) {
    const std::unique_ptr<TPDFStream> stream = file_.GetStream(objNum);
    std::string subtype;
    if (stream && stream->Dic && stream->Dic->GetText("Subtype", subtype) && subtype == "Form") {
      images_.erase(cached);  // forms run again at every use
      DrawForm(objNum, *stream);
      return;
    }
    cached->second = TPDFImageExtractor::ExtractImage(file_, objNum);
  }
  if (!cached->second) return;  // unreadable images draw nothing
  auto item = std::make_unique<TPmfImageObj>();
  item->Image = cached->second;
  item->Matrix = Rec().CTM;
  item->SaveDepth = state_.Graphics.Depth();
  output_->push_back(std::move(item));
}

void TPDF_Cmd_Interpreter::DrawForm(int32_t objNum, const TPDFStream& form) {
  // A form that draws itself, directly or through others, stops here.
  if (formChain_.size() >= kMaxPdfFormDepth || std::find(formChain_.begin(), formChain_.end(), objNum) != formChain_.end())
    return;
  const std::optional<std::string> content = file_.GetStreamData(form, true);
  if (!content) return;
  const std::vector<TPDFAtomPtr> atoms = TokenizePdfContent(*content);
  TPDFAtomPtr ownedResources;
  const TPDFAtom* own = file_.GetLinkedObject(*form.Dic, "Resources", ownedResources);

  const TPDFGraphicRecord outer = Rec();
  const int32_t outerDepth = state_.Graphics.Depth();
  state_.Graphics.Save();
  TAffineMatrix m = AffineConcat(PdfMatrixEntry(*form.Dic), Rec().CTM);
  ClampMatrix(m);
  Rec().CTM = m;
  TPDF_Cmd_Interpreter inner(file_, own ? own : resources_, state_, fonts_, resList_);
  inner.spots_ = spots_;
  inner.patternBase_ = m;
  inner.fontRange_ = own ? fonts_.AppendFonts(file_, own) : fontRange_;
  inner.formChain_ = formChain_;
  inner.formChain_.push_back(objNum);
  inner.restoreFloor_ = state_.Graphics.Depth();
  inner.Run(atoms, *output_);
  // Saves the form left open end with it.
  while (state_.Graphics.Depth() > outerDepth) state_.Graphics.Restore();
  Rec() = outer;
}

// ---- Page ----------------------------------------------------------------------------

TPmfList TPDF_Page_Convertor::ConvertPage(int32_t pageObjNum) {
  TPmfList output;
  state_.Reset();
  fonts_.Clear();
  const std::unique_ptr<TPDFDic> page = file_.GetDictionary(pageObjNum);
  if (!page) return output;
  std::vector<TPDFAtomPtr> owned;
  const TPDFAtom* resources = FindInheritedAttribute(file_, *page, "Resources", owned);
  fonts_.LoadPageFonts(file_, resources);
  spots_ = {};
  TPDFColorExtractor(file_).ExtractPageSpots(resources, spots_);

  const std::optional<std::string> content = file_.GetPageContents(*page);
  if (!content) return output;
  const std::vector<TPDFAtomPtr> atoms = TokenizePdfContent(*content);
  if (atoms.empty()) return output;

  if (const std::optional<TRect2D> frame = PdfPageFrame(file_, *page)) {
    auto pageObj = std::make_unique<TPmfPageObj>();
    pageObj->X1 = frame->Left;
    pageObj->Y1 = frame->Top;
    pageObj->X2 = frame->Right;
    pageObj->Y2 = frame->Bottom;
    pageObj->Rotate = PdfPageRotation(file_, *page);
    output.push_back(std::move(pageObj));
  }
  TPDF_Cmd_Interpreter interpreter(file_, resources, state_, fonts_, resList_);
  interpreter.SetSpots(&spots_);
  interpreter.Run(atoms, output);
  return output;
}

}  // namespace zn
