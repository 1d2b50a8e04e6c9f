#pragma once
// Stand-ins for the tests of the hosts of tool controls: a widget tool
// control that records what it is shown and played, a process oracle with
// a published property list, and host services with GUI flags the test sets.
#include <QWidget>
#include <optional>
#include <vector>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"

namespace zn::test {

// A tool control widget; shown values are kept as integers (nullopt: none).
class TFakeToolCtrl : public QWidget,
                      public TFormOwnedInterface,
                      public IToolCtrl,
                      public IDisplayCtrl,
                      public ISimulateCtrl {
 public:
  explicit TFakeToolCtrl(QWidget* parent, TCtrlInfo info = {-1, 0, -1, -1}) : QWidget(parent), Info(info) {
    resize(40, 21);
  }

  TCtrlInfo GetCtrlInfo() override { return Info; }
  void SetCtrlInfo(const TCtrlInfo& info) override { Info = info; }
  std::unique_ptr<TData> GetPayload() override { return std::make_unique<TDataInt>(Info.PropertyID, 42); }
  void DisplayData(const TData* data) override {
    int32_t value = 0;
    Shown.push_back(data && data->GetInt(value) ? std::optional<int32_t>(value) : std::nullopt);
  }
  TShowCtrlRes DisplayCtrl(const TData*) override { return TShowCtrlRes{true, 38, {1, 2}, {}, {}}; }
  void UnDisplayCtrl() override { Highlighted = false; }
  void HighlightCtrl(bool isHighlighted) override { Highlighted = isHighlighted; }
  void SimulateCmd(IUserCmd* cmd) override { Played.push_back(TRef<IUserCmd>(cmd)); }

  // The last value shown; nullopt also when nothing was shown yet.
  std::optional<int32_t> LastShown() const { return Shown.empty() ? std::nullopt : Shown.back(); }

  TCtrlInfo Info;
  std::vector<std::optional<int32_t>> Shown;
  std::vector<TRef<IUserCmd>> Played;
  bool Highlighted = false;
};

// A process-wide oracle for one test, with the given published properties.
class TOracleScope {
 public:
  explicit TOracleScope(std::initializer_list<std::pair<int32_t, int32_t>> published = {}) {
    SetPropertyOrical(std::make_unique<TPropertyOrical>());
    auto list = std::make_unique<TPublishedDatalist>();
    for (const auto& [id, value] : published) list->Add(std::make_unique<TDataInt>(id, value));
    PropertyOrical().PropDispatcher.Publish(std::move(list), nullptr);
  }
  ~TOracleScope() { SetPropertyOrical(nullptr); }
  TOracleScope(const TOracleScope&) = delete;
  TOracleScope& operator=(const TOracleScope&) = delete;
};

// Host services whose GUI flags the test sets (live commands by default).
struct TFakeHostServices {
  uint8_t Flags = kGuiFlagShowValues;
  TToolHostServices Services() {
    TToolHostServices services;
    services.GuiFlags = [this] { return Flags; };
    return services;
  }
};

}  // namespace zn::test
