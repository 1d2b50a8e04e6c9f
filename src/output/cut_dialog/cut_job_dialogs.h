#pragma once
// The cut file manager commands that ask the user: loading and saving cut
// job files (the open and save dialogs share their last file name), the
// vinyl usage report (to the clipboard and shown), and the display colour
// of the first selected colour. Bound into the model's command table.
#include <string>

class QWidget;

namespace zn {

class TCutDialogModel;

class TCutJobDialogs {
 public:
  // Binds the commands; Parent owns the dialogs shown and outlives this.
  TCutJobDialogs(TCutDialogModel& model, QWidget* parent);

  void LoadJob();
  void SaveJob();
  void ShowUsageReport();
  void ChangeDisplayColor();

  // The file name both file dialogs start from.
  std::string LastFileName;

 private:
  TCutDialogModel& model_;
  QWidget* parent_;
};

}  // namespace zn
