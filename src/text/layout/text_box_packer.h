#pragma once
// TTextBoxTextPacker: text in a frame. Lines wrap to the box width, or to
// columns of ColumnWidth separated by ColumnGap; LayoutMode 0 fills lines
// simply (each line as far as it goes), above 0 sets each paragraph through
// the composer (text_composer.h), with optimal line breaks in mode 2, and
// flows it around the wrap shape. Lines whose baseline falls below the box
// height, and everything after them, are hidden (not-placed flag).
//
// After packing, a wrapped line starts with the white space that ended the
// line before, hung just left of its first visible character.
#include <cstdint>

#include "text/layout/text_composer.h"
#include "text/layout/text_packer.h"

namespace zn {

// Layout modes of box text.
enum : int32_t { kBoxSimpleFill = 0, kBoxComposed = 1, kBoxOptimal = 2 };

class TTextBoxTextPacker : public TTextPacker {
 public:
  TTabStopProvider TabStopProvider;
  TWrapSpanProvider WrapSpanProvider;
  float BoxHeight = 0;
  float BoxWidth = 0;
  // The part of a justified line's free width given to the gaps between
  // letters (0: only white space stretches, 1: only letters).
  float JustificationShare = 0;
  int32_t ColumnCount = 0;
  float ColumnWidth = 0;
  float ColumnGap = 0;
  int32_t LayoutMode = kBoxSimpleFill;
  bool BreakWords = false;
  float FlexFactor = 1.0f;
  // The width kept for the bullet of bullet paragraphs; 0 takes a quarter of
  // the box width and keeps it.
  float BulletIndent = 0;

  void Pack() override;

  // Moves the trailing white space of each wrapped line to the start of the
  // next line.
  static void HangSpaces(TProxyLine& line);

 private:
  // The column a line is being set in: its left edge plus the paragraph's
  // indent, and its right edge.
  struct TColumnEdges {
    float Origin = 0;
    float Right = 0;
  };

  bool TabsHonoured(const TProxyLine& line) const;
  // Simple filling over Columns columns of ColumnWidth (one column of the
  // box width without columns).
  void PackLines(int32_t columns, float columnWidth);
  // The index of the last proxy from Start that fits between the edges.
  int32_t FindLineEnd(TProxyLine& line, int32_t start, const TColumnEdges& edges) const;
  void PlaceLine(TProxyLine& line, int32_t start, int32_t whiteEnd, int32_t end, const TColumnEdges& edges) const;
  void Justify(TProxyLine& line, int32_t from, int32_t end, float width) const;
  static void HideFrom(TProxyLine& line, int32_t start);

  void PackComposed();
  int32_t ComposeInColumn(int32_t& column, float& y, int32_t start, TProxyLine& line, bool& continuation);

  // The columns the composer fills in this run.
  int32_t columns_ = 1;
  float columnWidth_ = 0;
};

}  // namespace zn
