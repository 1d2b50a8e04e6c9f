#pragma once
// The GUI application joins the tool framework to the application model: it
// owns the application manager and the GUI host, starts and stops the GUI,
// and on idle revalidates it after changes (republishes properties and
// actions, re-evaluates availability, updates the tools, refreshes the
// modeless tool dialogs and the object inspector).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/gui_app_parts.h"
#include "framework/status/app_status.h"

namespace zn {

class TWorkSpace;

// The window message by which an edit window asks to be closed (wParam: its
// id); answered 1 when it was closed, 2 otherwise.
inline constexpr int32_t kCloseEditWindowMessage = 1037;
inline constexpr intptr_t kEditWindowClosed = 1;
inline constexpr intptr_t kEditWindowNotClosed = 2;
// The application status task raised for update areas.
inline constexpr uint32_t kUpdateRegionsTaskFlag = AppFlagBit(afUpdateRegions);

// Change flags of the application state that concern the object inspector.
inline constexpr uint16_t kInspectorRebuildFlags = 0x0008 | 0x0100 | 0x0200;
inline constexpr uint16_t kInspectorReselectFlags = 0x0002 | 0x0020 | 0x0080;
inline constexpr uint16_t kInspectorRefreshFlags = 0x0020 | 0x0080;

inline constexpr double kGuiWorkSpaceScale = 100000;

// The services the GUI application borrows from the shell context; null
// members are absent services.
struct TGuiAppServices {
  // Set to a scale of 1 (100000 / 100000) in millimetres when the
  // application is made.
  TWorkSpace* WorkSpace = nullptr;
  IPropOracle* Oracle = nullptr;
  TAppStatus* Status = nullptr;
  // Evaluates every availability item of the context engine.
  std::function<void()> EvaluateContexts;
  // Lets the tool manager update every tool once.
  std::function<void()> UpdateAllTools;
  IMessageHooks* Hooks = nullptr;
  IExecuteStage* Executor = nullptr;
  IObjectInspector* Inspector = nullptr;
  TGuiLog Log;
};

class TGuiApplication {
 public:
  // AppManager may make none (then the model steps are skipped).
  TGuiApplication(TGuiAppServices services, const TAppManagerFactory& appManager, std::unique_ptr<IGuiHost> host);
  ~TGuiApplication();
  TGuiApplication(const TGuiApplication&) = delete;
  TGuiApplication& operator=(const TGuiApplication&) = delete;

  IAppManager* AppMan() { return appMan_.get(); }
  IGuiHost& Host() { return *host_; }
  bool Started() const { return started_; }

  // Start-up step that builds the application model; nothing to do yet.
  void BuildApp() {}
  // Loads the GUI definition onto the main window, then starts the GUI.
  void LoadGui(const std::string& fileName);
  // Does nothing while started. Throws what loading the user settings throws.
  void StartGui();
  void StopGui();
  void Finish() { StopGui(); }
  void CloseGui();

  // Null without a tool builder.
  ITool* GetTool(int32_t toolID);

  // The idle revalidation; only while not being destroyed, with an
  // application manager and started.
  void RebuildGui();
  // The idle link processing of the active document.
  void ProcessIdle();
  // Set while the main window is being destroyed: idle work stops.
  void SetDestroying(bool destroying) { destroying_ = destroying; }

  // The list takes Dialog over; a dialog already registered stays once.
  void RegisterToolDialog(IToolDialog* dialog);
  // Frees the dialog when it is registered.
  void UnregisterToolDialog(IToolDialog* dialog);
  void RefreshToolDialogs();
  void FreeToolDialogs();

 private:
  bool CanIdle() const { return !destroying_ && appMan_ && started_; }
  void Log(const char* text) const;

  TGuiAppServices services_;
  std::unique_ptr<IAppManager> appMan_;
  std::unique_ptr<IGuiHost> host_;
  std::vector<std::unique_ptr<IToolDialog>> toolDialogs_;
  ICmdProcessor* executorTarget_ = nullptr;  // where the execute stage is installed
  int32_t closeHook_ = 0;
  bool hooked_ = false;
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace zn
