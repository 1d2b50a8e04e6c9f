#pragma once
// What the main form drives of the GUI application (the tool framework's
// TGuiApplication): the build steps, the idle work and closing. The main
// form owns it; tests hand in a fake that records the calls.
#include <memory>
#include <string>

class QWidget;

namespace zn {

struct TShellContext;

class IShellGui {
 public:
  // Freeing it stops the GUI and shuts the application model down.
  virtual ~IShellGui() = default;
  virtual void BuildApp() = 0;
  // Loads the GUI definition onto the main window and starts the GUI.
  virtual void LoadGui(const std::string& fileName) = 0;
  // Idle: the active document's pending link changes.
  virtual void ProcessIdle() = 0;
  // Idle: revalidates and rebuilds the GUI when the properties are invalid.
  virtual void RebuildGui() = 0;
  // Clears the published properties and the tools; may throw.
  virtual void CloseGui() = 0;
  // Stops the GUI (the developer strip's "free").
  virtual void Finish() = 0;
  // Set while the main window is being destroyed: idle work stops.
  virtual void SetDestroying(bool destroying) = 0;
};

// The GUI application on the main window with the services of Context. Until
// the tool builder and the application manager exist it builds no tools and
// has no application model, so its idle work does nothing.
std::unique_ptr<IShellGui> CreateShellGui(TShellContext& context, QWidget& mainForm);

}  // namespace zn
