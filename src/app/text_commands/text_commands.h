#pragma once
// The document editor's commands on text objects: fitting a text to a path,
// converting it to another text kind, breaking it apart, and the text and
// document statistics. Each command returns one new undo step (or null when
// there is nothing to do) and leaves the document itself alone, except that
// fitting to a path gives the path object a link number when it has none.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

inline constexpr char kFitTextToPathHelp[] =
    "To fit text to a path, you must have a single text object and a path shape selected";

// Text kinds of ConvertText.
enum : int32_t { kTextArtistic = 0, kTextArc = 1, kTextVertical = 2, kTextOnPath = 3, kTextBox = 4 };

// "Fit Text to Path" (object mode) for exactly two selected objects, a text
// object and an object that gives curves, in either order (the first one is
// tried as the text first). Null, with WrongSelection set, for any other
// selection; null alone when the conversion gives nothing.
TRef<TZnUndo> FitTextToPath(const TInterfaceList& selection, bool& wrongSelection);
// "Conver text": the one selected text object replaced by its conversion to
// Kind (1 arc, 2 vertical, 4 box, any other artistic); null when it has
// that kind already or for another selection.
TRef<TZnUndo> ConvertText(const TInterfaceList& selection, int32_t kind);
// "Break text" (object mode): the one selected text object replaced by its
// pieces (0 characters, 1 words, 2 lines, 3 paragraphs).
TRef<TZnUndo> BreakText(const TInterfaceList& selection, int32_t kind);

// The text counts of every text object of the document's pages, as lines;
// empty without a document.
std::vector<std::string> GetTextStatistics(const TZnDocument* doc);
// Name, file, creation time and page count, then the text counts; empty
// without a document.
std::vector<std::string> GetDocStatistics(const TZnDocument* doc);
// Days since 30 December 1899 (local time) in the system's short date and
// long time format.
std::string FormatDocumentTime(double days);

}  // namespace zn
