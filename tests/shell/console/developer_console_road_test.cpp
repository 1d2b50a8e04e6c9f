// The developer console on a real main window with a selected rectangle:
// each button leaves its dump where a developer looks for it (a debug log
// entry, a file of the scratch folder, the memo, the paint box or its own
// caption), never on the console.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "foundation/undo/debug_log.h"
#include "shell/console/developer_console.h"
#include "shell/debug_log/debug_form.h"
#include "shell/main_window_road.h"

namespace zn {
namespace {

class DeveloperConsoleRoad : public test::TMainWindowRoad {
 protected:
  void SetUp() override {
    previousLog_ = SetDebugger(std::make_unique<TDebugger>());
    Start();
    context_->DeveloperFunctions = true;
    context_->MainForm = form_.get();
    AddRectangle(20, 20, 40, 30);
    console_ = std::make_unique<TDeveloperConsole>(context_.get(), "");
    console_->SetScratchFolder(scratch_.path());
  }
  void TearDown() override {
    console_.reset();
    if (context_) context_->MainForm = nullptr;
    TMainWindowRoad::TearDown();
    SetDebugger(std::move(previousLog_));
  }
  // The newest entry of the log with that category and text, or null.
  static const TLogEvent* Entry(const std::string& category, const std::string& text) {
    const auto& entries = Debugger()->Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->Category == category && it->Text == text) return &*it;
    return nullptr;
  }
  QPushButton* Button(const char* name) { return console_->findChild<QPushButton*>(name); }

  std::unique_ptr<TDebugger> previousLog_;
  std::unique_ptr<TDeveloperConsole> console_;
  QTemporaryDir scratch_;
};

TEST_F(DeveloperConsoleRoad, DumpsReachTheDebugLog) {
  struct TCase {
    const char* Caption;
    const char* Category;
    const char* Text;
    const char* DetailHolds;  // null: any detail
  };
  const TCase cases[] = {
      {"dump tool links", "Usr", "Tools", "aa"},
      {"text res dump", "Usr", "Texture FileReslist", nullptr},
      {"tx32 paths", "usr", "TextureResDump", nullptr},
      {"curve", "usr", "CurveData", nullptr},
      {"font cache", "usr", "Fontstate", nullptr},
      {"Recalc A", "usr", "FontUsage", nullptr},
      {"Sel DocRes", "Usr", "DocRes", "[Textures]"},
      {"obj table", "usr", "ObjTable Dump", "\t2 (1)\t"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    ASSERT_TRUE(console_->Press(c.Caption));
    const TLogEvent* entry = Entry(c.Category, c.Text);
    ASSERT_NE(entry, nullptr);
    if (c.DetailHolds) {
      EXPECT_NE(entry->Detail.find(c.DetailHolds), std::string::npos) << entry->Detail;
    }
  }
  // At least the rectangle's four corners, one line each.
  const std::string& points = Entry("usr", "CurveData")->Detail;
  EXPECT_GE(std::count(points.begin(), points.end(), '\n'), 4) << points;

  Button("SpeedButton13")->click();
  const auto& entries = Debugger()->Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().Category, "usr");
  EXPECT_TRUE(entries.back().Text.starts_with("Grad: ")) << entries.back().Text;

  Button("SpeedButton81")->click();
  EXPECT_EQ(Button("SpeedButton81")->text(), QString::number(form_->height()));
}

TEST_F(DeveloperConsoleRoad, WritersLeaveTheirFilesAndTexts) {
  const QDir scratch(scratch_.path());
  ASSERT_TRUE(console_->Press("tx32 paths"));
  const QFileInfo headers(scratch.filePath("t32FR.bin"));
  ASSERT_TRUE(headers.exists());
  EXPECT_EQ((headers.size() - 8) % 48, 0);
  EXPECT_TRUE(QFileInfo::exists(scratch.filePath("t32fn.txt")));

  const QString geometry = scratch.filePath("sel.geo");
  console_->findChild<QLineEdit*>("Edit3")->setText(geometry);
  ASSERT_TRUE(console_->Press("save geo"));
  const qint64 geoSize = QFileInfo(geometry).size();
  EXPECT_GT(geoSize, 76);
  EXPECT_EQ((geoSize - 76) % 12, 0) << "one 76-byte header and 12-byte points";

  ASSERT_TRUE(console_->Press("SavePNG"));
  EXPECT_TRUE(QFileInfo::exists(scratch.filePath("test.png")));

  const QString objects = scratch.filePath("sel.zObj");
  console_->findChild<QLineEdit*>("FilenameEdit1")->setText(objects);
  ASSERT_TRUE(console_->Press("save objs"));
  EXPECT_GT(QFileInfo(objects).size(), 0);

  ASSERT_TRUE(console_->Press("exp fs"));
  EXPECT_TRUE(console_->Memo()->toPlainText().startsWith("FillCno: $")) << console_->Memo()->toPlainText().toStdString();
  ASSERT_TRUE(console_->Press("<~fs"));
  EXPECT_TRUE(console_->Memo()->toPlainText().startsWith("~ExFillData=<$")) << console_->Memo()->toPlainText().toStdString();
  ASSERT_TRUE(console_->Press(">~fs"));

  ASSERT_TRUE(console_->Press("cmf"));
  const QLabel* paintBox = console_->findChild<QLabel*>("pb");
  ASSERT_FALSE(paintBox->pixmap().isNull());
  const QImage drawn = paintBox->pixmap().toImage();
  bool inked = false;
  for (int y = 0; y < drawn.height() && !inked; ++y)
    for (int x = 0; x < drawn.width() && !inked; ++x) inked = drawn.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(inked) << "the page's rectangle is rendered";

  auto* lock = console_->findChild<QCheckBox*>("LockMenu");
  QMenuBar* bar = form_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  lock->setChecked(true);
  EXPECT_FALSE(bar->updatesEnabled());
  lock->setChecked(false);
  EXPECT_TRUE(bar->updatesEnabled());
}

}  // namespace
}  // namespace zn
