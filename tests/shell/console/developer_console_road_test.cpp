// The developer console on a real main window with a selected rectangle:
// each button leaves its dump where a developer looks for it (a debug log
// entry, a file of the scratch folder, the memo, the paint box or its own
// caption), never on the console.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "document/undo/undo_builders.h"
#include "foundation/stream/file_read_stream.h"
#include "foundation/undo/debug_log.h"
#include "geometry/fill/fill_placement.h"
#include "images/native_image_data.h"
#include "import/clipart/clip_art_file.h"
#include "platform/font_face.h"
#include "shell/console/developer_console.h"
#include "shell/debug_log/debug_form.h"
#include "shell/main_window_controls.h"
#include "shell/main_window_road.h"
#include "shell/splash/splash_form.h"
#include "support/image_pictures.h"
#include "text/font_server.h"
#include "text/renamed_font.h"

namespace zn {
namespace {

// Presses the console's buttons, by caption through Press or by object name through Button, and
// reads each result back from where it was left. The console, the main form and the tests share
// one context, while the dumps go through the process-wide log that Debugger() returns, so a log
// of the test's own is put in before the window starts. Each test begins with one rectangle
// already on the page. Tearing down has to run in order: the console, the context's pointer to the
// form, the window itself, and last the earlier log.
class DeveloperConsoleRoad : public test::TMainWindowRoad {
 protected:
  void SetUp() override {
    // SetDebugger hands back the log that was in place, which is kept so that TearDown can restore
    // it for the tests that follow in the same process.
    previousLog_ = SetDebugger(std::make_unique<TDebugger>());
    // A failed start returns from SetUp here, before the context is used below. TearDown still
    // runs then, which is why it checks context_ first.
    ASSERT_NO_FATAL_FAILURE(Start());
    context_->DeveloperFunctions = true;
    context_->MainForm = form_.get();
    rectangle_ = AddRectangle(20, 20, 40, 30);
    console_ = std::make_unique<TDeveloperConsole>(context_.get(), "");
    // The dumps land in a temporary folder that is deleted together with the fixture.
    console_->SetScratchFolder(scratch_.path());
  }
  void TearDown() override {
    // The console was given a bare pointer to the context, so it goes before the base class takes
    // the window down.
    console_.reset();
    if (context_) context_->MainForm = nullptr;
    TMainWindowRoad::TearDown();
    SetDebugger(std::move(previousLog_));
  }
  // The newest entry of the log with that category and text, or null.
  static const TLogEvent* Entry(const std::string& category, const std::string& text) {
    const auto& entries = Debugger()->Entries();
    // Searching from the back finds the latest of several equal dumps. The match is exact, so
    // "Usr" and "usr" are different categories. The pointer refers into the log and must not be
    // kept across a change of it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->Category == category && it->Text == text) return &*it;
    return nullptr;
  }
  QPushButton* Button(const char* name) { return console_->findChild<QPushButton*>(name); }
  // The edit is used without a null check, so the name has to be that of an existing line edit.
  void Type(const char* edit, const QString& text) { console_->findChild<QLineEdit*>(edit)->setText(text); }

  TznCurveObj* rectangle_ = nullptr;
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
  // The comparison is "at least" because an outline may be dumped with more lines than it has
  // corners.
  EXPECT_GE(std::count(points.begin(), points.end(), '\n'), 4) << points;

  Button("SpeedButton13")->click();
  const auto& entries = Debugger()->Entries();
  // This entry's text varies after its prefix, so the test takes the newest entry instead of
  // looking one up by its full text.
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
  // The file is 8 bytes followed by records of 48, so two records make 104 bytes and 96 % 48 = 0.
  // An empty file would give -8 and fail.
  EXPECT_EQ((headers.size() - 8) % 48, 0);
  EXPECT_TRUE(QFileInfo::exists(scratch.filePath("t32fn.txt")));

  const QString geometry = scratch.filePath("sel.geo");
  console_->findChild<QLineEdit*>("Edit3")->setText(geometry);
  ASSERT_TRUE(console_->Press("save geo"));
  const qint64 geoSize = QFileInfo(geometry).size();
  // A missing file has size 0 and fails here, and so does a header without points. Four points
  // would make 76 + 48 = 124 bytes.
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
  // This button is only checked for being accepted; it runs while the memo still holds the text of
  // the press before.
  ASSERT_TRUE(console_->Press(">~fs"));

  ASSERT_TRUE(console_->Press("cmf"));
  const QLabel* paintBox = console_->findChild<QLabel*>("pb");
  ASSERT_FALSE(paintBox->pixmap().isNull());
  const QImage drawn = paintBox->pixmap().toImage();
  bool inked = false;
  // The scan stops at the first pixel that differs from opaque white. The comparison includes the
  // alpha byte.
  for (int y = 0; y < drawn.height() && !inked; ++y)
    for (int x = 0; x < drawn.width() && !inked; ++x) inked = drawn.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(inked) << "the page's rectangle is rendered";

  auto* lock = console_->findChild<QCheckBox*>("LockMenu");
  QMenuBar* bar = form_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Ticking the box suspends the menu bar's repainting, and clearing it must switch the repainting
  // on again.
  lock->setChecked(true);
  EXPECT_FALSE(bar->updatesEnabled());
  lock->setChecked(false);
  EXPECT_TRUE(bar->updatesEnabled());
}

// The copy button of the text fly-out.
constexpr int32_t kConsoleFlyoutCopyButton = 12521;
constexpr int32_t kConsoleTextFlyout = 505;

TEST_F(DeveloperConsoleRoad, FontFilesJoinTheFontServer) {
  struct TCase {
    const char* Caption;
    const char* Family;  // as long as "DejaVu Sans"
    bool Installed;
  };
  // The two families have different names, so the font installed by the first case cannot satisfy
  // the lookups of the second.
  const TCase cases[] = {{"install ms font", "Zconsole Sa", true}, {"Add fnt ^", "Zmemory Sns", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    Type("Edit8", QString::fromStdString(
                      test::RenamedFontFile(scratch_.path().toStdString(), c.Family, std::string(c.Family) + ".ttf")));
    ASSERT_TRUE(console_->Press(c.Caption));
    EXPECT_EQ(console_->windowTitle(), QString(c.Family) + ", Book");
    EXPECT_GE(context_->Fonts->IndexOfFont(c.Family), 0);
    // Both buttons add the font to the program's server, but only the first also makes it
    // available by name outside it.
    EXPECT_EQ(TFontFace::OpenInstalled(c.Family, 0) != nullptr, c.Installed) << "only an installed font is found by name";
  }
  // Counted after both fonts have joined, so that any later difference comes from the missing
  // file.
  const int32_t count = context_->Fonts->GetChoiceCount();
  Type("Edit8", scratch_.filePath("missing.ttf"));
  ASSERT_TRUE(console_->Press("Add fnt ^"));
  EXPECT_EQ(context_->Fonts->GetChoiceCount(), count) << "a missing file adds nothing";
}

TEST_F(DeveloperConsoleRoad, SelectionBecomesClipArtSplashAndClipboardImage) {
  // Clip art: the 40 x 30 rectangle at (20, 20) moved to the origin and
  // scaled so that its width fills the 200 units of the format, in its
  // colour.
  ASSERT_TRUE(dynamic_cast<IFilledObj*>(rectangle_)->SetFillRef(0x10E02010, false));
  const QString clip = scratch_.filePath("sel.zclip");
  // The button asks for a file name, so the answer has to be ready before the press.
  dialogs_.FileAnswer = clip.toStdString();
  ASSERT_TRUE(console_->Press("save zclip"));
  const std::optional<TClipArtPaths> paths = LoadClipArtFile(clip.toStdString());
  ASSERT_TRUE(paths && paths->size() == 1u);
  const TRect2D bounds = paths->front()->GetBounds();
  // Coordinates are stored in steps of one over the pack factor, so rounding may move an edge by
  // up to one step.
  const float step = 1 / kClipArtPackFactor;
  EXPECT_NEAR(bounds.Left, 0, step);
  EXPECT_NEAR(bounds.Top, 0, step);
  EXPECT_NEAR(bounds.Right, 200, step);
  // The scale is 200 / 40 = 5, which turns the height of 30 into 150.
  EXPECT_NEAR(bounds.Bottom, 150, step);
  EXPECT_EQ(paths->front()->FillColor, 0x10E02010u);

  // The splash picture: the page's size in whole millimetres, the one
  // before kept beside it.
  const std::string splash = context_->Paths.GetSysPath(kSplashImagePath);
  ASSERT_FALSE(splash.empty());
  QDir().mkpath(QFileInfo(QString::fromStdString(splash)).path());
  {
    // The inner block closes the file, so its bytes are on disk before the console sets it aside.
    QFile before(QString::fromStdString(splash));
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("before");
  }
  ASSERT_TRUE(console_->Press("save Splash.fp"));
  QFile kept(QString::fromStdString(splash + ".old"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("before"));
  TFileReadStream stream(splash);
  const TRef<TNativeImageData> picture = MakeRef<TNativeImageData>();
  ASSERT_TRUE(picture->LoadFromStream(stream));
  EXPECT_EQ(picture->Format, kImageRGBA32);
  // A part of a millimetre still needs a whole pixel: a width of 210.5 would give 211.
  EXPECT_EQ(picture->Width, int32_t(std::ceil(Page()->GetPageWidth())));
  EXPECT_EQ(picture->Height, int32_t(std::ceil(Page()->GetPageHeight())));
  // The rectangle covers 20 to 60 across and 20 to 50 down, so (30, 30) is inside it and (5, 5) is
  // outside. The top byte of a pixel is its alpha.
  EXPECT_NE(picture->GetPixel(30, 30) >> 24, 0u) << "the rectangle is drawn";
  EXPECT_EQ(picture->GetPixel(5, 5) >> 24, 0u) << "the rest stays clear";

  // The image a picture outputs reaches the clipboard.
  TRef<TznImageShape> image =
      PictureObject(PaintedBitmap(6, 4, [](int32_t x, int32_t) { return RedBlueHalves(x, 6); }), {100, 100});
  doc_->UndoMan->AddUndo(MakeInsertLinkUndo(image.get(), Page(), false, "Picture", -1).Detach(), true);
  // The picture replaces the rectangle as the selection, so the button has an image to work on.
  Select({image.get()});
  // The clipboard is shared by the whole process, so it is emptied first; otherwise an image left
  // there earlier could pass the test.
  QApplication::clipboard()->clear();
  Button("SpeedButton32")->click();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  // Red at the left end and blue at the right also shows that the copy is not mirrored.
  EXPECT_EQ(QColor(copied.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(copied.pixel(copied.width() - 1, 0)), QColor(Qt::blue));
}

TEST_F(DeveloperConsoleRoad, PopupShowsTheToolsFlyoutAtTheFixedPoint) {
  Type("Edit2", QString::number(kConsoleTextFlyout));
  ASSERT_TRUE(console_->Press("popup"));
  QWidget* flyout = nullptr;
  // The console gives out no pointer to the fly-out, so it is recognised as the visible top-level
  // window that holds the copy button.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && test::ToolControl(*window, kConsoleFlyoutCopyButton)) flyout = window;
  ASSERT_NE(flyout, nullptr);
  // At the point, or left of and above it where the screen ends.
  const QRect at = flyout->geometry();
  // QRect's right() is left + width - 1, so right() + 1 is the first column past the window. A
  // fly-out 100 wide placed to the left, with a gap of 3, starts at 397: 496 + 1 + 3 = 500.
  // Vertically there is no gap.
  EXPECT_TRUE(at.left() == 500 || at.right() + 1 + 3 == 500) << at.left();
  EXPECT_TRUE(at.top() == 500 || at.bottom() + 1 == 500) << at.top();
  ASSERT_TRUE(context_->ProcessIdle);
  // Nothing is checked after this click; it only has to return.
  Button("SpeedButton10")->click();
}

}  // namespace
}  // namespace zn
