#pragma once
// The GUI host ties the tool framework to the main window: it finds the two
// holder panels, creates the main menu and the tool builder, registers the
// control factories of the docked panels, loads the GUI definition, and on
// shutdown takes the GUI apart again. The tool builder, the message hook
// list, the fly-out slot manager and the panel factories come from the
// framework pieces that make them, handed in as factories; a piece not built
// yet leaves its entry empty.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/gui_app_parts.h"

class QMenuBar;
class QWidget;

namespace zn {

class TToolMan;

inline constexpr char kFlyoutHolderPanel[] = "Panel_FlyoutHolder";
inline constexpr char kToolBarHolderPanel[] = "Panel_ToolBarHolder";
// The slots whose managers the host frees when the GUI goes.
inline constexpr std::array<int32_t, 2> kHostFreedSlots = {6, 5};

// Control kinds of the docked panels, in the order they are registered.
enum : int32_t {
  kPageHostControlKind = 12,
  kVerticalSplitterControlKind = 10,
  kColorPalFrameControlKind = 13,
  kShadePanelControlKind = 15,
  kSizeFrameControlKind = 155,
  kClipBufferFrameControlKind = 157,
  kFontSymbolFrameControlKind = 158,
  kHelpPanelControlKind = 16,
};
inline constexpr std::array<int32_t, 8> kPanelFactoryOrder = {
    kPageHostControlKind,        kVerticalSplitterControlKind, kColorPalFrameControlKind, kShadePanelControlKind,
    kSizeFrameControlKind,       kClipBufferFrameControlKind,  kFontSymbolFrameControlKind, kHelpPanelControlKind,
};

// The tool builder as the host drives it.
class IHostedToolBuilder : public IToolBuilder {
 public:
  virtual TToolMan& ToolMan() = 0;
  // Reads the GUI definition file into the builder.
  virtual void LoadGuiDefinition(const std::string& fileName) = 0;
  virtual void SetOwnerCallback(std::function<void(int32_t)> callback) = 0;
};

struct TGuiHostParts {
  // Makes the builder on the main window with its holder panels (null when
  // missing) and main menu.
  std::function<std::unique_ptr<IHostedToolBuilder>(QWidget* mainForm, QWidget* flyoutHolder,
                                                    QWidget* toolBarHolder, QMenuBar* mainMenu)>
      CreateBuilder;
  // Makes the message hook list on the main window.
  std::function<std::unique_ptr<IMessageHooks>(QWidget* mainForm)> CreateMessageHooks;
  // The shell context's place for the message hook list; the host fills it.
  std::unique_ptr<IMessageHooks>* MessageHooks = nullptr;
  // Closes every fly-out and removes the fly-out panels, when there is a
  // fly-out slot manager.
  std::function<void()> ShutdownFlyouts;
  // The factory of each docked-panel kind that exists.
  std::vector<std::pair<int32_t, std::function<TRef<IControlFactory>()>>> PanelFactories;
  // Handed to the builder as its owner callback.
  std::function<void(int32_t)> OwnerCallback;
};

class TGUIHost final : public IGuiHost {
 public:
  TGUIHost(QWidget* mainForm, TGuiHostParts parts);
  ~TGUIHost() override;
  TGUIHost(const TGUIHost&) = delete;
  TGUIHost& operator=(const TGUIHost&) = delete;

  // Creates the message hook list (there must be none yet), builds the tools
  // and, when FileName names an existing file, loads the GUI definition.
  void LoadGui(const std::string& fileName) override;
  void FreeGui() override;
  IToolBuilder* Builder() override { return builder_.get(); }
  IHostedToolBuilder* HostedBuilder() { return builder_.get(); }

  void BuildTools();
  // The main window's menu bar.
  QMenuBar* CreateMainMenu();
  // Depth first over the main window's widgets in child order: the first
  // panel named Name exactly, or null.
  QWidget* FindPanel(const std::string& name) const;
  void RegisterPanelFactories(IHostedToolBuilder& builder);

 private:
  QWidget* mainForm_;
  TGuiHostParts parts_;
  std::unique_ptr<IHostedToolBuilder> builder_;
};

}  // namespace zn
