/*
 * A timer calls Tick, which gathers values through the service callbacks, formats them and sends
 * each text to its status channel. The memory field needs no application state; the document
 * fields and the window clean-up do. Callbacks may be unset, and each is tested before use.
 */
#include "shell/gui_view/status_tick.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "app/doc_window/doc_window.h"
#include "document/pages/page_list.h"
#include "document/zn_document.h"
#include "shell/status_router.h"

namespace zn {
namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
constexpr int32_t kSecondsPerDay = 24 * 60 * 60;

// The effect engine keeps no tint caches of its own; the field shows that
// none are alive.
constexpr int32_t kLiveTintCaches = 0;
constexpr int32_t kLiveCachedTints = 0;

// The time of day of a day count since 1899-12-30 (its fraction).
QString TimeOfDay(double dateTime) {
  // Only the part after the whole days counts: 2.75 gives 0.75, which is 64800 seconds or 18:00.
  const double fraction = dateTime - std::floor(dateTime);
  // Rounding can reach 86400 just before midnight, and addSecs would wrap that to 00:00. The clamp
  // holds it at 86399, which is 23:59:59.
  const int32_t seconds = std::clamp(static_cast<int32_t>(std::lround(fraction * kSecondsPerDay)), 0,
                                     kSecondsPerDay - 1);
  return QLocale().toString(QTime(0, 0).addSecs(seconds), QLocale::ShortFormat);
}

}  // namespace

std::string FormatMemoryText(std::optional<int64_t> workingSet, std::optional<int64_t> available,
                             int32_t tintCaches, int32_t cachedTints) {
  QString text;
  // QString::number ignores the locale, unlike the available figure below: 1572864 bytes give
  // "1.500" everywhere.
  if (workingSet) text = QString::number(double(*workingSet) / kBytesPerMegabyte, 'f', 3) + ",  ";
  // An unknown available amount is shown as 0.00, while an unknown working set is left out.
  const double availableMb = available ? double(*available) / kBytesPerMegabyte : 0.0;
  text += "[" + QLocale().toString(availableMb, 'f', 2) + " Mb]";
  text += QString(",  > %1/%2").arg(tintCaches).arg(cachedTints);
  return text.toStdString();
}

std::string DocumentHint(const TZnDocument& doc) {
  std::string title;
  doc.GetTitle(title);
  const int32_t pages = doc.PageList ? doc.PageList->GetPageCount() : 0;
  return title + "|" + std::to_string(pages) + " pages \r" + TimeOfDay(doc.DocStat.GetOpenTime()).toStdString() +
         "\r" + doc.FileName;
}

TStatusTick::TStatusTick(TStatusTickServices services) : services_(std::move(services)) {
  timer_.setInterval(kStatusTickMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void TStatusTick::Tick() {
  // A skipped tick is not made up for; the fields keep their text until the next interval.
  if (services_.MouseHeld && services_.MouseHeld()) return;
  TAppState* state = services_.State ? services_.State() : nullptr;
  if (state && state->ShuttingDown()) return;
  const auto show = [this](const std::string& text, int32_t channel) {
    if (services_.StatusText) services_.StatusText(text, channel);
  };
  show(FormatMemoryText(services_.WorkingSet ? services_.WorkingSet() : std::nullopt,
                        services_.Available ? services_.Available() : std::nullopt, kLiveTintCaches,
                        kLiveCachedTints),
       kStatusMemory);
  if (!state) return;
  if (const TZnDocument* doc = state->GetActiveDocument()) {
    show(DocumentHint(*doc), kStatusDocumentHint);
    // A document without info counts as unrestricted. Zero sends an empty text to the lock
    // channel, other values the number itself.
    const int32_t flags = doc->DocInfo ? doc->DocInfo->Rec.Restrictions : 0;
    show(flags != 0 ? std::to_string(flags) : std::string(), kStatusLock);
  }
  if (services_.Area) ReleaseStrayDocWindows(*services_.Area, *state);
}

void ReleaseStrayDocWindows(QMdiArea& area, const TAppState& state) {
  const QList<QMdiSubWindow*> children = area.subWindowList();
  // Only the counts are compared, so the search below runs just when they differ.
  if (children.size() == static_cast<qsizetype>(state.EditWindows().size())) return;
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // The area may hold other kinds of subwindows; these are skipped and never freed here.
    auto* window = dynamic_cast<TZnDocWindow*>(*child);
    if (!window) continue;
    const bool registered = std::any_of(state.EditWindows().begin(), state.EditWindows().end(),
                                        [window](const TRef<IEditWindow>& w) { return w.get() == window; });
    // Deletion waits for the event loop, so the pointers in the list copied above stay valid
    // during the loop.
    if (!registered) window->deleteLater();
  }
}

}  // namespace zn
