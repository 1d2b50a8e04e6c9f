/*
 * Joins the arranger, the job options and the cut spooler to a dialog model. The constructor
 * registers the object as property level and point tools and fills command table entries. Property
 * requests then pass through group, tile and selection in turn, while cutting commands first write
 * spool files through the model's cut maker and then hand them over.
 */
#include "output/cut_dialog/cut_job_commands.h"

#include "foundation/data/data_values.h"
#include "output/cut_dialog/cut_job_exchange.h"
#include "output/output_services.h"

namespace zn {

TCutJobCommands::TCutJobCommands(TCutDialogModel& model) : Arranger(model), Options(model), model_(model) {
  model.AddLevel(this);
  model.PointTools = this;
  Arranger.BindCommands();
  // The entries capture this, so they may run only while this object lives; the results of the
  // spool and cut calls are dropped.
  TCutCommandTable& table = model.Commands;
  table.Bind(TCutCommand::ResetTiles, [this] { Options.ResetTiles(); });
  table.Bind(TCutCommand::ResetLayout, [this] { Options.ResetLayout(); });
  table.Bind(TCutCommand::DeleteColor, [this] { Options.DeleteSelectedColors(); });
  table.Bind(TCutCommand::MergeColors, [this] { Options.MergeSelectedColors(); });
  table.Bind(TCutCommand::SpoolTile, [this] { SpoolCurrentTile(); });
  table.Bind(TCutCommand::LaunchSpooler, [this] { LaunchSpooler(); });
  table.Bind(TCutCommand::CutTile, [this] { CutCurrentTile(); });
  table.Bind(TCutCommand::CutAll, [this] { CutWholeJob(); });
}

TCutJobCommands::~TCutJobCommands() {
  model_.RemoveLevel(this);
  // Another object may have been installed since; its pointer must stay.
  if (model_.PointTools == this) model_.PointTools = nullptr;
}

std::unique_ptr<TData> TCutJobCommands::GetData(int32_t id) {
  if (auto value = Options.GetGroupData(id)) return value;
  if (auto value = Options.GetTileData(id)) return value;
  if (const std::optional<float> value = Arranger.GetSelectionValue(id))
    return std::make_unique<TDataFloat>(id, *value);
  return nullptr;
}

bool TCutJobCommands::SetData(const TData& data) {
  if (Options.SetGroupData(data) || Options.SetTileData(data)) return true;
  float value = 0;
  int32_t whole = 0;
  // A whole number is accepted too: an integer 12 reaches the arranger as 12.0.
  if (!data.GetFloat(value)) {
    if (!data.GetInt(whole)) return false;
    value = static_cast<float>(whole);
  }
  return Arranger.SetSelectionValue(data.ID, value);
}

bool TCutJobCommands::SpoolCurrentTile() {
  TCutMaker* maker = model_.CutMaker();
  return maker != nullptr && WriteCurrentTileSpoolFile(*maker);
}

bool TCutJobCommands::HandOver(bool written, const char* nothingToCut) {
  // Dereferenced unchecked, so callers must have tested the maker for null.
  const TCutMaker& maker = *model_.CutMaker();
  if (!written) {
    // A failure was shown as it happened; an empty job is said here.
    if (maker.LastError.empty()) model_.Output.Tell(nothingToCut, TOutputMessageKind::Information);
    return false;
  }
  return HandToSpooler(model_.Output, TSpoolerKind::Cut, maker.WrittenFiles, maker.SpoolFolder());
}

bool TCutJobCommands::CutCurrentTile() {
  TCutMaker* maker = model_.CutMaker();
  // The write runs before HandOver is entered, so LastError and WrittenFiles are read after it.
  // Without a maker nothing is written and the user gets no message.
  return maker != nullptr && HandOver(WriteCurrentTileSpoolFile(*maker), kNoTileToCut);
}

bool TCutJobCommands::CutWholeJob() {
  TCutMaker* maker = model_.CutMaker();
  return maker != nullptr && HandOver(maker->WriteOutputTiles(), kNothingToCut);
}

bool TCutJobCommands::LaunchSpooler() { return StartSpooler(model_.Output, TSpoolerKind::Cut); }

}  // namespace zn
