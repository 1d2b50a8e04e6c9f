#pragma once
// Hooks the arrange, colour, tile and spool commands into a cut file
// manager model: the colour group, tile and selection property levels (in
// that order), the point tools of arrange mode, and the command table
// entries that need no window. The commands that ask the user (files,
// colours, the usage report) are bound by TCutJobDialogs.
#include <memory>
#include <string>

#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_job_options.h"

namespace zn {

class TCutJobCommands final : public ICutPropertyLevel, public IArrangePointTools {
 public:
  // Registers with Model, which must outlive it; Detach undoes it.
  explicit TCutJobCommands(TCutDialogModel& model);
  ~TCutJobCommands() override;
  TCutJobCommands(const TCutJobCommands&) = delete;
  TCutJobCommands& operator=(const TCutJobCommands&) = delete;

  // The user settings file that names the cut spooler program; empty: the
  // host's.
  std::string SettingsFile;
  // Why the last spool write or spooler start failed.
  std::string LastError;

  TCutArranger Arranger;
  TCutJobOptions Options;

  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData& data) override;

  void PlaceAlignMark(TPoint2D p) override { Arranger.PlaceAlignMark(p); }
  bool ToggleWeedLineAt(TPoint2D p, float scale) override { return Arranger.ToggleWeedLineAt(p, scale); }
  void SplitSelection(bool vertical, float position) override { Arranger.SplitSelection(vertical, position); }

  bool SpoolCurrentTile();
  // Every tile of the job as arranged here, under one job id.
  bool SpoolWholeJob();
  bool LaunchSpooler();

 private:
  TCutDialogModel& model_;
};

}  // namespace zn
