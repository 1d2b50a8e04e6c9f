#pragma once
// Undo records of a text stream. Each captures one change so that it can be
// undone and redone on the stream (TZNTextStream::ApplyUndo): a typing run
// (characters deleted and inserted), style and fill changes per character
// together with stream-level values, tab stop changes, and changes of
// character codes. A record is made from the unchanged stream and its
// edited state; redo puts the edited values in place, undo the unchanged
// ones.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "text/base_text_stream.h"
#include "text/text_style.h"

namespace zn {

class TTextChar;

class TTextStreamUndo : public TRefObj {
 public:
  // ID holds the stream's ID (typing records).
};

// A character and its index: for a deleted one its index when the typing
// run began, for an inserted one its index after the run.
struct TSavedTextChar {
  TRef<TTextChar> Char;
  int32_t Index = 0;
};

class TTextStreamUndo_Typing : public TTextStreamUndo {
 public:
  // Both in ascending index order.
  std::vector<TSavedTextChar> Deleted;
  std::vector<TSavedTextChar> Inserted;
};

// Style and fill values of one character that differ between the streams;
// bit i of a mask for value (slot) i, the values in index order.
struct TTextStyleChanges {
  int32_t Index = 0;
  uint32_t StyleMask = 0;
  TMultiVarArray NewStyleValues;
  TMultiVarArray OldStyleValues;
  TMultiVarArray NewFillValues;
  TMultiVarArray OldFillValues;
  uint32_t FillMask = 0;
};

class TTextStreamUndo_TextStyleChanges : public TTextStreamUndo {
 public:
  std::vector<TTextStyleChanges> Changes;
  TTextStreamElements Elements;
};

class TTextStreamUndo_Tabs : public TTextStreamUndo {
 public:
  TTabArray Before;
  TTabArray After;
};

struct TSavedCharNo {
  int32_t Index = 0;
  char16_t CodeBefore = 0;
  char16_t CodeAfter = 0;
};

class TTextStreamUndo_CharNo : public TTextStreamUndo {
 public:
  std::vector<TSavedCharNo> Codes;
};

}  // namespace zn
