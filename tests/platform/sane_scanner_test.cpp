// Scanning through SANE, against its own "test" backend.
#include <gtest/gtest.h>

#include <set>

#include "platform/scanner/sane_scanner.h"
#include "support/sane_test_backend.h"

namespace zn {
namespace {

constexpr int64_t kPlenty = int64_t{1} << 24;

TEST(SaneScanner, ListsTheTestBackendsDevice) {
  test::TSaneTestBackend backend;
  const std::vector<TScannerDevice> devices = ListScannerDevices();
  if (devices.empty()) GTEST_SKIP() << test::TSaneTestBackend::kUnavailable;
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].Name.rfind("test:", 0), 0u) << devices[0].Name;
  EXPECT_FALSE(devices[0].Caption.empty());
}

// Every way the backend sends a colour page gives 8-bit rows of the page's
// size: one frame or three, 16-bit samples, and a device that starts in grey
// is switched to colour.
TEST(SaneScanner, EveryFrameLayoutBecomesEightBitRows) {
  struct TCase {
    std::vector<std::string> Options;
    TScannedPage::TKind Kind;
  };
  const TCase cases[] = {
      {{"mode Color", "test-picture \"Color pattern\""}, TScannedPage::RGB24},
      {{"mode Color", "depth 16", "test-picture \"Color pattern\""}, TScannedPage::RGB24},
      {{"mode Color", "three-pass true", "test-picture \"Color pattern\""}, TScannedPage::RGB24},
      {{"mode Gray", "test-picture \"Grid\""}, TScannedPage::RGB24},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Options.front() + " " + c.Options[1]);
    test::TSaneTestBackend backend(c.Options);
    if (ListScannerDevices().empty()) GTEST_SKIP() << test::TSaneTestBackend::kUnavailable;
    TScannedPage page;
    std::string error;
    ASSERT_TRUE(AcquireScannerPage(0, kPlenty, page, error)) << error;
    // 20 x 10 mm at 300 dots per inch.
    EXPECT_NEAR(page.Width, 236, 2);
    EXPECT_NEAR(page.Height, 118, 2);
    EXPECT_EQ(page.Kind, c.Kind);
    const size_t channels = c.Kind == TScannedPage::RGB24 ? 3 : 1;
    ASSERT_EQ(page.Pixels.size(), size_t(page.Width) * size_t(page.Height) * channels);
    std::set<uint8_t> values(page.Pixels.begin(), page.Pixels.end());
    EXPECT_GT(values.size(), 1u) << "a picture, not one flat value";
  }
}

TEST(SaneScanner, RefusesMissingDevicesAndOversizedPages) {
  test::TSaneTestBackend backend({"mode Color"});
  if (ListScannerDevices().empty()) GTEST_SKIP() << test::TSaneTestBackend::kUnavailable;
  TScannedPage page;
  std::string error;
  EXPECT_FALSE(AcquireScannerPage(1, kPlenty, page, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(AcquireScannerPage(0, 1000, page, error));
  EXPECT_EQ(error, "The scanned page is too large");
  EXPECT_TRUE(page.Pixels.empty());
}

}  // namespace
}  // namespace zn
