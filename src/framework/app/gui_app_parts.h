#pragma once
// What the GUI application reaches through interfaces: the application
// manager (made by a factory the shell installs, since it lives in a library
// above this one), the GUI host with its tool builder, the property oracle,
// the object inspector, the main window's message hooks and the modeless
// tool dialogs. Tests hand in fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/commands/tool_interface.h"

namespace zn {

// The active document as the idle link processing sees it.
class IIdleDocument {
 public:
  virtual ~IIdleDocument() = default;
  // The new-child status is set on the document link or a child.
  virtual bool NeedsChildStatus() const = 0;
  virtual void RebuildChildStatus() = 0;
  // The link asks for its update areas to be redrawn.
  virtual bool NeedsAreaUpdate() const = 0;
  virtual void ClearRedrawAreas() = 0;
  // Clears the invalid-source mark in the whole tree, telling parents.
  virtual void ClearInvalidSourceLinks() = 0;
};

class IAppManager {
 public:
  virtual ~IAppManager() = default;
  virtual void PublishProps() = 0;
  virtual void PublishActions() = 0;
  // The application state's change flags (16 bits).
  virtual uint16_t ChangeFlags() const = 0;
  virtual void ClearChangeFlags() = 0;
  // Throws what loading throws.
  virtual void LoadUserSettings() = 0;
  // True when the document editor closed edit window EditWindowID.
  virtual bool CloseEditWindow(int32_t editWindowID) = 0;
  // Null when no document is active.
  virtual IIdleDocument* ActiveDocument() = 0;
  virtual void ShutDown() = 0;
};

using TAppManagerFactory = std::function<std::unique_ptr<IAppManager>()>;

class IToolBuilder {
 public:
  virtual ~IToolBuilder() = default;
  // Null while the builder has none.
  virtual ICmdProcessor* Processor() = 0;
  virtual void RebuildTools() = 0;
  // Hides and drops every tool.
  virtual void ClearTools() = 0;
  virtual ITool* GetTool(int32_t toolID) = 0;
};

class IGuiHost {
 public:
  virtual ~IGuiHost() = default;
  // Loads the GUI definition FileName ("" for tools only) and builds the GUI.
  virtual void LoadGui(const std::string& fileName) = 0;
  // Frees the tool builder and everything it built.
  virtual void FreeGui() = 0;
  // Null before LoadGui and after FreeGui.
  virtual IToolBuilder* Builder() = 0;
};

class IPropOracle {
 public:
  virtual ~IPropOracle() = default;
  virtual bool Invalid() const = 0;
  virtual void SetInvalid(bool invalid) = 0;
  // Publishes an empty property list to the panels.
  virtual void PublishEmptyProps() = 0;
};

class IObjectInspector {
 public:
  virtual ~IObjectInspector() = default;
  // Shows the active document's tree (false: an empty tree).
  virtual void ShowDocumentTree(bool active) = 0;
  virtual void ReselectDocument() = 0;
  virtual void Refresh() = 0;
};

// A hook answers a window message: true when it handled it, with Result.
using TMessageHook = std::function<bool(intptr_t wParam, intptr_t& result)>;

class IMessageHooks {
 public:
  virtual ~IMessageHooks() = default;
  // Returns a handle for RemoveHook.
  virtual int32_t AddHook(int32_t message, TMessageHook hook) = 0;
  virtual void RemoveHook(int32_t handle) = 0;
};

class IToolDialog {
 public:
  virtual ~IToolDialog() = default;
  // Updates the controls when the dialog's window is showing.
  virtual void RefreshIfShowing() = 0;
};

// Sends one line to the program's log under a category.
using TGuiLog = std::function<void(const std::string& category, const std::string& text)>;

}  // namespace zn

namespace zn {

// The execute stage of the command road: installed on the tool builder's
// command processor when the GUI starts.
class IExecuteStage {
 public:
  virtual ~IExecuteStage() = default;
  virtual void Install(ICmdProcessor& processor) = 0;
  virtual void RemoveFrom(ICmdProcessor& processor) = 0;
};

}  // namespace zn
