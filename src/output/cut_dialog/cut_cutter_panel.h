#pragma once
// The "Vinyl Cutter (Plotter)" choice of the cut file manager: the cutters
// the user set up (or "Generic Plotter" when there is none) with the media
// size of the chosen one, and the list of common media widths that sets
// the tile width. Opening it takes the cutter the cut spooler last used and
// makes Apply to All the rule.
#include <functional>
#include <memory>
#include <string>

#include <QWidget>

class QComboBox;
class QLabel;

namespace zn {

class TCutJobCommands;
class TPlotterManager;

// The cutters of this user: the plotter database from the program's data
// folder and the cutters stored in the user's settings; the cut spooler's
// settings file is looked for in SpoolFolder.
std::unique_ptr<TPlotterManager> LoadCutterList(const std::string& spoolFolder);

class TCutCutterPanel final : public QWidget {
 public:
  TCutCutterPanel(TCutJobCommands& commands, std::unique_ptr<TPlotterManager> plotters, QWidget* parent = nullptr);
  ~TCutCutterPanel() override;

  QComboBox* Cutters() const { return cutters_; }
  QComboBox* MediaSizes() const { return mediaSizes_; }
  QLabel* SizeLabel() const { return size_; }

  // Both show their entry as chosen.
  void ChooseCutter(int index);
  void ChooseMediaSize(int index);

  // What the user's pick in either list does (Property kCutPropCutter or
  // kCutPropMediaSize): chooses at once unless a dialog makes it a command.
  std::function<void(int32_t property, int index)> OnChoice;

 private:
  void ShowMediaSize();

  TCutJobCommands& commands_;
  std::unique_ptr<TPlotterManager> plotters_;
  QComboBox* cutters_ = nullptr;
  QLabel* size_ = nullptr;
  QComboBox* mediaSizes_ = nullptr;
};

}  // namespace zn
