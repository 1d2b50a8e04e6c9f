#include "shell/shell_gui.h"

#include "framework/app/gui_application.h"
#include "shell/shell_context.h"

namespace zn {
namespace {

// A GUI host without a tool builder: it loads no definition and builds no
// tools.
class TToolFreeGuiHost final : public IGuiHost {
 public:
  void LoadGui(const std::string& /*fileName*/) override {}
  void FreeGui() override {}
  IToolBuilder* Builder() override { return nullptr; }
};

class TGuiApplicationShell final : public IShellGui {
 public:
  explicit TGuiApplicationShell(TGuiAppServices services)
      : app_(std::move(services), TAppManagerFactory(), std::make_unique<TToolFreeGuiHost>()) {}

  void BuildApp() override { app_.BuildApp(); }
  void LoadGui(const std::string& fileName) override { app_.LoadGui(fileName); }
  void ProcessIdle() override { app_.ProcessIdle(); }
  void RebuildGui() override { app_.RebuildGui(); }
  void CloseGui() override { app_.CloseGui(); }
  void Finish() override { app_.Finish(); }
  void SetDestroying(bool destroying) override { app_.SetDestroying(destroying); }

 private:
  TGuiApplication app_;
};

}  // namespace

std::unique_ptr<IShellGui> CreateShellGui(TShellContext& context, QWidget& /*mainForm*/) {
  TGuiAppServices services;
  services.WorkSpace = &context.WorkSpace;
  return std::make_unique<TGuiApplicationShell>(std::move(services));
}

}  // namespace zn
