#pragma once
// Draws the user's eye to a tool of the GUI: the tool is shown in its slot
// and its control highlighted on and off four times, 150 ms on and 100 ms
// off; a tool asked to show a data item (the tool that shows data items,
// 512) flashes 100 ms on and 50 ms off. The flashing runs on a timer; a new
// flash ends the one before, and a tool that goes meanwhile ends it.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace zn {

class TToolMan;

class TToolFlasher final : public QObject {
 public:
  // Tools gives the GUI's tool manager, or null while no GUI is loaded.
  explicit TToolFlasher(std::function<TToolMan*()> tools);

  void FlashTool(int32_t toolID);
  void FlashToolFor(int32_t dataID);

 private:
  void Start(int32_t toolID, int32_t onMs, int32_t offMs);
  void Step();

  std::function<TToolMan*()> tools_;
  QTimer timer_;
  int32_t toolID_ = 0;
  int32_t onMs_ = 0;
  int32_t offMs_ = 0;
  // Highlight changes left: on and off four times.
  int32_t stepsLeft_ = 0;
};

}  // namespace zn
