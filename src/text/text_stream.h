#pragma once
// TZNTextStream: the rich text of one text object. An ordered list of
// TTextChar, each with its own style and fill, plus the stream-level layout
// values (box size, line spacing, tracking, space factor, tab stops, kerning
// mode). It measures its characters through the font objects, kerns
// neighbours, turns the characters into layout proxies for the packers and
// takes their placements back, keeps its underline paths, produces and
// applies its undo records (text_stream_undo.h) and reads and writes its
// stored form.
//
// Index conventions: character 0 is always a paragraph mark (code 13, kind
// 0) and is never deleted; every paragraph starts with its mark, which
// carries the paragraph's values. A new stream is empty until
// AppendEndOfText gives it that mark. A caret index i stands after character
// i. Ranges (A, B) are inclusive and clamped to 0..count - 1 before use.
// Out-of-range access gives null and operations skip missing characters;
// internal consistency checks throw EAssertionFailed.
//
// The stream-level values are set by the text object before each layout;
// the style setters neither measure nor lay out (the caller measures with
// MeasureAll and packs again).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ref_obj_list.h"
#include "geometry/fill/fill_style.h"
#include "text/base_text_stream.h"
#include "text/font_list.h"
#include "text/proxy_line.h"
#include "text/text_char.h"
#include "text/text_stream_undo.h"
#include "text/underline_paths.h"

namespace zn {

class TDataStream;
class TZNFontObj;

struct TWordRange {
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;
};

// Tags of the stored form's sections.
enum : int32_t {
  kStreamTagChars = 100,
  kStreamTagStyles = 101,
  kStreamTagFills = 102,
  kStreamTagTabs = 103,
  kStreamTagEnd = 104,
};
// Stored tab stops: field by field, 16 bytes each.
inline constexpr int32_t kStoredTabStopSize = 16;
// A stored tab count outside 1 .. this - 1 loads no stops.
inline constexpr int32_t kMaxStoredTabs = 1000;

using TProxyLineList = TReleaseList<TProxyLine>;
using TTextStyleValues = std::array<int32_t, kTextStyleValueCount>;

// A character's twelve style values (zeros without a style) and thirteen
// fill slots (the defaults without a fill).
TTextStyleValues StyleValuesOf(const TTextChar& c);
TFillStyleValues FillValuesOf(const TTextChar& c);

// The style and fill values of the selection: the summary, and per value
// the last value met that differs from it (the summary when all agree).
struct TSelectionValues {
  TFillStyleValues Fill{};
  TTextStyleValues Style{};
  TFillStyleValues OtherFill{};
  TTextStyleValues OtherStyle{};
  // Left indent of the first listed paragraph and the last differing one.
  float FirstIndent = 0;
  float OtherIndent = 0;
};

class TZNTextStream : public TBaseTextStream {
 public:
  TZNTextStream();
  ~TZNTextStream() override;

  // ---- Stream-level values ----
  TTabArray TabStops;
  // Glyphs are measured for vertical text.
  bool VerticalLayout = false;
  // Width factor of space characters.
  float SpaceFactor = 1.0f;
  float LineSpacing = 1.0f;
  // Extra spacing after every character with an advance, em.
  float Tracking = 0.0f;
  // Millimetres; 0 = no box.
  float BoxWidth = 0.0f;
  float BoxHeight = 0.0f;
  // kKerningNone, kKerningPairs, or an optical mode 2..8.
  int32_t KerningMode = 0;
  // Resolves font entries; when null the global font list does.
  TRef<IZnFontList> FontResolver;

  // Space factor and line spacing 1, tracking 0, no box.
  void ResetValues();

  // ---- Construction and copies ----

  // Appends a paragraph mark with a clone of Style and a copy of Fill (null:
  // all zero values, default fill); a stream of exactly one character
  // restyles that one as the mark instead.
  void AppendEndOfText(const TTextStyle* style, const TFillStyle* fill);
  // Deep copy, not in a typing run, without composition, erase batch,
  // kerning mode or font resolver.
  TRef<TZNTextStream> Clone() const;
  // The copy a text object keeps of its own stream (its preview, its
  // committed state, a duplicate): resolves fonts through the same list.
  TRef<TZNTextStream> CloneForOwner() const;

  // ---- Character access ----
  TTextChar* GetChar(int32_t index) const override;
  int32_t GetCharCount() const override { return chars_.Count(); }
  // min(last placed index, count - 1).
  int32_t GetLastPlacedIndex() const override;
  // max(0, min(I, count - 1)).
  int32_t ClampIndex(int32_t index) const;
  // Orders nothing: limits both ends to 0..count - 1.
  void ClampRange(int32_t& a, int32_t& b) const;

  // ---- Building and editing ----

  // Index below 1 means the end. Styles from FindStyleAt (Index - 1), else
  // the text state's defaults.
  void InsertChar(char16_t code, int32_t index);
  void AppendText(const std::u16string& s);
  // Removes every character but the first mark, then appends S.
  void SetText(const std::u16string& s);
  void ClearText();
  // Appends a prepared character (measured first when it lacks a glyph).
  void AppendChar(TRef<TTextChar> c);
  // Index 0 or below appends, else inserts at Index (limited to the count).
  void InsertCharObj(TRef<TTextChar> c, int32_t index);
  // A bullet or number character from a Windows-1252 byte, in FontEntry,
  // inserted at Index (nothing for Index below 1).
  void InsertSpecialChar(uint8_t code, int32_t index, bool markInserted, int32_t fontEntry);

  // ---- Tab stops ----
  void AddTabStop(float position);
  void ClearTabStops() { TabStops.clear(); }
  void SetTabs(const TTabArray& tabs) { TabStops = tabs; }
  // Ascending positions (stable), numbered 0..n - 1; stops at 0 or below
  // sort last.
  void SortTabs();
  // Sorts, then drops the stops from the first one at 0 or below, or at or
  // beyond the box width.
  void NormalizeTabs();
  // The stop after X: the first listed stop beyond X, else a default stop
  // (number -1, kind left) on a grid of the first character's size.
  void FindTabStop(TTabStop& tab, float x) const;

  // ---- Style setters (SelectedOnly: only characters with ccSelected) ----
  void SetStyleVar(int32_t index, int32_t value, bool selectedOnly);
  // Without change marks.
  void SetFillSlot(int32_t slot, int32_t value, bool selectedOnly);
  void SetOutlineOn(bool on, bool selectedOnly);
  void SetFillFlag5(bool on, bool selectedOnly);
  void SetLineMode(bool on, bool selectedOnly);
  void SetPenFlag0(bool on, bool selectedOnly);
  void SetPenFlag1(bool on, bool selectedOnly);
  // Moves each size in points (Scale: document to paper) to the next
  // larger (+1), smaller (-1) or nearest (0) nice step.
  void StepFontSize(int32_t direction, bool selectedOnly, float scale);
  void SetRangeMode(int32_t a, int32_t b, int32_t mode);
  void SetRangeBullet(int32_t a, int32_t b, bool on);
  // Left indent of the paragraph marks in A..B.
  void SetRangeIndent(int32_t a, int32_t b, float x);

  // ---- Measuring and kerning ----

  // Borrowed; null when the entry cannot be resolved.
  TZNFontObj* GetFontObj(int32_t fontRef) const;
  // The code a character is measured as, with its case scale and shift.
  void GetCaseMapping(const TTextChar& c, char16_t& code, float& shift, float& scale, bool& changed) const;
  // Drops glyph box, measured glyph and cell and measures again; stays
  // unmeasured without font or glyph box.
  void MeasureChar(TTextChar& c) const;
  // Re-fetches only the glyph box of a measured character.
  void RefreshGlyph(TTextChar& c) const;
  void MeasureAll();
  void UpdateKerning();
  void ResetKerning();

  // ---- Layout hand-off ----
  // One line per paragraph; unmeasured characters are left out.
  std::unique_ptr<TProxyLineList> MakeProxyLines();
  void ApplyPlacements(const TProxyLineList& lines);
  void UpdateUnderlines() { underlines_->Build(*this); }
  const TUnderlinePaths& Underlines() const { return *underlines_; }
  void UpdateBounds();
  void UpdateBoundsIfNeeded();
  void Invalidate() { boundsValid_ = false; }
  bool BoundsValid() const { return boundsValid_; }
  const TRect2D& InkBounds() const { return inkBounds_; }
  const TRect2D& CellBounds() const { return cellBounds_; }
  int32_t SelectionCount() const { return selectionCount_; }

  // ---- Selection and caret (text_stream_selection.cpp) ----
  // Selects A..B (either order, clamped) in addition to what is selected.
  void SelectRange(int32_t a, int32_t b);
  void ClearSelection();
  // Selects exactly the characters 0..last placed whose style values agree
  // with the current selection style in every value whose bit is set in
  // Mask (bit i: style value i).
  void SelectSameStyle(uint32_t mask);
  // Sets or clears the state bits of Mask (bit i: state bit i) on A..B
  // (either order, clamped).
  void SetStateRange(int32_t a, int32_t b, uint32_t mask, bool on);
  // The highest selected index; 0 when nothing is selected.
  int32_t LastSelectedIndex() const;
  // The caret limited to 0..last placed.
  int32_t GetCaretIndex() const;
  // Caret and last placed into range, caret not beyond last placed, no
  // anchor.
  void NormalizeCaret();
  // The style a new character would take: the selection summary when
  // something is selected or no character stands at the caret, else the
  // style of the character before the caret.
  TTextStyleValues GetSelectionStyle();
  void RefreshSelectionValues();
  const TSelectionValues& SelectionValues() const { return selection_; }
  // Both value sets of the selection (summary and other) become Values.
  void SetSelectionValues(const TTextStyleValues& values) { selection_.Style = selection_.OtherStyle = values; }
  void SetSelectionValues(const TFillStyleValues& values) { selection_.Fill = selection_.OtherFill = values; }
  void SetCaret(int32_t caret) { caret_ = caret; }
  void SetAnchor(int32_t anchor) { anchor_ = anchor; }

  // ---- Lines, words and hit tests (text_stream_navigation.cpp) ----
  // Line starts are the characters the last layout marked ccLineStart.
  // Each takes any index and clamps it; -1 means none.
  int32_t LineStart(int32_t index) const;
  int32_t LineEnd(int32_t index) const;
  int32_t NextLineStart(int32_t index) const;
  int32_t PrevLineStart(int32_t index) const;
  int32_t ParagraphStart(int32_t index) const;
  int32_t ParagraphEnd(int32_t index) const;
  // The caret before the word that holds or precedes Index (0 at the start).
  int32_t WordStart(int32_t index) const;
  // The last character of the word that begins at Index (Index itself on
  // white space or a special character).
  int32_t WordEnd(int32_t index) const;
  // The start of the laid-out line at height Y (the last line below the
  // text, 0 above it).
  int32_t LineAtY(float y) const;
  // The caret nearest to X among the placed characters First..Last.
  int32_t CaretInLine(int32_t first, int32_t last, float x) const;
  // Move the caret to the next or previous line, keeping its x; false when
  // it cannot move. Up from the first line goes to the start of the text.
  bool CaretUp(int32_t& caret) const;
  bool CaretDown(int32_t& caret) const;
  int32_t CaretAtPoint(const TPoint2D& p) const;
  // The first placed character whose cell holds P; -1 when none.
  int32_t CharAtPoint(const TPoint2D& p) const;
  // The placed character whose cell centre is nearest to P; -1 when none.
  int32_t NearestCharAt(const TPoint2D& p) const;

  // ---- Searching ----
  // The first occurrence of Text at or after From within the placed text,
  // as the inclusive range First..Last (both -1 and false when none).
  // Without MatchCase both sides are compared upper-cased; with WholeWord a
  // match must stand between a character that may open a word (or the
  // start) and one that closes a word (or the end).
  bool FindText(const std::u16string& text, int32_t from, bool wholeWord, bool matchCase, int32_t& first,
                int32_t& last) const;

  // ---- Line ranges (text_stream_lines.cpp) ----
  // The laid-out lines of A..B as a new stream, one paragraph per line.
  TRef<TZNTextStream> ExtractLines(int32_t a, int32_t b);
  // Width of the widest line and total line height of A..B, raised to the
  // extent of the characters' cells.
  void MeasureRange(int32_t a, int32_t b, TPoint2D& size) const;

  // ---- Redraw support ----
  void BeginEraseBatch();
  void EndEraseBatch();
  bool IsEraseBatchActive() const { return eraseDepth_ > 0; }
  // Keeps E while a batch is open (else lets it go).
  void AddEraseRecord(TRef<TEraseChar> e);
  void AddEraseFor(const TTextChar& c);
  // References of the batch's records and of the moved characters 0..last
  // placed; either list may be null.
  void CollectRedraw(TReleaseList<TEraseChar>* eraseList, TReleaseList<TTextChar>* movedChars) const;

  // ---- Style lookup ----
  // Exact: the character at Index; else the nearest ordinary character at
  // or before it. Borrowed results; false when there is none.
  bool FindStyleAt(int32_t index, bool exact, TFillStyle*& fill, TTextStyle*& style) const;
  // Every paragraph mark; SelectedOnly: those of paragraphs holding a
  // selected character.
  std::vector<TRef<TTextChar>> GetParagraphMarks(bool selectedOnly) const;

  // ---- Text, words, spelling ----
  // Empty when A < 0 or B < A.
  std::u16string GetText(int32_t a, int32_t b) const;
  // Windows-1252 bytes of at most 256 characters from Start ('?' for a
  // character the code page lacks).
  std::string GetAnsiText(int32_t start, int32_t end) const;
  // Words of two or more letters in A..B.
  std::vector<TWordRange> GetWordRanges(int32_t a, int32_t b) const;
  void CheckCharSpelling(TTextChar& c) const;
  void CheckSpelling(int32_t a, int32_t b);

  // ---- Typing runs (text_stream_typing.cpp) ----
  // A run collects keyboard input into one undo record. The anchor is the
  // typing position; the composition is the text typed since the last
  // commit, which TypeText replaces as a whole.
  bool IsTyping() const { return typing_; }
  // Starts a run at Caret (commits the composition when one runs).
  void BeginTyping(int32_t caret);
  // S is the whole text typed since the last commit: only what differs from
  // the previous composition is removed and inserted. FontEntry above 0
  // sets the new characters' font.
  void TypeText(const std::u16string& s, int32_t fontEntry);
  void CommitComposition();
  // Removes the character before the typing position (none at 0).
  void Backspace();
  // Removes the character after the typing position.
  void DeleteForward();
  // Removes every selected character but the first paragraph mark.
  void DeleteSelected();
  // Removes the character at Index during a run (never the first mark).
  void DeleteTyped(int32_t index);
  // Puts Copy in the place of character Index during a run, the leading
  // mark included, so that the run's record holds the exchange.
  void ReplaceTyped(int32_t index, TRef<TTextChar> copy);
  void TypeParagraphBreak();
  void TypeTab();
  const std::u16string& Composition() const { return composition_; }
  // The run's undo record (null when nothing changed or outside a run).
  TRef<TTextStreamUndo> EndTyping();
  int32_t Caret() const { return caret_; }
  int32_t Anchor() const { return anchor_; }

  // ---- Undo records (called on the unchanged stream) ----
  TRef<TTextStreamUndo> MakeTypingUndo();
  TRef<TTextStreamUndo> MakeStyleUndo(const TZNTextStream* changed, bool selectedOnly);
  TRef<TTextStreamUndo> MakeCharNoUndo(const TZNTextStream* changed, bool selectedOnly);
  TRef<TTextStreamUndo> MakeTabsUndo(const TZNTextStream* changed);
  void DiffStreamValues(const TZNTextStream& changed, TTextStreamElements& elements) const;
  void ApplyUndo(const TTextStreamUndo& undo, bool redo);
  void ApplyStreamElements(const TTextStreamElements& elements, bool redo);

  // ---- Storage ----
  // The whole text A..B (clamped); nothing when B < A.
  void SaveToStream(TDataStream& stream, int32_t a, int32_t b) const;
  // False on the first inconsistency; the stream is then left as it was.
  // The characters are not measured.
  [[nodiscard]] bool LoadFromStream(TDataStream& stream);

 private:
  // A character with the styles found before Index (or the defaults).
  TRef<TTextChar> MakeStyledChar(char16_t code, int32_t index) const;
  // The box of C's case-mapped code in its font; null without font or box.
  TRef<TGlyphBox> FetchGlyphBox(const TTextChar& c, float& shift, float& scale) const;
  // Inserts at Index (limited to 0..count) taking the reference over.
  void InsertAt(int32_t index, TRef<TTextChar> c);
  // Removes and releases character Index.
  void RemoveAt(int32_t index);
  // Appends to Target a paragraph mark for the line First..Last of this
  // stream, then copies of the line's characters.
  void AppendLineGroup(TZNTextStream& target, int32_t first, int32_t last) const;
  // Change (style, fill) on every character, or the selected ones.
  template <class F>
  void ForEachAffected(bool selectedOnly, F&& change);
  // Change (character, style) on the characters of A..B (clamped).
  template <class F>
  void ForEachInRange(int32_t a, int32_t b, F&& change);
  void ApplyTypingUndo(const TTextStreamUndo_Typing& u, bool redo);
  void ApplyStyleUndo(const TTextStreamUndo_TextStyleChanges& u, bool redo);
  void ApplyTabsUndo(const TTextStreamUndo_Tabs& u, bool redo);
  void ApplyCharNoUndo(const TTextStreamUndo_CharNo& u, bool redo);

  TRef<TUnderlinePaths> underlines_;
  bool boundsValid_ = false;
  int32_t selectionCount_ = 0;
  int32_t lastPlaced_ = -1;
  TRect2D inkBounds_{};
  TRect2D cellBounds_{};
  int32_t eraseDepth_ = 0;
  std::unique_ptr<TReleaseList<TEraseChar>> eraseList_;
  std::unique_ptr<TReleaseList<TTextChar>> snapshot_;
  bool typing_ = false;
  int32_t anchor_ = 0;
  int32_t caret_ = 0;
  std::u16string composition_;
  TSelectionValues selection_;
  TReleaseList<TTextChar> chars_;
};

}  // namespace zn
