/*
 * Drives the dialog that turns artwork into a RIP job, from its opening values to the files it
 * writes. The fixture gives each test new artwork, which a test may extend with shapes or spot
 * colours before it makes the form. Choices go in through widgets or straight into the model's
 * tiling, and results are read from the model, the preview's pixels and the recorded output
 * services. Painting is checked on grabbed images, so the form has to be shown and laid out first.
 */
#include "shell/dialogs/rip_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <filesystem>

#include "controls/palette/cell_icons.h"
#include "controls/themed/edits/mm_num_edit.h"
#include "shell/dialogs/preview_box.h"
#include "foundation/text/work_space.h"
#include "output/cut_maker_fixture.h"
#include "output/rip/rip_job.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_item.h"
#include "support/circle_curve.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// Finds buttons by their exact caption among all descendants of the form. It returns a list
// because a caption can occur twice, as "Equal" does, and is empty when nothing matches.
QList<QPushButton*> FindRipButtons(const QWidget& form, const QString& caption) {
  QList<QPushButton*> found;
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->text() == caption) found.push_back(button);
  return found;
}

class RipFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    artwork = MakeRef<TcmfFile>();
    // The tile sizes expected by the tests follow from this 300 by 100 size.
    artwork->Bounds = {0, 0, 300, 100};
    artwork->Title = u"Banner";
  }
  TRef<TcmfFile> artwork;
};

TEST_F(RipFormTest, OpensOnTheArtworkAndFollowsTheMethodAndTiling) {
  TRipForm form(artwork, {{"a", 5, "Roll", 600}});
  form.resize(900, 600);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Send Artwork to RIP");
  EXPECT_EQ(form.Model().JobName, "Banner");
  // The width comes from the last value of the printer entry passed to the constructor.
  EXPECT_FLOAT_EQ(form.Model().Tiling.MediaWidthEntry, 600);
  form.MethodCombo()->setCurrentIndex(kRipCutOnly);
  // Setting the index does not emit activated, so the user's choice is imitated by hand.
  Q_EMIT form.MethodCombo()->activated(kRipCutOnly);
  EXPECT_EQ(form.Model().PrintMethod(), kRipCutOnly);
  form.Model().Tiling.SetTileToMedia(true);
  form.Model().Tiling.SetTileCounts(3, 1, true, false);
  EXPECT_EQ(form.Model().Tiling.TilesAcross, 3);
  // Uneven tiles; the horizontal "Equal" gives three tiles of one width again.
  form.Model().Tiling.SetTileSize(120, form.Model().Tiling.TileHeight, 0);
  const QList<QPushButton*> equal = FindRipButtons(form, "Equal");
  ASSERT_EQ(equal.size(), 2);
  equal[0]->click();
  EXPECT_EQ(form.Model().Tiling.TilesAcross, 3);
  // Tiles of 120 would cut the 300 wide artwork into 120, 120 and 60; three equal ones are 300 / 3
  // = 100.
  EXPECT_NEAR(form.Model().Tiling.TileWidth, 100, 0.01);
}

TEST_F(RipFormTest, PreviewShowsACheckerboardUntilOnScreenThenTheArtworkWithTheProgramCursor) {
  std::vector<int16_t> cursors;
  TOutputServices services;
  services.SetCursor = [&](QWidget&, int16_t id) { cursors.push_back(id); };
  TRipForm form(artwork, {}, services);
  // The constructor asks for the cursor exactly once, before the form is shown.
  EXPECT_EQ(cursors, std::vector<int16_t>{322});
  form.resize(900, 600);
  form.show();
  // The layout gives the preview its size; the form's first paint (a
  // queued call) has not come yet.
  form.layout()->activate();
  TPreviewBox* box = nullptr;
  // The dynamic_cast finds the box by its C++ type, whether or not the class has a Qt meta-object
  // of its own.
  for (QWidget* child : form.findChildren<QWidget*>())
    if (auto* preview = dynamic_cast<TPreviewBox*>(child)) box = preview;
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->Picture().Empty());
  TBitmap32 checkerboard(box->Picture().Width(), box->Picture().Height());
  DrawCheckerboard(checkerboard);
  // Fetches the box's picture at each call, so one comparison serves before and after the first
  // paint.
  auto same = [&] {
    return std::equal(checkerboard.Bits(), checkerboard.Bits() + checkerboard.Width() * checkerboard.Height(),
                      box->Picture().Bits());
  };
  EXPECT_TRUE(same());
  // Runs the queued first paint, which replaces the checkerboard with the artwork.
  QCoreApplication::processEvents();
  EXPECT_FALSE(same());

  // The developer's hidden tile check: tile 0, 0 over yellow, also on the clipboard.
  QPushButton* tile = FindRipButtons(form, "Tile").value(0);
  ASSERT_NE(tile, nullptr);
  // isVisibleTo asks whether the button itself is hidden within the form. A hidden button still
  // answers click(), which only needs it enabled.
  EXPECT_FALSE(tile->isVisibleTo(&form));
  form.Model().Tiling.SetTileToMedia(true);
  // One tile each way, so tile 0, 0 covers the whole artwork.
  form.Model().Tiling.SetTileCounts(1, 1, true, true);
  tile->click();
  const TBitmap32& shown = box->Picture();
  EXPECT_EQ(shown.Pixel(shown.Width() - 1, shown.Height() - 1), 0xFFFFFF00u) << "yellow below the tile";
  EXPECT_EQ(shown.Pixel(0, 0), 0xFFFFFFFFu) << "the tile's white paper";
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(shown.Width(), shown.Height()));
}

TEST_F(RipFormTest, MeasurementsFollowTheUsersUnit) {
  TWorkSpace centimetres;
  centimetres.SetUnitType(kUnitCentimeters);
  TOutputServices output;
  output.WorkSpace = &centimetres;
  TRipForm form(artwork, {}, output);
  int edits = 0;
  for (QAbstractSpinBox* box : form.findChildren<QAbstractSpinBox*>())
    if (const auto* edit = dynamic_cast<TmmNumEdit*>(box)) {
      ++edits;
      EXPECT_EQ(edit->NumberFormat(), ucm);
    }
  // Guards the loop above, which would also pass if it met no measurement edits.
  EXPECT_EQ(edits, 10);
  EXPECT_FLOAT_EQ(form.Model().Tiling.MediaWidthEntry, 1200) << "no printer: the default media width";
}

TEST_F(RipFormTest, AcceptWritesTheJobAndHandsItToTheRipSpooler) {
  TTempFolder temp;
  TRecordedOutput output;
  // Program starts and messages are recorded in output instead of reaching the system, so the
  // checks below can read them.
  TOutputServices services = output.Services(temp.Path() + "/spool/");
  services.Folders.RipJobs = temp.Path() + "/rip jobs/";
  auto* root = artwork->Root.get();
  auto node = MakeRef<TcmfGeo>();
  node->SetFillPath(CircleCurve({50, 50}, 20));
  root->AddChild(node);
  TRipForm form(artwork, {{"a", 5, "Roll", 600}}, services);
  form.AcceptJob();
  ASSERT_FALSE(form.WrittenJob().empty());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The artwork is written beside the job under the same name, with only the extension changed.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(form.WrittenJob()).replace_extension(kRipArtworkExtension)));
  ASSERT_EQ(output.Starts.size(), 1u);
  EXPECT_EQ(output.Starts[0].Program, "/opt/rip-spooler");
  // The job folder's name contains a space, yet the path goes over as a single argument.
  EXPECT_EQ(output.Starts[0].Arguments, std::vector<std::string>{form.WrittenJob()});
  EXPECT_TRUE(output.Shown.empty());

  // A folder that cannot be made: the dialog stays open and says why.
  WriteTextFile(temp.Path() + "/file", "x");
  // A plain file stands where a parent folder is needed, so no folder can be made below it. The
  // first form is already done, and the next one is constructed with the changed services.
  services.Folders.RipJobs = temp.Path() + "/file/jobs/";
  TRipForm blocked(artwork, {}, services);
  blocked.AcceptJob();
  EXPECT_TRUE(blocked.WrittenJob().empty());
  EXPECT_NE(blocked.result(), QDialog::Accepted);
  // Nothing had been shown after the first job, so this one message belongs to the blocked form.
  ASSERT_EQ(output.Shown.size(), 1u);
  EXPECT_NE(output.Shown[0].first.find("could not be written"), std::string::npos) << output.Shown[0].first;
}

TEST_F(RipFormTest, SpotColourRowsShowTheirSwatchOverAGreyShadowBesideTheCheckBox) {
  const std::pair<const char16_t*, QColor> colours[] = {{u"Red", Qt::red}, {u"Blue", Qt::blue}};
  for (const auto& [name, colour] : colours) {
    TUniColorRec record;
    TStandardColorConverter::MakeRGBColor(record, colour.redF(), colour.greenF(), colour.blueF());
    // Added before the form is made, so that its list has two rows to show.
    artwork->Colors.push_back(MakeRef<TuniColorObj>(record, name));
  }
  TRipForm form(artwork, {});
  form.resize(900, 600);
  form.show();
  // "Use Spot Colors" shows the page of the list.
  for (QCheckBox* box : form.findChildren<QCheckBox*>())
    if (box->text() == "Use Spot Colors") box->click();
  auto* list = form.findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  // Finds the tab page that holds the list and brings it to the front, since the list has to be
  // visible for the grab below.
  for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
    if (tabs->indexOf(list->parentWidget()) >= 0) tabs->setCurrentWidget(list->parentWidget());
  ASSERT_TRUE(list->isVisible());
  // One row is selected and the other not, so the swatch must keep its own colour on a highlighted
  // row as well.
  list->topLevelItem(1)->setSelected(true);
  const QImage drawn = list->viewport()->grab().toImage();
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(list->topLevelItem(row)->icon(0).isNull()) << "the swatch is painted, not an icon";
    // visualItemRect answers in viewport coordinates, the same ones the grabbed image uses.
    const QPoint cell = list->visualItemRect(list->topLevelItem(row)).topLeft();
    // The swatch's top left pixel lies 34 right of and 4 below the cell's corner. Ten further both
    // ways is still swatch, twelve further is past its edge and on the shadow, and one pixel up
    // and left is outside it.
    const QPoint swatch = cell + QPoint(34, 4);
    EXPECT_EQ(QColor(drawn.pixel(swatch)), colours[row].second);
    EXPECT_EQ(QColor(drawn.pixel(swatch + QPoint(10, 10))), colours[row].second);
    EXPECT_EQ(QColor(drawn.pixel(swatch + QPoint(12, 12))), QColor(220, 220, 220)) << "the shadow";
    EXPECT_NE(QColor(drawn.pixel(swatch - QPoint(1, 1))), colours[row].second);
  }
}

}  // namespace
}  // namespace zn::test
