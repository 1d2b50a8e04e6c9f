#include "output/cut_dialog/cut_job_dialogs.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>

#include "foundation/text/work_space.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_job_exchange.h"
#include "output/cut_dialog/cut_job_options.h"
#include "output/cutting/cut_job_file.h"

namespace zn {

namespace {

// The file dialogs' filter in Qt's form of "Cut Job (*.Cutjob)|*.CutJob".
QString CutJobFilter() {
  const std::string filter = kCutJobFilter;
  const size_t bar = filter.find('|');
  return QString::fromStdString(filter.substr(0, bar));
}

}  // namespace

TCutJobDialogs::TCutJobDialogs(TCutDialogModel& model, QWidget* parent) : model_(model), parent_(parent) {
  TCutCommandTable& table = model.Commands;
  table.Bind(TCutCommand::LoadJob, [this] { LoadJob(); });
  table.Bind(TCutCommand::SaveJob, [this] { SaveJob(); });
  table.Bind(TCutCommand::UsageReport, [this] { ShowUsageReport(); });
  table.Bind(TCutCommand::ChangeDisplayColor, [this] { ChangeDisplayColor(); });
}

void TCutJobDialogs::LoadJob() {
  const std::string start = LastFileName.empty() ? model_.Output.Folders.CutJobs : LastFileName;
  const QString name = QFileDialog::getOpenFileName(parent_, kOpenCutJobTitle, QString::fromStdString(start),
                                                    CutJobFilter());
  if (name.isEmpty()) return;
  LastFileName = name.toStdString();
  // A file that cannot be read leaves the shown job as it is.
  TOutputCutMessages messages(model_.Output);
  if (TRef<TCutMaker> loaded = LoadCutJob(LastFileName, &messages)) model_.SetCutMaker(std::move(loaded));
}

void TCutJobDialogs::SaveJob() {
  const TCutMaker* maker = model_.CutMaker();
  if (maker == nullptr || maker->Manager() == nullptr) return;
  const std::string proposed =
      LastFileName.empty() ? model_.Output.Folders.CutJobs + ProposedCutJobName(maker->SourceName) : LastFileName;
  QString name = QFileDialog::getSaveFileName(parent_, kSaveCutJobTitle, QString::fromStdString(proposed),
                                              CutJobFilter());
  if (name.isEmpty()) return;
  if (!name.endsWith(kCutJobFileExtension, Qt::CaseInsensitive)) name += kCutJobFileExtension;
  LastFileName = name.toStdString();
  TOutputCutMessages messages(model_.Output);
  SaveCutJobFile(*maker, LastFileName, &messages);
}

void TCutJobDialogs::ShowUsageReport() {
  const TCutMaker* maker = model_.CutMaker();
  if (maker == nullptr || maker->Manager() == nullptr) return;
  const TWorkSpace millimetres;
  const QString report = QString::fromStdString(
      BuildUsageReport(*maker, model_.WorkSpace != nullptr ? *model_.WorkSpace : millimetres));
  QGuiApplication::clipboard()->setText(report);
  model_.Output.Tell(report.toStdString(), TOutputMessageKind::Information);
}

void TCutJobDialogs::ChangeDisplayColor() {
  TCutJobOptions options(model_);
  const int32_t index = options.FirstSelectedColor();
  const TGeoGroupManager* manager = model_.Manager();
  if (index < 0 || manager == nullptr || index >= static_cast<int32_t>(manager->Colors.size())) return;
  const QColor chosen = QColorDialog::getColor(QColor::fromRgba(model_.GetDisplayColor(index, true)), parent_);
  if (!chosen.isValid()) return;
  options.SetDisplayColor(index, chosen.rgb() & 0xFFFFFF);
}

}  // namespace zn
