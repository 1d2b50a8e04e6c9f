#pragma once
// TDimActionEngine: the action engine of dimensions and guides. It owns
// the settings every dimension of every open document draws with (shared
// with the documents, which the application state hands them), starts them
// from the user settings, publishes them as numeric properties and takes
// their changes, after which all pages are redrawn.
#include <functional>
#include <memory>

#include "effects/dimension/dim_style.h"
#include "framework/engines/action_engine.h"

namespace zn {

// Property ids of the settings.
enum : int32_t {
  kPropDimFont = 100242,
  kPropDimTextSize = 100243,
  kPropDimTextColor = 100244,
  kPropDimLineWidth = 100246,
  kPropDimEndCap = 100247,
  kPropDimLineColor = 100248,
  kPropAutoDimension = 100249,
  kPropShowDimensions = 100251,
  kPropShowGuides = 100252,
  kPropDimSwitch45 = 100253,
  kPropGuideMode = 100254,
  kPropGuideColor = 100257,
  kPropGuideStyle = 100258,
  kPropLockGuides = 100406,
  kPropDimSwitch49 = 100511,
  kPropDimSwitch50 = 100512,
  kPropDimAllSwitches = 100513,
};

// What the engine needs of the application.
struct TDimEngineHost {
  // Whether a document is active; settings are published only then.
  std::function<bool()> HasActiveDocument;
  // Redraws every page of every open document and republishes properties.
  std::function<void()> RefreshAll;
};

class TDimActionEngine final : public TActionEngine {
 public:
  // Starts the settings from the user settings.
  explicit TDimActionEngine(TDimEngineHost host);

  void PublishActions(TDataList& /*list*/, int32_t /*flags*/) override {}
  std::vector<int32_t> ActionIDs() const override { return {}; }
  void PublishSettings(TDataList& list, int32_t flags) override;
  bool HandleChange(const TData& value) override;

  const TDimSettings& Settings() const { return *settings_; }
  // The settings as the documents share them; they follow every change.
  std::shared_ptr<const TDimSettings> SharedSettings() const { return settings_; }

 protected:
  ~TDimActionEngine() override = default;

 private:
  std::shared_ptr<TDimSettings> settings_ = std::make_shared<TDimSettings>();
  TDimEngineHost host_;
};

}  // namespace zn
