#pragma once
// Fakes of what the main form drives (GUI application, background painting,
// document editor), all writing to one call log so tests see the order.
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/doc_editor_link.h"
#include "shell/painter_control.h"
#include "shell/shell_gui.h"
#include "shell/status_router.h"

namespace zn::test {

struct TCallLog {
  std::vector<std::string> Calls;
  void Add(const std::string& call) { Calls.push_back(call); }
  // Position of the first Call, Calls.size() when absent.
  size_t IndexOf(const std::string& call) const {
    // Entries match as whole strings, arguments included. An absent call gets the end position, so
    // it compares as later than any recorded one; check Has before relying on an order.
    size_t i = 0;
    while (i < Calls.size() && Calls[i] != call) ++i;
    return i;
  }
  bool Has(const std::string& call) const { return IndexOf(call) < Calls.size(); }
};

class TFakeGui final : public IShellGui {
 public:
  explicit TFakeGui(TCallLog& log) : log_(log) {}
  // Logged from the destructor, so a test sees when the owner lets go of the GUI, and the log must
  // still exist then.
  ~TFakeGui() override { log_.Add("FreeGui"); }
  void BuildApp() override { log_.Add("BuildApp"); }
  void LoadGui(const std::string& fileName) override { log_.Add("LoadGui " + fileName); }
  void ProcessIdle() override { log_.Add("ProcessIdle"); }
  void RebuildGui() override { log_.Add("RebuildGui"); }
  void CloseGui() override {
    log_.Add("CloseGui");
    // The call is logged before the throw, so a failed close still leaves its entry.
    if (ThrowOnClose) throw std::runtime_error("tools would not go");
  }
  void Finish() override { log_.Add("Finish"); }
  void SetDestroying(bool destroying) override { log_.Add(destroying ? "Destroying" : "NotDestroying"); }
  bool ThrowOnClose = false;

 private:
  TCallLog& log_;
};

class TFakePainter final : public IPainterControl {
 public:
  explicit TFakePainter(TCallLog& log) : log_(log) {}
  int32_t JobCount() const override { return Jobs; }
  bool IsBusy() const override { return Busy; }
  void StartNextJob() override { log_.Add("StartNextJob"); }
  void StopPainting() override {
    log_.Add("StopPainting");
    Busy = false;
  }
  void ShutdownWorker() override {
    // A repeated shutdown leaves no second entry, so the log holds ShutdownWorker at most once per
    // painter.
    if (shutDown_) return;
    shutDown_ = true;
    log_.Add("ShutdownWorker");
  }
  bool IsShutDown() const override { return shutDown_; }
  int32_t Jobs = 0;
  bool Busy = false;

 private:
  TCallLog& log_;
  bool shutDown_ = false;
};

class TFakeDocEditor final : public IShellDocEditor {
 public:
  explicit TFakeDocEditor(TCallLog& log) : log_(log) {}
  void PrepareStart() override { log_.Add("PrepareStart"); }
  bool LoadDocument(const std::string& fileName) override {
    log_.Add("Load " + fileName);
    // The attempt is logged either way; a name that is not in Loadable counts as a failed load.
    return Loadable.count(fileName) > 0;
  }
  void ShowStartPage() override { log_.Add("ShowStartPage"); }
  int32_t CountRecoverableDocs() override { return Recoverable; }
  std::set<std::string> Loadable;
  int32_t Recoverable = 0;

 private:
  TCallLog& log_;
};

struct TFakeField final : IStatusField {
  std::string text = "initial";
  std::string hint;
  bool imageVisible = false;
  int textUpdates = 0;
  int imageUpdates = 0;
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    // Counts calls, not changes: setting the same text again still raises it, which exposes
    // needless updates.
    ++textUpdates;
  }
  void SetHint(const std::string& h) override { hint = h; }
  void SetImageVisible(bool v) override {
    imageVisible = v;
    ++imageUpdates;
  }
};

struct TFakeLock final : IStatusLockImage {
  bool visible = false;
  void SetLockVisible(bool v) override { visible = v; }
};

}  // namespace zn::test
