// The output road end to end, in the real main window on the installed
// program data and an empty home: cutting the sample sign from the Output
// menu and from the cut file manager, sending a page to the RIP and
// printing copies into a PDF file. Every road is driven through the main
// menu's entries; the messages the program shows go to a recording sink.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "app/doc_editor/recording_dialogs.h"
#include "app/output_commands/doc_cut_page.h"
#include "app/selection/curve_conversion.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/shapes/geo_source.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "foundation/stream/file_read_stream.h"
#include "images/zn_image_shape.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "output/cutting/cut_spool_file.h"
#include "output/metafile/cmf_writer.h"
#include "output/rip/rip_job.h"
#include "shell/dialogs/print_form.h"
#include "shell/dialogs/rip_form.h"
#include "shell/main_form.h"
#include "shell/painter_control.h"
#include "shell/shell_context.h"
#include "shell/shell_output_services.h"
#include "shell/startup_registrations.h"
#include "main_window_actions.h"
#include "serve_events.h"
#include "startup_test_support.h"
#include "support/circle_curve.h"
#include "support/image_pictures.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

enum : int32_t {
  kSelectAll = 500301,
  kClone = 500180,
};
constexpr int32_t kSpoolFolderID = 17;
constexpr int32_t kRipJobsID = 21;
constexpr int32_t kBuiltInRed = 0x10FF0000;
constexpr float kLengthTolerance = 0.1f;

// The cut geometry of one colour: its bounds and the length of its paths.
struct TCutShape {
  TRect2D Bounds = kEmptyCutBounds;
  float Length = 0;
  void Add(const TRect2D& r, float length) {
    Bounds = CutBoundsUnion(Bounds, r);
    Length += length;
  }
};

float QuadLength(TPoint2D a, TPoint2D c, TPoint2D b) {
  float length = 0;
  TPoint2D previous = a;
  for (int i = 1; i <= 64; ++i) {
    const float t = i / 64.0f, s = 1 - t;
    const TPoint2D p{s * s * a.X + 2 * s * t * c.X + t * t * b.X, s * s * a.Y + 2 * s * t * c.Y + t * t * b.Y};
    length += std::hypot(p.X - previous.X, p.Y - previous.Y);
    previous = p;
  }
  return length;
}

// The knife path of a spool file: its bounds and length (controls are
// quadratic Bezier control points).
TCutShape SpoolShape(const TCutfileContents& file) {
  TCutShape shape;
  TPoint2D at{}, control{};
  bool curved = false;
  for (const TCutfileRecord& r : file.Records) {
    const uint32_t op = r.Op & 0xFFFF;
    const TPoint2D p{r.X, r.Y};
    if (op == kCutOpEnd) break;
    if (op == kCutOpControl) {
      control = p;
      curved = true;
      continue;
    }
    if (op == kCutOpLine)
      shape.Add({std::min(at.X, p.X), std::min(at.Y, p.Y), std::max(at.X, p.X), std::max(at.Y, p.Y)},
                curved ? QuadLength(at, control, p) : std::hypot(p.X - at.X, p.Y - at.Y));
    curved = false;
    at = p;
  }
  return shape;
}

// The page's cut outlines by fill reference, turned by a half turn within
// the bounds of all of them, as the cutter gets them.
std::map<int32_t, TCutShape> PageCutShapes(TZnDocument& doc, TznPageObj& page) {
  const TRef<ICutPageSource> source = MakeDocCutPage(&doc, &page);
  std::vector<std::pair<int32_t, TGeoCurvePtr>> curves;
  TRect2D all = kEmptyCutBounds;
  for (int32_t i = 0; i < page.GetChildCount(); ++i) {
    const TRef<IGeoSource> geo = Supports<IGeoSource>(page.GetChildObj(i));
    if (!geo) continue;
    for (TGeoCurvePtr& curve : geo->GetCurvesIf(kCutCurveCaps)) {
      if (!curve || curve->GetPointCount() == 0) continue;
      TGeoCurvePtr world = curve->MakeWorldCopy();
      all = CutBoundsUnion(all, world->GetBounds());
      curves.emplace_back(source->ResolveChildFill(i, static_cast<int32_t>(curve->Color)), std::move(world));
    }
  }
  std::map<int32_t, TCutShape> shapes;
  for (const auto& [fill, curve] : curves) {
    const TRect2D b = curve->GetBounds();
    float length = 0;
    for (int32_t c = 0; c < curve->GetContourCount(); ++c) length += curve->GetContour(c)->GetLength();
    shapes[fill].Add({all.Right - b.Right, all.Bottom - b.Bottom, all.Right - b.Left, all.Bottom - b.Top}, length);
  }
  return shapes;
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == extension) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

TCutfileContents ReadSpoolFile(const std::string& name) {
  TFileReadStream stream(name);
  return ReadCutfile(stream);
}

// Looks for the modal dialog of type T every 20 ms until it shows, then runs
// Work on it.
template <class T>
void PollForModal(const std::function<void(T&)>& work) {
  if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
    work(*dialog);
    return;
  }
  QTimer::singleShot(20, [work] { PollForModal<T>(work); });
}

// Runs Work on the modal dialog of type T once it shows; the dialog must be
// closed by Work.
template <class T>
void WhenModal(std::function<void(T&)> work) {
  QTimer::singleShot(0, [work] { PollForModal<T>(work); });
}

class OutputRoadTest : public testing::Test {
 protected:
  OutputRoadTest() {
    CreateBackgroundPainting();
    // The installed program (the build's staged data) on an empty home.
    fixture.host_.Executable = FromExecutableFolder(ZN_PROGRAM_REL);
  }
  ~OutputRoadTest() override { FreeBackgroundPainting(); }

  // The main window on the sample sign, its document active, or on a new
  // document opened after it (a start without a file shows the start page).
  void Open(bool sample = true) {
    context = fixture.MakeContext();
    context->Arguments = {kProgramDataDir + "/samples/sign_sample.zDoc"};
    InstallEditModes(*context);
    form = std::make_unique<TZnAppMainform>(*context, TMainFormParts());
    form->BuildGui(false);
    form->show();
    ASSERT_TRUE(ServeUntil([&] { return form->FirstDocumentDone(); }));
    editor = context->DocEditor;
    ASSERT_NE(editor, nullptr);
    editor->State().Dialogs = &messages;
    if (!sample) context->FileCommands->NewDocument();
    doc = editor->State().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    page = editor->State().GetActivePage();
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    if (doc) doc->Saved = true;
    if (form) {
      EXPECT_TRUE(form->close());
    }
    form.reset();
    context.reset();
  }

  bool Run(int32_t actionID) {
    return RunMenuAction(*form, *context->ToolMan, actionID, [this] { form->RunIdlePass(); });
  }
  std::string Folder(int32_t pathID) const { return context->Paths.GetSysPath(pathID); }

  // Each spool file's shape against the page's outlines of its colour.
  void ExpectSpoolFilesMatchThePage(const std::vector<std::string>& files, const std::map<int32_t, TCutShape>& shapes) {
    for (const std::string& name : files) {
      const TCutfileContents file = ReadSpoolFile(name);
      const auto expected = shapes.find(file.Header.FillRef);
      ASSERT_NE(expected, shapes.end()) << name << " holds a colour the page does not";
      const TCutShape cut = SpoolShape(file);
      const TRect2D& e = expected->second.Bounds;
      EXPECT_NEAR(RectWidth(cut.Bounds), RectWidth(e), kLengthTolerance) << name;
      EXPECT_NEAR(RectHeight(cut.Bounds), RectHeight(e), kLengthTolerance) << name;
      EXPECT_NEAR(cut.Length, expected->second.Length, kLengthTolerance) << name;
    }
  }

  TShellFixture fixture;
  std::unique_ptr<TShellContext> context;
  std::unique_ptr<TZnAppMainform> form;
  TRecordingDialogs messages;
  TDocEditor* editor = nullptr;
  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
};

TEST_F(OutputRoadTest, CuttingTheSampleWritesOneSpoolFilePerColourIntoTheDefaultFolder) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Run(kSelectAll));
  ASSERT_TRUE(ServeUntil([&] { return doc->Selection->GetCount() == page->GetChildCount(); }));
  const std::map<int32_t, TCutShape> shapes = PageCutShapes(*doc, *page);
  ASSERT_GE(shapes.size(), 2u);

  ASSERT_TRUE(Run(kActionCutPage));
  const std::string spool = Folder(kSpoolFolderID);
  ASSERT_FALSE(spool.empty());
  EXPECT_EQ(spool, fixture.host_.DataHome + "/CorvaneCorp/ZantrelDemo/Cutfiles/");
  ASSERT_TRUE(ServeUntil([&] { return FilesIn(spool, ".Cut").size() >= shapes.size(); }));
  const std::vector<std::string> files = FilesIn(spool, ".Cut");
  EXPECT_EQ(files.size(), shapes.size()) << "one tile per colour on the default media";
  ExpectSpoolFilesMatchThePage(files, shapes);
  // No spooler is set up on a fresh install: the user learns where the job
  // is and what to set.
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("saved in " + spool), std::string::npos) << messages.Messages[0];
  EXPECT_NE(messages.Messages[0].find("Cut Spooler Program"), std::string::npos) << messages.Messages[0];
}

TEST_F(OutputRoadTest, CutAllOfTheCutFileManagerLeavesOutTheUntickedColour) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::map<int32_t, TCutShape> shapes = PageCutShapes(*doc, *page);
  int32_t unticked = 0;
  WhenModal<TCutDialogForm>([&](TCutDialogForm& dialog) {
    QTreeWidgetItem* first = dialog.ColorList()->topLevelItem(0);
    ASSERT_NE(first, nullptr);
    unticked = dialog.Model().Manager()->Colors[0];
    first->setCheckState(0, Qt::Unchecked);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Cut All") button->click();
    dialog.reject();
  });
  ASSERT_TRUE(Run(kActionCutFileManager));
  const std::string spool = Folder(kSpoolFolderID);
  ASSERT_TRUE(ServeUntil([&] { return !FilesIn(spool, ".Cut").empty() && !QApplication::activeModalWidget(); }));
  const std::vector<std::string> files = FilesIn(spool, ".Cut");
  EXPECT_EQ(files.size(), shapes.size() - 1);
  for (const std::string& name : files) EXPECT_NE(ReadSpoolFile(name).Header.FillRef, unticked) << name;
  ExpectSpoolFilesMatchThePage(files, shapes);
}

TEST_F(OutputRoadTest, APlacedImageIsNotCutOnlyTheCircleIs) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  page->AddChild(PictureObject(PaintedBitmap(40, 30, [](int32_t x, int32_t) { return RedBlueHalves(x, 40); }),
                               {20, 20}, 1)
                     .Detach(),
                 -1, false);
  const TGeoCurvePtr circle = CircleCurve({120, 60}, 25, kBuiltInRed);
  page->AddChild(CurveObjFromGeoCurve(circle.get()).Detach(), -1, false);
  ASSERT_TRUE(Run(kActionCutPage));
  const std::string spool = Folder(kSpoolFolderID);
  ASSERT_TRUE(ServeUntil([&] { return !FilesIn(spool, ".Cut").empty(); }));
  const std::vector<std::string> files = FilesIn(spool, ".Cut");
  ASSERT_EQ(files.size(), 1u);
  const TCutfileContents file = ReadSpoolFile(files[0]);
  EXPECT_EQ(file.Header.FillRef, kBuiltInRed);
  const TCutShape cut = SpoolShape(file);
  EXPECT_NEAR(RectWidth(cut.Bounds), 50, kLengthTolerance);
  EXPECT_NEAR(cut.Length, 2 * 3.14159265f * 25, kLengthTolerance);
}

TEST_F(OutputRoadTest, SendToRipWritesTheJobWithTextAndCloneOutlines) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A clone of the red circle added to the sample's lettering.
  const TGeoCurvePtr circle = CircleCurve({30, 30}, 10, kBuiltInRed);
  TRef<TZnLink> source = CurveObjFromGeoCurve(circle.get());
  page->AddChild(zn::AddRef(source.get()), -1, false);
  TRef<IznLinkObj> link(dynamic_cast<IznLinkObj*>(source.get()));
  doc->Selection->SetList({link});
  const int32_t before = page->GetChildCount();
  ASSERT_TRUE(Run(kClone));
  ASSERT_TRUE(ServeUntil([&] { return page->GetChildCount() == before + 1; }));

  TRef<TcmfFile> shown;
  std::string written;
  WhenModal<TRipForm>([&](TRipForm& dialog) {
    shown = TRef<TcmfFile>(const_cast<TcmfFile*>(&dialog.Model().Artwork()));
    dialog.Model().JobName = "Sign";
    dialog.AcceptJob();
    written = dialog.WrittenJob();
  });
  ASSERT_TRUE(Run(kActionSendToRip));
  ASSERT_TRUE(ServeUntil([&] { return !written.empty() && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(std::filesystem::path(written).parent_path().string() + "/", Folder(kRipJobsID));
  const std::string artworkFile = std::filesystem::path(written).replace_extension(kRipArtworkExtension).string();
  TFileReadStream stream(artworkFile);
  const TRef<TcmfFile> back = TcmfWriter().ReadCmfFile(stream);
  ASSERT_TRUE(back);
  ASSERT_TRUE(shown);
  const auto nodes = shown->Flatten();
  const auto read = back->Flatten();
  ASSERT_EQ(read.size(), nodes.size());
  int32_t redNodes = 0, glyphNodes = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(read[i]->GetKind(), nodes[i]->GetKind()) << i;
    EXPECT_EQ(read[i]->ParentIndex, nodes[i]->ParentIndex) << i;
    const auto* geo = dynamic_cast<const TcmfGeo*>(read[i]);
    const auto* original = dynamic_cast<const TcmfGeo*>(nodes[i]);
    if (!geo || !original) continue;
    ASSERT_EQ(!geo->FillPath, !original->FillPath) << i;
    if (!geo->FillPath) continue;
    EXPECT_EQ(geo->FillPath->GetPointCount(), original->FillPath->GetPointCount()) << i;
    const TRect2D b = geo->FillPath->GetBounds();
    if (std::abs(RectWidth(b) - 20) < 0.1f && std::abs(RectHeight(b) - 20) < 0.1f) ++redNodes;
    // The sample's lettering is about 8 mm high: one node per glyph.
    if (RectHeight(b) > 5 && RectHeight(b) < 10 && RectWidth(b) < 10) ++glyphNodes;
  }
  EXPECT_EQ(redNodes, 2) << "the circle and its clone";
  EXPECT_GE(glyphNodes, 5) << "the lettering as glyph outlines";
  EXPECT_FALSE(messages.Messages.empty()) << "no RIP spooler is set up: the user is told where the job is";
}

TEST_F(OutputRoadTest, PrintingTwoCopiesIntoAPdfGivesTwoSheetsPerPage) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::string pdf = fixture.temp_ / "print.pdf";
  bool printed = false;
  WhenModal<TPrintForm>([&](TPrintForm& dialog) {
    dialog.SubmitValue(kPrintPropCopies, 2);
    printed = dialog.PrintJob(QString::fromStdString(pdf));
    dialog.accept();
  });
  ASSERT_TRUE(Run(kActionPrintPage));
  ASSERT_TRUE(ServeUntil([&] { return printed && !QApplication::activeModalWidget(); }));
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  if (!info.waitForFinished(30000)) GTEST_SKIP() << "pdfinfo (Debian poppler-utils) is not installed";
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+2\\b"))) << text.toStdString();
}

// Every path of the table that a command reads has a value after the real
// start-up on an empty home, in the context and process-wide, and the
// output road's folders are created when first asked for.
TEST_F(OutputRoadTest, EveryPathACommandReadsIsSetAfterStartUpOnAnEmptyHome) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  for (int32_t id = 1; id <= kSysPathCount; ++id) {
    const std::string path = context->Paths.GetSysPath(id);
    EXPECT_FALSE(path.empty()) << id << " " << GetSysPathKey(id) << ": " << context->Paths.GetSysPathError(id);
    EXPECT_EQ(GetSysPath(id), path) << GetSysPathKey(id);
  }
  const TOutputServices output = MakeOutputServices(context->Paths, &context->Settings, "", nullptr);
  for (const std::string& folder : {output.Folders.CutSpool, output.Folders.RipJobs, output.Folders.RipDrivers}) {
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(folder.rfind(fixture.host_.DataHome, 0), 0u) << folder << " lies below the user's data folder";
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(output.Folders.CmykTable)) << output.Folders.CmykTable;
}

}  // namespace
}  // namespace zn::test
