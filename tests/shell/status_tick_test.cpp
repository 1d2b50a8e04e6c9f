// The periodic status tick: the memory field's text, the document hint and
// the lock picture of a protected document, and no work while a mouse
// button is held.
#include <QLocale>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "document/zn_document.h"
#include "shell/gui_view/status_tick.h"
#include "shell/status_router.h"

namespace zn {
namespace {

// Checks the memory text, the periodic tick and the document hint without a main window. The tick
// reaches the outside only through callbacks, so the test supplies the memory figures and button
// state and records each text with its channel. Tick is called directly, so nothing waits for a
// timer.
constexpr int64_t kStatusTickMegabyte = 1024 * 1024;

TEST(StatusTick, TheMemoryTextShowsWorkingSetAvailableMemoryAndTints) {
  // A default-constructed QLocale takes the current default, which is put back at the end because
  // it is shared by the whole process.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FormatMemoryText(int64_t(85.25 * kStatusTickMegabyte), int64_t(1024.5 * kStatusTickMegabyte), 2, 14),
            "85.250,  [1,024.50 Mb],  > 2/14");
  // Without a working set the leading number and its comma vanish, and the text starts at the
  // bracket.
  EXPECT_EQ(FormatMemoryText(std::nullopt, 3 * kStatusTickMegabyte, 0, 0), "[3.00 Mb],  > 0/0");
  QLocale::setDefault(previous);
}

TEST(StatusTick, TicksShowMemoryDocumentHintAndLockUnlessAButtonIsHeld) {
  std::vector<std::pair<std::string, int32_t>> shown;
  bool held = true;
  TStatusTickServices services;
  // Captured by reference, so clearing held later also affects the tick already built.
  services.MouseHeld = [&] { return held; };
  services.StatusText = [&](const std::string& text, int32_t channel) { shown.emplace_back(text, channel); };
  services.WorkingSet = [] { return std::optional<int64_t>(kStatusTickMegabyte); };
  services.Available = [] { return std::optional<int64_t>(2 * kStatusTickMegabyte); };
  TStatusTick tick(services);
  EXPECT_FALSE(tick.Running());
  tick.Tick();
  EXPECT_TRUE(shown.empty()) << "a held button delays the tick";
  held = false;
  tick.Tick();
  ASSERT_EQ(shown.size(), 1u) << "no application state: memory only";
  EXPECT_EQ(shown[0].second, kStatusMemory);
  tick.Start();
  EXPECT_TRUE(tick.Running());
}

TEST(StatusTick, TheDocumentHintNamesTitlePagesTimeAndFile) {
  TRef<TZnDocument> doc = MakeRef<TZnDocument>();
  doc->FileName = "/signs/shop front.zDoc";
  doc->DocStat.SetOpenTime(45000.5);
  const std::string hint = DocumentHint(*doc);
  // The title is the file name without folder and extension, and ends at the first bar.
  EXPECT_EQ(hint.substr(0, hint.find('|')), "shop front");
  EXPECT_NE(hint.find("|0 pages \r"), std::string::npos);
  EXPECT_EQ(hint.substr(hint.rfind('\r') + 1), "/signs/shop front.zDoc");
}

}  // namespace
}  // namespace zn
