// The text object's properties: the values it publishes to panels and tool
// bars (its characters' look in page units, its paragraphs, its text
// parameters by text kind, the active tab stop), which ids it takes, and
// how one item changes it. Changes go to the preview copies while a preview
// runs (the property commands of the program open one for every change, so
// that each becomes one undo step) and to the committed state otherwise;
// the change flags tell the preview which record to make.
#include <algorithm>
#include <bit>
#include <cmath>

#include "document/fill_ref_use.h"
#include "document/shapes/capability_props.h"
#include "document/parametric/placement_props.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "geometry/fill/fill_kinds.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_prop_ids.h"
#include "text/text_state.h"

namespace zn {
namespace {

// Ids every text takes, whatever its kind.
constexpr int32_t kAllKindIds[] = {
    kPropTextFillColour,   kPropTextFont,          kPropTextSize,        kPropTextWidth,
    kPropTextSlant,        kPropTextCase,          kPropTextAlignment,   kPropTextLineSpacing,
    kPropTextCharSpacing,  kPropTextLeftIndent,    kPropTextUnderline,   kPropTextSpacingAfter,
    kPropTextBaselineShift, kPropTextKerning,      kPropTextVertical,    kPropTextSuggestion,
    kTextInsertTextProp,   kPropTextBold,          kPropTextItalic,      kPropTextBoldItalic,
    kPropTextWordSpacing,  kPropTextSizeStep,      kPropTextSuperscript, kPropTextSubscript,
    kPropTextChangeCase,   kPropTextBullets,       kPropTextTabCommand,  kPropTextIndentStep,
    kPropTextWordSpacingStep, kPropTextOpacity,    kPropTextLinePreset,  kPropTextFillFlag5,
    kPropTextLineMode};
// The ids in this list and the next two belong to one text kind each. TakesPropId refuses them for
// other kinds, so an id added here must not also be put in kAllKindIds, which is tested first and
// accepts it for all kinds.
constexpr int32_t kArcIds[] = {kPropTextArcRadius, kPropTextArcStart, kPropTextArcMode};
constexpr int32_t kFrameIds[] = {kPropTabKind,         kPropTabPosition,     kPropTabLeader,
                                 kPropTextBreakMode,   kPropTextLetterShare, kPropTextStretch,
                                 kPropTextBreakWords,  kPropTextFrameWidth,  kPropTextFrameHeight,
                                 kPropTextWrapAround,  kPropTextFrameReserved, kPropTextBulletIndent,
                                 kPropTextBullet,      kPropTextColumns,     kPropTextColumnGap};
constexpr int32_t kPathIds[] = {kPropTextPathDistance, kPropTextPathStart};

// The array is taken by reference so that its length N is deduced and std::end works; a plain
// pointer parameter would lose the length.
template <size_t N>
bool Listed(const int32_t (&ids)[N], int32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Style values share one integer array, and the float ones are kept as their bit patterns. They
// must be read back with bit_cast, since an ordinary conversion would turn the pattern into a
// large meaningless number.
float FloatOf(const TTextStyleValues& v, int32_t index) { return std::bit_cast<float>(v[index]); }

// The text mode's command ids that publish -1 while a text is in edit.
constexpr int32_t kNoCommand = -1;

}  // namespace

// Gives the horizontal and vertical scale of a placement, which turn character sizes into page
// sizes and back. A vertical scale near zero is replaced by kMinTextScale because callers divide
// by sy. The horizontal one is left alone, so sx / sy can still be zero and a division by it needs
// SafeDivide.
void TextPlacementScales(const TAffineMatrix& m, float& sx, float& sy) {
  TAffineParams params;
  AffineDecompose(m, params);
  sx = static_cast<float>(params.ScaleX);
  sy = static_cast<float>(params.ScaleY);
  if (AlmostZero(sy)) sy = kMinTextScale;
}

// ---- Published values ------------------------------------------------------

void TznTextBox::GetPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  // Bit 0 of flags is handed to the list as "touch existing items only". The publishing helpers
  // below decode it in the same way.
  const bool onlyExisting = (flags & 1) != 0;
  // Characters and text data are read from the committed stream and state, not from the preview
  // copies, so their values change here once CommitPreview has replaced them.
  if (TextStream) PublishCharProps(list, flags);
  PublishTextDataProps(*TextData, list, flags);
  PublishTabProps(list, flags);
  for (const int32_t cap : {kPropCapA, kPropCapF, kPropCapC}) list.SetBool(cap, true, onlyExisting);
  list.SetInt(kPropTextChangeCase, 0, onlyExisting);
  // This capability is withheld from a warp child and from a text bound to its path. A text of the
  // path kind without a PathSource still gets it.
  if (!HasStatus(sfWarpChild, false) && !(GetKind(false) == tkPath && PathSource)) list.SetBool(kPropCapB, true, onlyExisting);
  list.SetBool(kPropIsTextObject, true, onlyExisting);
  list.SetInt(kPropTextObjKind, GetObjKind(), onlyExisting);
  const int32_t kind = GetKind(false);
  // The kind is added to the base id, so the ids of these flags must follow the numbering of the
  // kinds. The range test keeps an unexpected kind from setting some unrelated id.
  if (kind >= tkArtistic && kind <= tkFrame) list.SetBool(kPropIsArtisticText + kind, true, onlyExisting);
}

void TznTextBox::PublishCharProps(TDataList& list, uint8_t flags) {
  const bool onlyExisting = (flags & 1) != 0;
  TZNTextStream& stream = *TextStream;
  list.SetInt(kPropTextSelectionCount, stream.SelectionCount(), onlyExisting);
  // The caret position counts only in text mode with nothing selected; otherwise -1 picks the
  // summary branch. With a caret, the list shows the look of that one place instead of the look of
  // the whole text.
  const int32_t at =
      stream.SelectionCount() > 0 || EditModeID() != kTextEditTextMode ? -1 : stream.GetCaretIndex();
  if (at < 0) {
    // The summary of the selection (all characters without one): values
    // that differ between characters are published twice and so marked
    // mixed.
    stream.RefreshSelectionValues();
    const TSelectionValues& summary = stream.SelectionValues();
    PublishStyleProps(summary.Style, list, flags);
    list.SetFloat(kPropTextLeftIndent, summary.FirstIndent, onlyExisting);
    TFillStyle::PublishValues(summary.Fill, list, onlyExisting);
    // The second round passes 1 as flags, so it can only meet items that the first round put in
    // the list and never adds new ones. The order of the rounds therefore matters: Style first,
    // OtherStyle second.
    PublishStyleProps(summary.OtherStyle, list, 1);
    list.SetFloat(kPropTextLeftIndent, summary.OtherIndent, true);
    TFillStyle::PublishValues(summary.OtherFill, list, true);
    return;
  }
  TFillStyle* fill = nullptr;
  TTextStyle* style = nullptr;
  if (!stream.FindStyleAt(at, false, fill, style) || !style || !fill) return;
  PublishStyleProps(style->Values(), list, flags);
  TFillStyle::PublishValues(fill->GetValues(), list, onlyExisting);
  // The indent is read from the style of the character at the paragraph's start, not from the one
  // at the caret, because it belongs to the paragraph. A missing character or style gives 0.
  const TTextChar* mark = stream.GetChar(stream.ParagraphStart(at));
  const float indent = mark && mark->TextStyle() ? mark->TextStyle()->GetFloatVar(kStyleLeftIndent) : 0.0f;
  list.SetFloat(kPropTextLeftIndent, indent, onlyExisting);
}

// Turns stored style values into what panels show. ApplyCharProp does the reverse for the same
// ids, so a change to a formula here needs its counterpart there, or a value read and written back
// would drift.
void TznTextBox::PublishStyleProps(const TTextStyleValues& v, TDataList& list, uint8_t flags) const {
  const bool onlyExisting = (flags & 1) != 0;
  float sx, sy;
  TextPlacementScales(GetPlacement(), sx, sy);
  const bool bold = v[kStyleBold] != 0;
  const bool italic = v[kStyleItalic] != 0;
  list.SetInt(kPropTextFont, v[kStyleFontEntry], onlyExisting);
  // The stored size is in the text's own units. A size of 12 under a vertical scale of 2 is shown
  // as 24, and setting 24 divides by 2 and stores 12 again.
  list.SetFloat(kPropTextSize, sy * FloatOf(v, kStyleSize), onlyExisting);
  // The width is stored as its difference from 1, so 0 means normal width. A stored 0.5 with sx =
  // 3 and sy = 2 is shown as 1.5 * 1.5 = 2.25.
  list.SetFloat(kPropTextWidth, (FloatOf(v, kStyleWidthScale) + 1) * (sx / sy), onlyExisting);
  list.SetFloat(kPropTextSlant, FloatOf(v, kStyleSlant), onlyExisting);
  list.SetInt(kPropTextCase, v[kStyleCaseMode], onlyExisting);
  list.SetInt(kPropTextUnderline, v[kStyleUnderline], onlyExisting);
  // One value packs both paragraph settings: the low three bits hold the alignment and the bit
  // worth 8 the bullet. A value of 10 is alignment 2 with a bullet.
  list.SetInt(kPropTextAlignment, v[kStyleParagraph] & 7, onlyExisting);
  // Only a frame's paragraphs take the bullet bit.
  if (GetKind(false) == tkFrame) list.SetBool(kPropTextBullet, (v[kStyleParagraph] & 8) != 0, onlyExisting);
  list.SetFloat(kPropTextSpacingAfter, FloatOf(v, kStyleSpacing), onlyExisting);
  list.SetFloat(kPropTextBaselineShift, FloatOf(v, kStyleBaselineShift), onlyExisting);
  list.SetBool(kPropTextBold, bold, onlyExisting);
  list.SetBool(kPropTextItalic, italic, onlyExisting);
  // Bold counts 1 and italic 2, so 3 means both. ApplyCharProp takes the number apart by the same
  // bits.
  list.SetInt(kPropTextBoldItalic, int32_t(bold) + 2 * int32_t(italic), onlyExisting);
  // A step is a command with no state of its own, so it is published as 0; ApplyCharProp ignores a
  // step of 0, which makes writing the published value back harmless.
  list.SetInt(kPropTextSizeStep, 0, onlyExisting);
  const int32_t kind = GetKind(false);
  if (kind == tkArtistic || kind == tkFrame) list.SetInt(kPropTextSizeStepKinds, 0, onlyExisting);
  list.SetBool(kPropTextSuperscript, v[kStyleCaseMode] == kCaseSuperscript, onlyExisting);
  list.SetBool(kPropTextSubscript, v[kStyleCaseMode] == kCaseSubscript, onlyExisting);
}

void TznTextBox::PublishTextDataProps(const TTextData& data, TDataList& list, uint8_t flags) const {
  const bool onlyExisting = (flags & 1) != 0;
  const TTextParam& p = data.Params;
  list.SetInt(kPropTextSuggestion, 0, onlyExisting);
  list.SetFloat(kPropTextLineSpacing, p.GetFloat(kTextLineSpacingSlot), onlyExisting);
  list.SetFloat(kPropTextCharSpacing, p.GetFloat(kTextCharSpacingSlot), onlyExisting);
  list.SetInt(kPropTextKerning, p.GetInt(kTextKerningSlot), onlyExisting);
  list.SetBool(kPropTextVertical, p.IsVertical(), onlyExisting);
  list.SetFloat(kPropTextWordSpacing, p.GetFloat(kTextWordSpacingSlot), onlyExisting);
  list.SetInt(kPropTextWordSpacingStep, 0, onlyExisting);
  // A text bound to its path follows the path: it has no placement of its
  // own to show or take.
  if (!(p.GetKind() == tkPath && PathSource)) {
    float baseW = 1.0f, baseH = 1.0f;
    GetPlacementBase(baseW, baseH);
    PublishPlacementProps(list, p.GetFrame(), onlyExisting, baseW, baseH);
  }
  data.Generic.PublishProps(list, onlyExisting);
  data.Name.AddToDataList(list, onlyExisting ? 1 : 0);
  // Only the arc and the kinds without a case of their own reach the textMode test after the
  // switch. Path and frame return from inside it, and the frame decides on EditContext instead of
  // the edit mode.
  const bool textMode = EditModeID() == kTextEditTextMode;
  switch (p.GetKind()) {
    case tkArc:
      list.SetInt(kPropTextArcMode, p.GetInt(kTextArcModeSlot), onlyExisting);
      // Arc radius and path distance share kTextRadiusSlot, and arc start and path start share
      // kTextStartSlot. The kind decides which id the stored number is published under.
      list.SetFloat(kPropTextArcRadius, p.GetFloat(kTextRadiusSlot), onlyExisting);
      list.SetFloat(kPropTextArcStart, p.GetFloat(kTextStartSlot), onlyExisting);
      break;
    case tkPath:
      list.SetFloat(kPropTextPathStart, p.GetFloat(kTextStartSlot), onlyExisting);
      list.SetFloat(kPropTextPathDistance, p.GetFloat(kTextRadiusSlot), onlyExisting);
      return;
    case tkFrame:
      list.SetFloat(kPropTextFrameWidth, p.GetFloat(kTextFrameWidthSlot), onlyExisting);
      list.SetFloat(kPropTextFrameHeight, p.GetFloat(kTextFrameHeightSlot), onlyExisting);
      list.SetInt(kPropTextColumns, p.GetInt(kTextColumnsSlot), onlyExisting);
      list.SetFloat(kPropTextColumnGap, p.GetFloat(kTextColumnGapSlot), onlyExisting);
      list.SetFloat(kPropTextBulletIndent, p.GetFloat(kTextBulletIndentSlot), onlyExisting);
      list.SetInt(kPropTextBreakMode, p.GetInt(kTextBreakModeSlot), onlyExisting);
      list.SetBool(kPropTextBreakWords, p.BreaksWords(), onlyExisting);
      list.SetFloat(kPropTextLetterShare, p.GetFloat(kTextLetterShareSlot), onlyExisting);
      list.SetFloat(kPropTextStretch, p.GetFloat(kTextStretchFactorSlot), onlyExisting);
      list.SetBool(kPropTextWrapAround, p.WrapsInShape(), onlyExisting);
      if (EditContext) {
        list.SetInt(kPropTextBullets, kNoCommand, onlyExisting);
        list.SetInt(kPropTextTabCommand, kNoCommand, onlyExisting);
        list.SetInt(kPropTextIndentStep, 0, onlyExisting);
      }
      return;
    default:
      break;
  }
  if (textMode) {
    list.SetInt(kPropTextBullets, kNoCommand, onlyExisting);
    list.SetInt(kPropTextIndentStep, 0, onlyExisting);
  }
}

// Gives the size that placement values are measured against. Publishing and SetPropData both use
// it, so a width shown and then set refers to the same base. Without valid bounds, such as before
// any layout, each side counts as 1.
void TznTextBox::GetPlacementBase(float& width, float& height) const {
  const TRect2D r = GetPreviewLocalBounds();
  const bool extent = RectIsValid(r);
  width = extent ? r.Right - r.Left : 1.0f;
  height = extent ? r.Bottom - r.Top : 1.0f;
}

void TznTextBox::PublishTabProps(TDataList& list, uint8_t flags) const {
  // ActiveTab is an index that may be negative or lie past the end of the list, so it is checked
  // before use. Tab values appear only while the text is being edited and has such a stop.
  if (!EditContext || !TextStream || ActiveTab < 0 || ActiveTab >= int32_t(TextStream->TabStops.size())) return;
  const bool onlyExisting = (flags & 1) != 0;
  const TTabStop& tab = TextStream->TabStops[size_t(ActiveTab)];
  list.SetInt(kPropTabNumber, tab.Number, onlyExisting);
  list.SetInt(kPropTabKind, tab.Alignment, onlyExisting);
  list.SetFloat(kPropTabPosition, tab.Position, onlyExisting);
  list.SetInt(kPropTabLeader, tab.DecimalChar, onlyExisting);
}

// ---- Ids taken ---------------------------------------------------------------

bool TznTextBox::TakesPropId(int32_t id) const {
  if (IsPlacementPropId(id) || TGeoParamGeneric::HandlesProp(id) || TextData->Name.HasDataID(id)) return true;
  if (Listed(kAllKindIds, id)) return true;
  const int32_t kind = GetKind(false);
  // An id in one of the kind lists is answered here for good: a frame id on an arc text gives
  // false without a look at the fill ids. The fill test is left for ids found in none of the
  // lists.
  if (Listed(kArcIds, id)) return kind == tkArc;
  if (Listed(kFrameIds, id)) return kind == tkFrame;
  if (Listed(kPathIds, id)) return kind == tkPath;
  return TFillStyle::HandlesDataID(id);
}

// Builds the complete list and picks one item from it, so a single value costs as much as
// publishing them all. The item is cloned because the list ends with this call.
std::unique_ptr<TData> TznTextBox::GetPropData(int32_t id) {
  if (!TakesPropId(id)) return TznEditableShape::GetPropData(id);
  TDataList list;
  GetPropList(list, 0);
  if (const TData* item = list.Find(id)) return item->Clone();
  // Commands and values the text does not show now still reach it.
  return std::make_unique<TDataInt>(id, 0);
}

// ---- Changing one value -------------------------------------------------------

bool TznTextBox::SetPropData(const TData* data) {
  if (!data) return false;
  if (data->ID == kTextInsertTextProp) {
    InsertTextData(*data);
    return true;
  }
  // The preview stream is preferred when there is one, and ApplyTextDataProp chooses its
  // parameters likewise, so a running change does not touch the committed text. Without any stream
  // the character handlers are skipped and the parameters can still be set.
  TZNTextStream* stream = PreviewStream ? PreviewStream.get() : TextStream.get();
  if (stream && ApplyCharFillItem(*stream, *data)) return true;
  if (stream && ApplyCharProp(*stream, *data)) return true;
  if (ApplyTextDataProp(*data)) return true;
  if (stream && ApplyTextCommand(*stream, *data)) return true;
  TTextData& current = PreviewData ? *PreviewData : *TextData;
  if (IsPlacementPropId(data->ID)) {
    TAffineMatrix m = current.Params.GetFrame();
    float baseW = 1.0f, baseH = 1.0f;
    GetPlacementBase(baseW, baseH);
    bool changed = false;
    ApplyPlacementPropEdit(*data, m, baseW, baseH, false, changed);
    // The matrix edited above is a copy. It goes back into the state, followed by a new layout,
    // only if the edit reports a change.
    if (changed) {
      current.Params.SetFrame(m);
      ParamsEdited();
    }
    return true;
  }
  if (current.Generic.ApplyProp(*data) || current.Name.AssignFromData(data)) {
    ParamsEdited();
    return true;
  }
  return TznEditableShape::SetPropData(data);
}

bool TznTextBox::ApplyCharFillItem(TZNTextStream& stream, const TData& data) {
  const bool selected = stream.SelectionCount() > 0;
  TTextChar* first = stream.GetCharCount() > 0 ? stream.GetChar(0) : nullptr;
  // The first character's fill stands for the old one, and ApplyFillData starts from it. A text
  // without characters or fill style starts from -1.
  const int32_t oldRef = first && first->FillStyle() ? first->FillStyle()->GetFillRef() : -1;
  int32_t ref = oldRef;
  if (!TFillStyle::ApplyFillData(&data, ref)) return false;
  stream.SetFillSlot(kFillRefSlot, ref, selected);
  StylesChanged = true;
  // The first character may lie outside the selection, so its fill is read again to see whether it
  // really took the new reference. A matrix is set only if the reference is new, not compatible
  // with the old one and of a mapped kind.
  if (first && first->FillStyle() && first->FillStyle()->GetFillRef() == ref && ref != oldRef &&
      !FillRefsCompatible(static_cast<IznLinkObj*>(this), oldRef, ref) && IsMappedFill(ref)) {
    // A new gradient or texture starts from its own placement.
    TAffineMatrix m;
    // If the reference has no transform to offer, the identity matrix is used.
    if (!GetFillRefTransform(static_cast<IznLinkObj*>(this), m, ref)) m = TAffineMatrix{};
    first->FillStyle()->SetFillMatrix(m);
  }
  StylesEdited(stream, false);
  return true;
}

// Handles one item that concerns the look of characters or paragraphs and returns false for an id
// it does not know, so that SetPropData can go on. Changes cover the selection if there is one and
// otherwise the whole text.
bool TznTextBox::ApplyCharProp(TZNTextStream& stream, const TData& data) {
  const bool selected = stream.SelectionCount() > 0;
  int32_t i = 0;
  float f = 0;
  bool b = false;
  // The item is read as int, float and bool at once, and the case below uses the form it needs.
  // Where that form is missing, some cases return straight away and others skip the setter but
  // still lay the text out.
  const bool hasInt = data.GetInt(i);
  const bool hasFloat = data.GetFloat(f);
  const bool hasBool = data.GetBool(b);
  float sx, sy;
  TextPlacementScales(GetPlacement(), sx, sy);
  auto setStyle = [&](int32_t index, int32_t value) { stream.SetStyleVar(index, value, selected); };
  auto setStyleFloat = [&](int32_t index, float value) { setStyle(index, std::bit_cast<int32_t>(value)); };
  auto setFill = [&](int32_t slot, int32_t value) { stream.SetFillSlot(slot, value, selected); };
  // Fill colour and opacity clear this flag because they do not alter the size of characters,
  // which spares measuring them all again. The other cases leave it set.
  bool measure = true;
  switch (data.ID) {
    case kPropTextFillColour:
      if (!hasInt) return true;
      setFill(kFillRefSlot, i);
      measure = false;
      break;
    case kPropTextOpacity:
      if (!hasInt) return true;
      // The slot holds transparency, the opposite of the opacity given. An opacity of 200 stores
      // 55; 300 would give -45 and is held at 0.
      setFill(kTransparencySlot, std::clamp(255 - i, 0, 255));
      measure = false;
      break;
    case kPropTextLineStyle:
      if (!hasInt) return true;
      setFill(kLineStyleSlot, i);
      break;
    case kPropTextLineColour:
      if (!hasInt) return true;
      setFill(kLineColorSlot, i);
      // A negative colour switches the outline off, and zero or more switches it on.
      stream.SetOutlineOn(i >= 0, selected);
      break;
    case kPropTextLineWidth:
      if (!hasFloat) return true;
      setFill(kLineWidthSlot, std::bit_cast<int32_t>(f));
      break;
    case kPropTextLinePreset:
      if (!hasInt) return true;
      ApplyOutlinePreset(stream, i);
      break;
    case kPropTextLineMode:
      if (hasBool) stream.SetLineMode(b, selected);
      break;
    case kPropTextFillFlag5:
      if (hasBool) stream.SetFillFlag5(b, selected);
      break;
    case kPropTextPenFlag0:
      if (hasBool) stream.SetPenFlag0(b, selected);
      break;
    case kPropTextPenFlag1:
      if (hasBool) stream.SetPenFlag1(b, selected);
      break;
    case kPropTextFont:
      if (hasInt) setStyle(kStyleFontEntry, i);
      break;
    case kPropTextSize:
      // Zero and negative sizes are ignored, so the old size stays.
      if (hasFloat && f > 0) setStyleFloat(kStyleSize, f / sy);
      break;
    case kPropTextWidth:
      // The reverse of the published width: 2.25 with sx = 3 and sy = 2 gives 2.25 / 1.5 - 1 =
      // 0.5. SafeDivide is needed because a text flattened sideways makes the divisor zero.
      if (hasFloat) setStyleFloat(kStyleWidthScale, SafeDivide(f, sx / sy) - 1);
      break;
    case kPropTextSlant:
      if (hasFloat) setStyleFloat(kStyleSlant, f);
      break;
    case kPropTextCase:
      if (hasInt) setStyle(kStyleCaseMode, i);
      break;
    case kPropTextUnderline:
      if (hasInt) setStyle(kStyleUnderline, i);
      break;
    case kPropTextSpacingAfter:
      if (hasFloat) setStyleFloat(kStyleSpacing, f);
      break;
    case kPropTextBaselineShift:
      if (hasFloat) setStyleFloat(kStyleBaselineShift, f);
      break;
    case kPropTextBold:
      if (hasBool) setStyle(kStyleBold, b ? 1 : 0);
      break;
    case kPropTextItalic:
      if (hasBool) setStyle(kStyleItalic, b ? 1 : 0);
      break;
    case kPropTextBoldItalic:
      if (hasInt) {
        setStyle(kStyleBold, i & 1);
        setStyle(kStyleItalic, (i >> 1) & 1);
      }
      break;
    case kPropTextSuperscript:
      // Superscript, subscript and the other case modes share one slot, so setting one replaces
      // the other. Switching either off stores kCaseNormal whatever mode was there.
      if (hasBool) setStyle(kStyleCaseMode, b ? kCaseSuperscript : kCaseNormal);
      break;
    case kPropTextSubscript:
      if (hasBool) setStyle(kStyleCaseMode, b ? kCaseSubscript : kCaseNormal);
      break;
    case kPropTextSizeStep:
      // Only the sign of the step counts: 5 grows the size by one step, just as 1 does. The scale
      // goes along because sizes are stored in the text's own units.
      if (hasInt && i != 0) stream.StepFontSize(i > 0 ? 1 : -1, selected, sy);
      break;
    case kPropTextAlignment: {
      if (!hasInt) return true;
      int32_t first = 0, last = stream.GetCharCount() - 1;
      // Alignment belongs to whole paragraphs, so a selection is turned into a paragraph range
      // first. Without one, the range stays from the first to the last character, which for an
      // empty text is 0 to -1.
      if (selected) ParagraphRange(stream, first, last);
      stream.SetRangeMode(first, last, i);
      break;
    }
    case kPropTextBullet: {
      int32_t first = 0, last = stream.GetCharCount() - 1;
      ParagraphRange(stream, first, last);
      if (hasBool) stream.SetRangeBullet(first, last, b);
      break;
    }
    case kPropTextLeftIndent: {
      int32_t first = 0, last = stream.GetCharCount() - 1;
      ParagraphRange(stream, first, last);
      if (hasFloat) stream.SetRangeIndent(first, last, f);
      break;
    }
    default:
      return false;
  }
  StylesChanged = true;
  StylesEdited(stream, measure);
  return true;
}

// Handles one item that concerns the text as a whole. The parameters are held by reference, so the
// setters write straight into the preview state or the committed one. An unknown id returns before
// the layout at the end.
bool TznTextBox::ApplyTextDataProp(const TData& data) {
  TTextParam& p = (PreviewData ? *PreviewData : *TextData).Params;
  int32_t i = 0;
  float f = 0;
  bool b = false;
  const bool hasInt = data.GetInt(i);
  const bool hasFloat = data.GetFloat(f);
  const bool hasBool = data.GetBool(b);
  auto setFloat = [&](int32_t slot) {
    if (hasFloat) p.SetFloat(slot, f);
  };
  auto setInt = [&](int32_t slot) {
    if (hasInt) p.SetInt(slot, i);
  };
  switch (data.ID) {
    case kPropTextLineSpacing:
      setFloat(kTextLineSpacingSlot);
      break;
    case kPropTextCharSpacing:
      setFloat(kTextCharSpacingSlot);
      break;
    case kPropTextWordSpacing:
      setFloat(kTextWordSpacingSlot);
      break;
    case kPropTextWordSpacingStep:
      // A step adds to the present spacing instead of replacing it: 2 steps add 0.05, and -4 take
      // away 0.1.
      if (hasInt) p.SetFloat(kTextWordSpacingSlot, p.GetFloat(kTextWordSpacingSlot) + float(i) * 0.025f);
      break;
    case kPropTextArcRadius:
    case kPropTextPathDistance:
      setFloat(kTextRadiusSlot);
      // The path curve depends on the distance, so the one built for the old distance is dropped,
      // as in DragPathDistance. The arc radius uses the same slot but not that curve.
      if (data.ID == kPropTextPathDistance) DropPathCurve();
      break;
    case kPropTextArcStart:
    case kPropTextPathStart:
      setFloat(kTextStartSlot);
      break;
    case kPropTextArcMode:
      setInt(kTextArcModeSlot);
      break;
    case kPropTextBreakMode:
      setInt(kTextBreakModeSlot);
      break;
    case kPropTextLetterShare:
      setFloat(kTextLetterShareSlot);
      break;
    case kPropTextStretch:
      setFloat(kTextStretchFactorSlot);
      break;
    case kPropTextBreakWords:
      if (hasBool) p.SetBreaksWords(b);
      break;
    case kPropTextFrameWidth:
      setFloat(kTextFrameWidthSlot);
      break;
    case kPropTextFrameHeight:
      setFloat(kTextFrameHeightSlot);
      break;
    case kPropTextWrapAround:
      if (hasBool) p.SetWrapsInShape(b);
      DropWrapShape();
      break;
    case kPropTextBulletIndent:
      setFloat(kTextBulletIndentSlot);
      break;
    case kPropTextColumns:
      setInt(kTextColumnsSlot);
      break;
    case kPropTextColumnGap:
      setFloat(kTextColumnGapSlot);
      break;
    case kPropTextKerning:
      setInt(kTextKerningSlot);
      break;
    case kPropTextVertical:
      if (hasBool) p.SetVertical(b);
      break;
    default:
      return false;
  }
  ParamsEdited();
  return true;
}

// ---- After a change ---------------------------------------------------------------

void TznTextBox::StylesEdited(TZNTextStream& stream, bool measure) {
  // Characters are measured before the layout, because PackText places them by their sizes.
  // Kerning is reset after measuring, since it goes with the old sizes.
  if (measure) {
    stream.MeasureAll();
    stream.ResetKerning();
  }
  // The stream is compared by address to learn which copy was edited, so the layout runs on that
  // same one.
  LayOutEdited(&stream == PreviewStream.get());
}

void TznTextBox::ParamsEdited() { LayOutEdited(PreviewData != nullptr); }

void TznTextBox::LayOutEdited(bool preview) {
  PackText(preview);
  TZNTextStream* stream = preview && PreviewStream ? PreviewStream.get() : TextStream.get();
  if (stream) stream->UpdateBoundsIfNeeded();
  // During a preview the stored record and the stamp are left alone here; CreatePreviewData resets
  // the blocks once it knows what changed.
  if (preview) return;
  // A change outside a preview is the committed state at once.
  StoredRecord.Block(1) = 0;
  StoredRecord.Block(2) = 0;
  RenewGeoStamp();
}

}  // namespace zn
