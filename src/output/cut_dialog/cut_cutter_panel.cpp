/*
 * Fills the cutter and media size lists and carries a choice in them into the job's settings. The
 * constructor picks the starting cutter and applies it at once, so the model already has its
 * cutter when the panel is handed out. Later picks go through OnChoice, which by default calls
 * ChooseCutter or ChooseMediaSize and which an owner may replace. List positions double as indices
 * into the cutter names, so both must keep the same order.
 */
#include "output/cut_dialog/cut_cutter_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/data/data_values.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/work_space.h"
#include "output/cut_dialog/cut_job_commands.h"
#include "output/cut_dialog/cut_media_sizes.h"
#include "output/cutting/plotter_manager.h"

namespace zn {

namespace {

// The program's data folder in the system path table.
constexpr int32_t kProgramDataPathID = 5;

}  // namespace

std::unique_ptr<TPlotterManager> LoadCutterList(const std::string& spoolFolder) {
  auto plotters = std::make_unique<TPlotterManager>();
  const std::string data = GetSysPath(kProgramDataPathID);
  plotters->DriversFile = data + kDriversFileName;
  plotters->EmulationsFile = data + kEmulationsFileName;
  plotters->SpoolFolder = spoolFolder;
  // The file names have to be set by now, since loading takes no arguments and works from the
  // manager's own fields.
  plotters->LoadDatabase();
  // An unreadable store leaves the list empty: "Generic Plotter" stands in.
  plotters->LoadUserPlotters();
  return plotters;
}

TCutCutterPanel::TCutCutterPanel(TCutJobCommands& commands, std::unique_ptr<TPlotterManager> plotters,
                                 QWidget* parent)
    : QWidget(parent), commands_(commands), plotters_(std::move(plotters)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  cutters_ = new QComboBox(this);
  cutters_->setObjectName("comboPlotters");
  size_ = new QLabel(this);
  mediaSizes_ = new QComboBox(this);
  mediaSizes_->setObjectName("comboMediaSize");
  column->addWidget(cutters_);
  column->addWidget(size_);
  column->addWidget(mediaSizes_);

  TCutDialogModel& model = commands_.Options.Model;
  const std::vector<std::string> names = CutterNames(*plotters_);
  for (const std::string& name : names) cutters_->addItem(QString::fromStdString(name));
  for (const std::string& item : MediaSizeItems()) mediaSizes_->addItem(QString::fromStdString(item));
  int32_t current = model.CutMaker() ? ReadCurrentPlotter(model.CutMaker()->CutInfoPath(), names) : -1;
  // A negative index means there is no maker or no match among the names; the first cutter then
  // stands in. With an empty list it stays -1 and nothing is chosen.
  if (current < 0 && cutters_->count() > 0) current = 0;
  cutters_->setCurrentIndex(current);
  if (current >= 0) commands_.Options.ChooseCutter(*plotters_, current);
  model.CutterName = cutters_->currentText().toStdString();
  ShowMediaSize();
  model.ApplyToAll = true;

  OnChoice = [this](int32_t property, int index) {
    if (property == kCutPropCutter)
      ChooseCutter(index);
    else
      ChooseMediaSize(index);
  };
  // The signal activated comes from the user's pick alone, so setCurrentIndex in the Choose
  // methods does not lead back here. OnChoice is looked up at each pick, so a replacement set
  // later takes effect.
  connect(cutters_, &QComboBox::activated, this, [this](int index) { OnChoice(kCutPropCutter, index); });
  connect(mediaSizes_, &QComboBox::activated, this, [this](int index) { OnChoice(kCutPropMediaSize, index); });
}

TCutCutterPanel::~TCutCutterPanel() = default;

void TCutCutterPanel::ChooseCutter(int index) {
  // A refused index leaves the list, the cutter name and the size label as they were.
  if (!commands_.Options.ChooseCutter(*plotters_, index)) return;
  cutters_->setCurrentIndex(index);
  commands_.Options.Model.CutterName = cutters_->itemText(index).toStdString();
  ShowMediaSize();
}

void TCutCutterPanel::ChooseMediaSize(int index) {
  const std::optional<float> width = MediaSizeOfItem(mediaSizes_->itemText(index).toStdString());
  // An entry that yields no width changes neither the list nor the tile width.
  if (!width) return;
  mediaSizes_->setCurrentIndex(index);
  commands_.Options.Model.SetData(TDataFloat(kCutPropTileWidth, *width));
}

void TCutCutterPanel::ShowMediaSize() {
  const TCutMaker* maker = commands_.Options.Model.CutMaker();
  if (maker == nullptr) return;
  // Stands in when the model has no work space. It is a named local because units may refer to it
  // until the text is made.
  const TWorkSpace millimetres;
  const TWorkSpace& units =
      commands_.Options.Model.WorkSpace != nullptr ? *commands_.Options.Model.WorkSpace : millimetres;
  size_->setText(QString::fromStdString(units.FormatSize(units.FromMM(maker->MediaWidthOverride),
                                                         units.FromMM(maker->MediaHeightOverride), kFormatAddSuffix)));
}

}  // namespace zn
