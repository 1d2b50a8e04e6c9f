#pragma once
// TPDF_Cmd_Interpreter runs the atoms of a page content stream through a
// fixed operator table and outputs page metafile objects: paths are taken
// at their painting operator, clipping paths at "W"/"W*", images at "Do",
// text blocks at "ET"; form XObjects run their own content in place.
// Operands are read at fixed places before their operator; a missing
// operand or one of the wrong kind makes the operator do nothing, and an
// error inside one operator only cancels that operator. Unknown operators,
// inline images, dashes and joins change nothing.
#include <climits>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "import/pdf/pdf_font_table.h"
#include "import/pdf/pdf_graphic_state.h"
#include "import/pdf/pdf_metafile.h"
#include "import/pdf/pdf_spot_colors.h"

namespace zn {

// Forms drawn inside forms deeper than this draw nothing.
inline constexpr size_t kMaxPdfFormDepth = 16;

// The atoms of a content stream (inline image data skipped).
std::vector<TPDFAtomPtr> TokenizePdfContent(const std::string& content);

class TPDF_Cmd_Interpreter {
 public:
  // Fonts grows by the fonts of forms with resources of their own.
  TPDF_Cmd_Interpreter(const TPDF_File& file, const TPDFAtom* resources, TPDFGraphicState& state,
                       TPDFFontTable& fonts, TPmfReslist& resList)
      : file_(file), resources_(resources), state_(state), fonts_(fonts), fontRange_{0, fonts.Count()},
        resList_(resList) {}

  // The page's spot colours, which "cs"/"CS" select by name (none when
  // null); the table must outlive the run.
  void SetSpots(const TPDFSpotColorTable* spots) { spots_ = spots; }
  // Executes every atom in turn, appending to Output. A text block still
  // open at the end is dropped.
  void Run(const std::vector<TPDFAtomPtr>& atoms, TPmfList& output);

  using THandler = void (TPDF_Cmd_Interpreter::*)();

 private:
  friend struct TPdfOperators;
  TPDFGraphicRecord& Rec() { return state_.Graphics.Current; }
  const TPDFAtom* Operand(int back) const;
  // N numbers before the operator, in written order.
  bool Numbers(int n, float* values) const;
  const TPDFString* StringOperand(int back) const;

  void Paint(bool fill, bool stroke, bool closeAll, bool closeCurrent, bool winding);
  void Clip(bool winding);
  void SetFill(uint32_t color) {
    Rec().FillColor = color;
    Rec().FillGradient = nullptr;
  }
  void SetStroke(uint32_t color) { Rec().StrokeColor = color; }
  std::unique_ptr<TPmfFontStyle> MakeStyle();
  void Show(const TPDFString& text, float adjustment);
  void TranslateText(float tx, float ty);
  void NextLine() { TranslateText(0, -Rec().Leading); }

  void OpMoveTo();
  void OpLineTo();
  void OpCurveTo();
  void OpCurveV();
  void OpCurveY();
  void OpRect();
  void OpClosePath();
  void OpFill() { Paint(true, false, true, false, true); }
  void OpFillEO() { Paint(true, false, true, false, false); }
  void OpStroke() { Paint(false, true, false, false, true); }
  void OpCloseStroke() { Paint(false, true, false, true, true); }
  void OpFillStroke() { Paint(true, true, false, false, true); }
  void OpFillStrokeEO() { Paint(true, true, false, false, false); }
  void OpCloseFillStroke() { Paint(true, true, false, true, true); }
  void OpCloseFillStrokeEO() { Paint(true, true, false, true, false); }
  void OpEndPath() { state_.Paths.Drop(); }
  void OpClip() { Clip(true); }
  void OpClipEO() { Clip(false); }
  void OpSave() { state_.Graphics.Save(); }
  void OpRestore() {
    if (state_.Graphics.Depth() > restoreFloor_) state_.Graphics.Restore();
  }
  void OpConcat();
  void OpLineWidth();
  void OpGray();
  void OpRGB();
  void OpCMYK();
  void OpStrokeGray();
  void OpStrokeRGB();
  void OpStrokeCMYK();
  // "cs"/"CS": a spot colour space paints in its display colour; any other
  // space keeps the colour, and sets what "sc"/"scn" read.
  void SelectSpace(bool fill);
  void OpFillSpace() { SelectSpace(true); }
  void OpStrokeSpace() { SelectSpace(false); }
  // "sc"/"scn"/"SC"/"SCN": grey, RGB or CMYK by the count of numbers, or a
  // shading pattern's gradient (its middle colour for strokes and text);
  // nothing in spot and other spaces.
  void SetSpaceColor(bool fill);
  void OpFillSpaceColor() { SetSpaceColor(true); }
  void OpStrokeSpaceColor() { SetSpaceColor(false); }
  // "sh": the shading fills the current clipping path as a gradient, or in
  // its middle colour.
  void OpShading();
  // The resource Name of the Category dictionary ("Pattern", "Shading" ...).
  const TPDFAtom* NamedResource(const char* category, const std::string& name, TPDFAtomPtr& owned,
                                TPDFAtomPtr& ownedEntry) const;
  void OpBeginText();
  void OpEndText();
  void OpFont();
  void OpCharSpacing();
  void OpWordSpacing();
  void OpHorizScaling();
  void OpLeading();
  void OpRise();
  void OpRenderMode();
  void OpTextMove();
  void OpTextMoveLeading();
  void OpNextLine() { NextLine(); }
  void OpTextMatrix();
  void OpShow();
  void OpNextLineShow();
  void OpSpacingShow();
  void OpShowArray();
  void OpXObject();
  // Runs the form's content under its matrix and resources (the caller's
  // when it has none), as if between "q" and "Q".
  void DrawForm(int32_t objNum, const TPDFStream& form);

  const TPDF_File& file_;
  const TPDFAtom* resources_;
  TPDFGraphicState& state_;
  TPDFFontTable& fonts_;
  TPDFFontRange fontRange_;  // the fonts "Tf" may name here
  TPmfReslist& resList_;
  // The forms being drawn, outermost first; "Q" never restores below
  // RestoreFloor, the depth at which the innermost form started.
  std::vector<int32_t> formChain_;
  int32_t restoreFloor_ = INT32_MIN;
  // Where shading patterns are placed: the page's space, or the form's.
  TAffineMatrix patternBase_;
  const TPDFSpotColorTable* spots_ = nullptr;
  const std::vector<TPDFAtomPtr>* atoms_ = nullptr;
  size_t index_ = 0;
  TPmfList* output_ = nullptr;
  std::unique_ptr<TPmfTextBlock> block_;
  // Images by object number (null: not an image), so that a picture shown
  // many times is decoded once.
  std::map<int32_t, std::shared_ptr<const TPDFImageRaw>> images_;
};

// One page of a file as page metafile objects.
class TPDF_Page_Convertor {
 public:
  explicit TPDF_Page_Convertor(const TPDF_File& file) : file_(file) {}

  // The media box (when "MediaBox" holds four numbers) followed by the
  // painted objects; empty when the page or its content cannot be read.
  // Syntax errors of the content throw EPdfError.
  TPmfList ConvertPage(int32_t pageObjNum);
  TPmfReslist ReleaseResList() { return std::move(resList_); }
  const TPDFFontTable& Fonts() const { return fonts_; }

 private:
  const TPDF_File& file_;
  TPDFGraphicState state_;
  TPmfReslist resList_;
  TPDFFontTable fonts_;
  TPDFSpotColorTable spots_;
};

}  // namespace zn
