#pragma once
// TTextPacker: places the layout proxies of a text stream, paragraph by
// paragraph. The text object makes the paragraphs (TProxyLine, one per
// paragraph, the mark first) with TZNTextStream::MakeProxyLines, picks the
// packer of its text kind, sets its values and calls Pack; the placed proxies
// go back to the stream with ApplyPlacements.
//
// This base class sets artistic text: one line per paragraph, lines stacked
// downwards from a first baseline at y = 0 and aligned against the widest
// paragraph. Positions are in document units relative to the text's origin,
// y growing downwards; a proxy's position is its baseline origin. The box,
// arc and path packers override Pack.
#include <cstdint>

#include "foundation/ref_obj_list.h"
#include "text/proxy_line.h"

namespace zn {

using TProxyLines = TReleaseList<TProxyLine>;

class TTextPacker : public TRefObj {
 public:
  ~TTextPacker() override = default;

  // The paragraphs to place; borrowed, null places nothing.
  TProxyLines* Lines = nullptr;

  virtual void Pack();

  int32_t Count() const { return Lines ? Lines->Count() : 0; }
  // Borrowed; null out of range.
  TProxyLine* GetLine(int32_t index) const;
  // The paragraph's first proxy starts the line; every proxy's line offset
  // is the sum of the widths and spacings before it, the paragraph's width
  // the sum over all of them.
  static void LayOutLine(TProxyLine& line);

 protected:
  // Lays the paragraph out on one line at baseline 0 with its own largest
  // ascent A and descent D, which it returns.
  static void SetOwnLineMetrics(TProxyLine& line, float& ascent, float& descent);
  // (line spacing + space before) x A: the step between two paragraphs'
  // baselines beyond the first one's descent.
  static float ParagraphStep(const TProxyLine& line, float ascent);
  // Lays out every paragraph on its own line, from the last to the first:
  // the last at offset 0, each earlier one further out by its own descent
  // and the later one's step. Place (Line, Offset) sets one paragraph.
  template <class Place>
  void StackFromLast(Place&& place) {
    float offset = 0;
    for (int32_t i = Count() - 1; i >= 0; --i) {
      TProxyLine& line = *GetLine(i);
      float ascent, descent;
      SetOwnLineMetrics(line, ascent, descent);
      if (i != Count() - 1) offset += descent;
      place(line, offset);
      offset += ParagraphStep(line, ascent);
    }
  }
};

}  // namespace zn
