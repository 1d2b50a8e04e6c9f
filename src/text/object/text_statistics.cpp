/*
 * Adds up text counts over an object tree, formats them as lines, and builds the undo step that
 * replaces a text by its pieces. Counting recurses through the children with one shared
 * TTextStatistics; breaking goes from the selection check to the text itself and then to the
 * replace step.
 */
#include "text/object/text_statistics.h"

#include <vector>

#include "document/undo/undo_builders.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// Counts only what lies below the link, so a text box passed as the root is not counted itself.
void AddTree(const TZnLink& link, TTextStatistics& s) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    const TZnLink* child = link.GetChildObj(i);
    if (!child) continue;
    if (const auto* text = dynamic_cast<const TznTextBox*>(child)) {
      ++s.TextBoxes;
      text->AddTextStatistics(s.Words, s.CharsNoSpaces, s.Paragraphs, s.CharsWithSpaces);
    }
    // Runs for text boxes as well, so texts nested under another text are counted too.
    AddTree(*child, s);
  }
}

}  // namespace

TTextStatistics CollectTextStatistics(const TZnLink* root) {
  TTextStatistics s;
  if (root) AddTree(*root, s);
  return s;
}

std::string FormatTextStatistics(const TTextStatistics& s) {
  const auto line = [](const char* label, int32_t n) { return std::string(label) + "\t\t" + std::to_string(n) + "\n"; };
  return line("Text boxes", s.TextBoxes) + line("Word Count", s.Words) +
         line("Characters (no spaces)", s.CharsNoSpaces) + line("Characters (with spaces)", s.CharsWithSpaces) +
         line("Paragraphs", s.Paragraphs);
}

TRef<TznUndo_LinkChange> MakeBreakTextUndo(TznTextBox* text, int32_t breakType) {
  if (!text || !text->GetParentLink()) return nullptr;
  const std::vector<TRef<TznTextBox>> pieces = text->BreakApart(breakType);
  if (pieces.empty()) return nullptr;
  std::vector<TZnLink*> links;
  // These are borrowed pointers; pieces holds the references that keep the new texts alive during
  // the call below.
  for (const auto& piece : pieces) links.push_back(piece.get());
  return MakeReplaceLinkUndo(text, links, kBreakTextCaption);
}

TRef<TznUndo_LinkChange> MakeBreakTextUndo(const TInterfaceList& selection, int32_t breakType) {
  if (selection.size() != 1) return nullptr;
  // A null or non-text entry gives null here and so no step.
  auto* text = dynamic_cast<TznTextBox*>(selection.front().get());
  return text ? MakeBreakTextUndo(text, breakType) : nullptr;
}

}  // namespace zn
