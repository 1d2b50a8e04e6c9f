#pragma once
// Hooks the arrange, colour, tile and spool commands into a cut file
// manager model: the colour group, tile and selection property levels (in
// that order), the point tools of arrange mode, and the command table
// entries that need no window. The commands that ask the user (files,
// colours, the usage report) are bound by TCutJobDialogs.
#include <memory>

#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_job_options.h"

namespace zn {

inline constexpr char kNothingToCut[] = "There is nothing to cut: no ticked colour holds an outline.";
inline constexpr char kNoTileToCut[] = "The current tile holds nothing to cut.";

class TCutJobCommands final : public ICutPropertyLevel, public IArrangePointTools {
 public:
  // Registers with Model, which must outlive it; Detach undoes it.
  explicit TCutJobCommands(TCutDialogModel& model);
  ~TCutJobCommands() override;
  TCutJobCommands(const TCutJobCommands&) = delete;
  TCutJobCommands& operator=(const TCutJobCommands&) = delete;

  TCutArranger Arranger;
  TCutJobOptions Options;

  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData& data) override;

  void PlaceAlignMark(TPoint2D p) override { Arranger.PlaceAlignMark(p); }
  bool ToggleWeedLineAt(TPoint2D p, float scale) override { return Arranger.ToggleWeedLineAt(p, scale); }
  void SplitSelection(bool vertical, float position) override { Arranger.SplitSelection(vertical, position); }

  // The spool file of the current tile, not handed to the spooler.
  bool SpoolCurrentTile();
  // The current tile, or every tile of the colours ticked as arranged here
  // under one job id, written and handed to the cut spooler. False, the
  // user told why, when nothing was written or the spooler did not start.
  bool CutCurrentTile();
  bool CutWholeJob();
  bool LaunchSpooler();

 private:
  // Hands the maker's written files to the cut spooler; without files the
  // user learns NothingToCut unless a failure was shown already.
  bool HandOver(bool written, const char* nothingToCut);

  TCutDialogModel& model_;
};

}  // namespace zn
