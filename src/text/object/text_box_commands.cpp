// The property ids of a text object that are commands: change case,
// bullets and numbering, tab stop commands and values, indent steps, the
// choice of a spelling suggestion and the outline width presets. Like the
// values, they act on the preview copies while a preview runs.
#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/data/data.h"
#include "foundation/general_utils.h"
#include "foundation/text/utf_text.h"
#include "geometry/fill/page_scale.h"
#include "platform/code_page.h"
#include "text/font_obj.h"
#include "text/numbering/bullet_numbers.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_prop_ids.h"
#include "text/text_state.h"

namespace zn {
namespace {

// Change case modes.
enum : int32_t {
  kCaseLower = 1,
  kCaseUpper = 2,
  kCaseWords = 3,
  kCaseToggle = 4,
  kCaseSentences = 5,
};

// Bullet commands.
enum : int32_t {
  kBulletsSymbol = 2,
  kBulletsNumbers = 3,
};

// Tab stop commands.
enum : int32_t {
  kTabsClear = 0,
  kTabsEven = 1,
  kTabsEvery = 2,
};
// Holds only for the kTabsEvery command.
constexpr int32_t kMaxCreatedTabs = 20;
constexpr char kTabsEveryTitle[] = "Create Tabs every ...";
constexpr char kTabsEveryPrompt[] = "Enter the required tab distance";

constexpr float kIndentStep = 0.5f;
// An inch of 25.4 mm divided by 72 points.
constexpr float kPointInMillimetres = 0.35277777f;
// The outline preset that switches the outline off.
constexpr int32_t kOutlineOffPreset = -666;
// The bullet a symbol bullet shows (Windows-1252 0x95).
constexpr uint8_t kBulletCode = 0x95;

// 1 to 6 are codes, other numbers are the width itself: 2 gives 1 point, 8 gives 8 points. A width
// of exactly 2 points therefore needs code 4.
float OutlinePresetPoints(int32_t preset) {
  switch (preset) {
    case 1:
      return 0.5f;
    case 2:
      return 1.0f;
    case 3:
      return 1.5f;
    case 4:
      return 2.0f;
    case 5:
      return 3.5f;
    case 6:
      return 5.0f;
    default:
      return float(preset);
  }
}

// Gives the code in the wanted case, or unchanged for an unknown mode. The character before
// matters only to kCaseWords, sentenceStart only to kCaseSentences.
char16_t CaseOf(char16_t code, int32_t mode, const TTextChar* before, bool sentenceStart) {
  switch (mode) {
    case kCaseLower:
      return LowCaseUnit(code);
    case kCaseUpper:
      return UpCaseUnit(code);
    case kCaseWords:
      return before && before->IsWhiteSpace() ? UpCaseUnit(code) : LowCaseUnit(code);
    case kCaseToggle:
      // A code equal to its own lower case is raised, others are lowered: "aB" becomes "Ab".
      return code == LowCaseUnit(code) ? UpCaseUnit(code) : LowCaseUnit(code);
    case kCaseSentences:
      return sentenceStart ? UpCaseUnit(code) : LowCaseUnit(code);
    default:
      return code;
  }
}

}  // namespace

// Widens the selection, or the caret when nothing is selected, to whole paragraphs. Gaps between
// selected characters are included. Outside the text mode it returns false and leaves first and
// last as the caller set them, which StepIndent relies on.
bool TznTextBox::ParagraphRange(const TZNTextStream& stream, int32_t& first, int32_t& last) const {
  if (EditModeID() != kTextEditTextMode) return false;
  if (stream.SelectionCount() > 0) {
    first = -1;
    for (int32_t i = 0; i < stream.GetCharCount(); ++i)
      if (stream.GetChar(i)->GetState(ccSelected)) {
        if (first < 0) first = i;
        last = i;
      }
  } else {
    first = last = stream.GetCaretIndex();
  }
  if (first < 0) return false;
  // The callers look for paragraph marks inside the range, and a mark stands before the text of
  // its paragraph, so the start has to reach back to it.
  first = std::max(stream.ParagraphStart(first), 0);
  last = stream.ParagraphEnd(last);
  stream.ClampRange(first, last);
  return true;
}

bool TznTextBox::GetSelectionRange(int32_t& first, int32_t& last) const {
  return TextStream && ParagraphRange(*TextStream, first, last);
}

// WordStart gives the place before the word, hence the + 1. The word passes through one-byte
// Windows-1252 text before it is UTF-16 again.
std::u16string TznTextBox::GetWordAt(int32_t index) const {
  if (!TextStream || index < 0) return {};
  return Cp1252ToUtf16(TextStream->GetAnsiText(TextStream->WordStart(index) + 1, TextStream->WordEnd(index)));
}

// True says that the id is a command of this function, not that something changed: a command whose
// data holds no integer is still taken and does nothing.
bool TznTextBox::ApplyTextCommand(TZNTextStream& stream, const TData& data) {
  int32_t value = 0;
  const bool hasInt = data.GetInt(value);
  switch (data.ID) {
    case kPropTabNumber:
    case kPropTabKind:
    case kPropTabPosition:
    case kPropTabLeader:
      SetActiveTabValue(stream, data);
      return true;
    case kPropTextSuggestion:
      if (hasInt) ChooseSuggestion(value);
      return true;
    case kPropTextChangeCase:
      if (hasInt) ChangeCase(stream, value);
      return true;
    case kPropTextBullets:
      if (hasInt) ApplyBullets(stream, value);
      return true;
    case kPropTextTabCommand:
      if (hasInt) RunTabCommand(stream, value);
      return true;
    case kPropTextIndentStep:
      if (hasInt) StepIndent(stream, value);
      return true;
    default:
      return false;
  }
}

// Works on the selection, or on the whole text without one. All characters are walked even then,
// since sentenceStart has to be right when the selection begins in mid-paragraph. Only paragraph
// marks start a sentence; a full stop does not.
void TznTextBox::ChangeCase(TZNTextStream& stream, int32_t mode) {
  const bool all = stream.SelectionCount() == 0;
  bool sentenceStart = false;
  for (int32_t i = 0; i < stream.GetCharCount(); ++i) {
    TTextChar* c = stream.GetChar(i);
    if (c->IsParagraphEnd()) {
      sentenceStart = true;
      continue;
    }
    // Character 0 is never changed, which also keeps the look at i - 1 within the stream.
    if (i > 0 && (all || c->GetState(ccSelected))) {
      const char16_t code = CaseOf(c->Code, mode, stream.GetChar(i - 1), sentenceStart);
      if (code != c->Code) {
        c->Code = code;
        // The other case can have another width.
        stream.MeasureChar(*c);
      }
    }
    // White space after a paragraph mark keeps the next letter a sentence
    // start.
    if (!c->IsWhiteSpace()) sentenceStart = false;
  }
  stream.Invalidate();
  StylesChanged = true;
  StylesEdited(stream, false);
}

void TznTextBox::StepIndent(TZNTextStream& stream, int32_t direction) {
  // The whole text is the default: outside the text mode ParagraphRange leaves these values alone
  // and every paragraph is indented.
  int32_t first = 0, last = stream.GetCharCount() - 1;
  ParagraphRange(stream, first, last);
  const float step = direction < 0 ? -kIndentStep : kIndentStep;
  for (int32_t i = first; i <= last; ++i) {
    TTextChar* c = stream.GetChar(i);
    // The indent is changed on the paragraph marks only, not on the characters between them.
    if (!c->IsParagraphEnd() || !c->TextStyle()) continue;
    // An indent stops at 0: stepping back from 0.3 gives 0, not -0.2.
    c->TextStyle()->SetFloatVar(kStyleLeftIndent,
                                std::max(c->TextStyle()->GetFloatVar(kStyleLeftIndent) + step, 0.0f));
  }
  stream.Invalidate();
  StylesChanged = true;
  StylesEdited(stream, false);
}

void TznTextBox::ApplyOutlinePreset(TZNTextStream& stream, int32_t preset) {
  const bool selected = stream.SelectionCount() > 0;
  if (preset == kOutlineOffPreset) {
    stream.SetOutlineOn(false, selected);
    return;
  }
  float width = OutlinePresetPoints(preset);
  // Preset widths are points on an A4 page; without a document editor
  // the number is taken as it is.
  if (const IPageScale* page = GlobalPageScale(); width > 0 && page)
    width = page->ScaleToPage(width * kPointInMillimetres);
  stream.SetOutlineOn(true, selected);
  // Slots hold integers, so the width is stored as the bit pattern of its float, not rounded; a
  // reader has to turn the bits back.
  stream.SetFillSlot(kLineWidthSlot, std::bit_cast<int32_t>(width), selected);
}

// ---- Tab stops ---------------------------------------------------------------

void TznTextBox::SetActiveTabValue(TZNTextStream& stream, const TData& data) {
  const auto count = [](const TZNTextStream* s) { return s ? int32_t(s->TabStops.size()) : 0; };
  // The active tab must exist in both streams, as the preview's tab list can differ in length from
  // the text's.
  if (ActiveTab < 0 || ActiveTab >= count(TextStream.get()) || ActiveTab >= count(&stream)) return;
  TTabStop& tab = stream.TabStops[size_t(ActiveTab)];
  int32_t i = 0;
  float f = 0;
  std::u16string text;
  switch (data.ID) {
    case kPropTabKind:
      if (data.GetInt(i)) tab.Alignment = i;
      break;
    case kPropTabPosition:
      if (data.GetFloat(f)) tab.Position = f;
      break;
    case kPropTabLeader:
      data.GetString(text);
      // Only the first unit of the string counts; an empty one gives a full stop.
      tab.DecimalChar = text.empty() ? u'.' : text[0];
      break;
    default:
      break;
  }
  TabsEdited(stream);
}

// The early returns leave the tab stops as they were and skip the new layout; only a command that
// changed them reaches TabsEdited.
void TznTextBox::RunTabCommand(TZNTextStream& stream, int32_t command) {
  const TTextData& data = PreviewData ? *PreviewData : *TextData;
  const float width = data.Params.GetFloat(kTextFrameWidthSlot);
  switch (command) {
    case kTabsClear:
      stream.ClearTabStops();
      break;
    case kTabsEven: {
      const auto n = int32_t(stream.TabStops.size());
      if (n == 0 || AlmostZero(width)) return;
      // n stops cut the frame width into n + 1 equal parts, with none on the edge: width 100 and 3
      // stops give 25, 50 and 75.
      for (int32_t i = 0; i < n; ++i) stream.TabStops[size_t(i)].Position = float(i + 1) * width / float(n + 1);
      break;
    }
    case kTabsEvery: {
      ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
      const std::optional<float> typed = host ? host->AskLength(kTabsEveryTitle, kTabsEveryPrompt) : std::nullopt;
      if (!typed || *typed <= 0) return;
      const TAffineMatrix m = data.Params.GetFrame();
      // The typed length includes the placement's scale, while stops are stored in the text's own
      // units: 10 typed at a horizontal scale of 2 gives 5.
      const float distance = SafeDivide(*typed, std::hypot(m.M11, m.M12));
      if (distance <= 0 || !std::isfinite(distance)) return;
      // Width 100 at distance 30 gives 3 stops, at distance 2 it gives 20 instead of 50.
      const int32_t n = std::min(int32_t(std::trunc(width / distance)), kMaxCreatedTabs);
      if (n <= 0) return;
      // The old stops go only now, so a cancelled prompt or a distance wider than the frame keeps
      // them.
      stream.ClearTabStops();
      for (int32_t i = 0; i < n; ++i) stream.AddTabStop(distance * float(i + 1));
      break;
    }
    default:
      return;
  }
  TabsEdited(stream);
}

void TznTextBox::TabsEdited(TZNTextStream& stream) {
  TabsChanged = true;
  stream.NormalizeTabs();
  // The stream's address tells whether the preview or the text itself is laid out.
  LayOutEdited(&stream == PreviewStream.get());
}

// ---- Characters put in and taken out ----------------------------------------

void TznTextBox::ChooseSuggestion(int32_t choice) {
  // The selection is tested on the text, but the replacement below is made in the preview stream,
  // so a running preview is needed too.
  if (!TextStream || TextStream->SelectionCount() == 0 || choice < 0 || choice >= kSuggestionCaptionCount) return;
  ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
  if (!PreviewStream || !host) return;
  // The replacement word is read back from the host's caption for that choice.
  const std::u16string text = Utf8ToUtf16(host->GetDynamicCaption(kSuggestionCaptionFirst + choice));
  TZNTextStream& stream = *PreviewStream;
  // The typing starts before the first selected character, so that the
  // text takes the selection's place wherever the caret is.
  int32_t first = 1;
  while (first < stream.GetCharCount() && !stream.GetChar(first)->GetState(ccSelected)) ++first;
  // With characters 5 to 8 selected, first is 5 and the typing starts after 4. It begins before
  // the deletion, so that the removed characters belong to the same typing record.
  stream.BeginTyping(first - 1);
  stream.DeleteSelected();
  if (!text.empty()) stream.TypeText(text, 0);
  stream.CommitComposition();
  CharsChanged = true;
  stream.MeasureAll();
  LayOutEdited(true);
}

// A mode of 0 or less takes bullets off, a positive one sets them, replacing those already there.
// The start number is asked for before anything is changed, so cancelling leaves the stream
// untouched.
void TznTextBox::ApplyBullets(TZNTextStream& stream, int32_t mode) {
  if (!CanType() || !GetParentLink()) return;
  ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
  const int32_t bulletFont = mode == kBulletsSymbol ? GetSymbolFontEntry() : 0;
  int32_t number = 0;
  TBulletNumberSettings* numbering = TextState() ? &TextState()->BulletSettings() : nullptr;
  if (mode == kBulletsNumbers) {
    const std::optional<int32_t> start = host && numbering ? host->AskBulletStart(*numbering) : std::nullopt;
    if (!start) return;
    number = *start;
  }
  int32_t first = 0, last = -1;
  if (!ParagraphRange(stream, first, last) || last < first) return;
  stream.BeginTyping(0);
  CharsChanged = true;
  // Paragraphs that hold no more than their mark get nothing.
  auto paragraphEmpty = [&stream](int32_t mark) {
    // The mark is the last character or is followed directly by the next mark.
    return mark + 1 >= stream.GetCharCount() || stream.GetChar(mark + 1)->IsParagraphEnd();
  };
  if (mode == kBulletsNumbers)
    for (int32_t i = first; i <= last; ++i)
      if (stream.GetChar(i)->IsParagraphEnd() && !paragraphEmpty(i)) ++number;
  // The paragraphs are numbered from the last to the first, so number has to be that of the last
  // one: start 3 with four filled paragraphs gives 3 + 4 - 1 = 6, then 5, 4 and 3.
  --number;
  // Runs backwards because characters are put in and taken out behind the mark, which shifts only
  // the indexes already handled.
  for (int32_t i = last; i >= first; --i) {
    TTextChar* mark = stream.GetChar(i);
    if (!mark->IsParagraphEnd() || paragraphEmpty(i)) continue;
    // The old label goes first; otherwise a change from numbers to symbols would leave both.
    if (mark->TextStyle() && mark->TextStyle()->HasBullet()) RemoveBulletText(stream, i);
    // The mark is replaced by a copy, so that the typing record holds the
    // change of its bullet bit.
    TRef<TTextChar> copy = mark->Clone();
    copy->TextStyle()->SetBullet(mode > 0);
    stream.ReplaceTyped(i, std::move(copy));
    if (mode <= 0) continue;
    const int32_t at = i + 1;
    // The tab goes in first and the label is then inserted at the same index from its last
    // character to its first, each pushing the rest along. "3." ends up as mark, "3", ".", tab,
    // text. RemoveBulletText counts on that tab as the label's end.
    stream.InsertChar(kTabCode, at);
    stream.GetChar(at)->SetState(ccInserted, true);
    std::string label;
    if (mode == kBulletsNumbers && numbering)
      label = FormatBulletNumber(number--, numbering->BulletNumberStyle, numbering->BulletAddPeriod,
                                 numbering->BulletAddBrackets);
    else if (mode == kBulletsSymbol)
      label = std::string(1, static_cast<char>(kBulletCode));
    for (size_t k = label.size(); k-- > 0;)
      stream.InsertSpecialChar(static_cast<uint8_t>(label[k]), at, true, bulletFont);
  }
  stream.MeasureAll();
  LayOutEdited(&stream == PreviewStream.get());
}

// Takes out everything from after the mark to the first tab of the paragraph, the tab included:
// mark 10 and tab 13 delete 13, 12 and 11. Without a tab, tab stays -1 and nothing is deleted. The
// mark and all before it keep their indexes, which the loop in ApplyBullets needs.
void TznTextBox::RemoveBulletText(TZNTextStream& stream, int32_t mark) {
  int32_t tab = -1;
  for (int32_t i = mark + 1; i < stream.GetCharCount() && !stream.GetChar(i)->IsParagraphEnd(); ++i)
    if (stream.GetChar(i)->IsTab()) {
      tab = i;
      break;
    }
  for (int32_t i = tab; i > mark; --i) stream.DeleteTyped(i);
}

}  // namespace zn
