/*
 * Builds undo steps for changes to text objects and formats statistics as lines. The change
 * commands check the selection, make a converted object beside the original and return a step that
 * swaps the two; the caller has to execute it. Breaking apart leaves the whole job to its undo
 * builder. The document statistics are extended with the text statistics, so both show the same
 * counts.
 */
#include "app/text_commands/text_commands.h"

#include <QDateTime>
#include <QLocale>

#include "app/placement/placement_scene.h"
#include "document/pages/page_list.h"
#include "document/shapes/geo_source.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/link_numbers.h"
#include "text/object/text_box.h"
#include "text/object/text_statistics.h"

namespace zn {
namespace {

TznTextBox* AsText(const TRef<IInterface>& item) { return dynamic_cast<TznTextBox*>(item.get()); }

TznTextBox* SingleText(const TInterfaceList& selection) {
  return selection.size() == 1 ? AsText(selection.front()) : nullptr;
}

// Passes null through, so callers can wrap a builder's result without testing it first.
TRef<TZnUndo> InObjectMode(TRef<TZnUndo> step) {
  if (step) step->UndoID = kObjectModeUndoID;
  return step;
}

std::string Count(int32_t n) { return std::to_string(n); }

}  // namespace

TRef<TZnUndo> FitTextToPath(const TInterfaceList& selection, bool& wrongSelection) {
  // Set at the start so that both early returns below report a wrong selection. It is cleared once
  // a text and a path are found.
  wrongSelection = true;
  if (selection.size() != 2) return nullptr;
  TznTextBox* text = nullptr;
  TZnLink* path = nullptr;
  // Tries both orders. When both objects are texts that also give curves, the first selected one
  // becomes the text and the second the path.
  for (const auto& [t, p] : {std::pair{selection[0], selection[1]}, std::pair{selection[1], selection[0]}}) {
    if (AsText(t) && Supports<IGeoSource>(p)) {
      text = AsText(t);
      // A curve source that is not a link leaves path null, and the loop still stops here, so the
      // selection counts as wrong.
      path = dynamic_cast<TZnLink*>(p.get());
      break;
    }
  }
  if (!text || !path) return nullptr;
  wrongSelection = false;
  // Written straight to the path object before the conversion, so the number stays even when the
  // conversion then returns null.
  if (path->GetLinkNumber() == 0) path->SetLinkNumber(NextLinkNumber());
  TRef<TznTextBox> onPath = text->ConvertToPathText();
  if (!onPath) return nullptr;
  // The path is attached before packing, so the layout runs with its path in place.
  onPath->SetPathSource(TRef<TZnLink>(path));
  onPath->PackText(false);
  return InObjectMode(MakeReplaceLinkByOneUndo(text, onPath.get(), "Fit Text to Path"));
}

TRef<TZnUndo> ConvertText(const TInterfaceList& selection, int32_t kind) {
  TznTextBox* text = SingleText(selection);
  // Text that already has the wanted kind gives no step, which keeps an empty change out of the
  // undo list.
  if (!text || text->GetKind(false) == kind) return nullptr;
  TRef<TznTextBox> converted = kind == kTextArc        ? text->ConvertToArcText()
                               : kind == kTextVertical ? text->ConvertToVerticalText()
                               : kind == kTextBox      ? text->ConvertToTextBox()
                                                       : text->ConvertToArtisticText();
  if (!converted) return nullptr;
  return MakeReplaceLinkByOneUndo(text, converted.get(), "Conver text");
}

TRef<TZnUndo> BreakText(const TInterfaceList& selection, int32_t kind) {
  return InObjectMode(MakeBreakTextUndo(selection, kind));
}

std::vector<std::string> GetTextStatistics(const TZnDocument* doc) {
  if (!doc) return {};
  const TTextStatistics s = CollectTextStatistics(doc->PageList.get());
  // Each character count stands on the first line of a two-line label; the second line carries
  // only the qualifier.
  return {"Text boxes\t\t" + Count(s.TextBoxes),
          "Word Count\t\t" + Count(s.Words),
          "Characters\t\t" + Count(s.CharsNoSpaces),
          "(no spaces)\t\t ",
          "",
          "Characters\t\t" + Count(s.CharsWithSpaces),
          "(with spaces)\t\t ",
          "",
          "Paragraphs\t\t" + Count(s.Paragraphs)};
}

std::vector<std::string> GetDocStatistics(const TZnDocument* doc) {
  if (!doc) return {};
  std::string title;
  doc->GetTitle(title);
  std::vector<std::string> lines = {"Document Name\t\t" + title,
                                    "Path:\t\t" + doc->FileName,
                                    "Created\t\t" + FormatDocumentTime(doc->DocStat.GetCreateTime()),
                                    "",
                                    "Page Count\t\t" + Count(doc->PageList ? doc->PageList->GetChildCount() : 0),
                                    ""};
  // The returned vector is a temporary that lives until the loop ends, so its strings can be moved
  // out.
  for (std::string& line : GetTextStatistics(doc)) lines.push_back(std::move(line));
  return lines;
}

std::string FormatDocumentTime(double days) {
  const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  // A day has 86400000 milliseconds, so 1.5 days become 129600000, noon on 31 December 1899. The
  // cast truncates towards zero, so half a millisecond is added away from zero to round to the
  // nearest one.
  const QDateTime time = epoch.addMSecs(static_cast<qint64>(days * 86400000.0 + (days < 0 ? -0.5 : 0.5)));
  const QLocale locale = QLocale::system();
  return (locale.toString(time.date(), QLocale::ShortFormat) + " " + locale.toString(time.time(), QLocale::LongFormat))
      .toStdString();
}

}  // namespace zn
