#pragma once
// Shared fixtures of the undo tests: a process-wide hub (and optionally a
// debug log) per test, and a record that writes what happens to it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/undo/debug_log.h"
#include "foundation/undo/undo_action_hub.h"
#include "foundation/undo/undo_record.h"

namespace zn::test {

using TEventLog = std::vector<std::string>;

// Writes "Redo A", "Undo A", "Discard A redo"/"Discard A undo" and
// "Free A" to a shared log; while it runs it also notes the hub's open
// event as "A sees doc 7 undo -1". Can be told to raise in Redo or Undo.
class TProbeUndo : public TZnUndo {
 public:
  TProbeUndo(std::string name, TEventLog* log) : TZnUndo(name), name_(std::move(name)), log_(log) {}

  bool ThrowOnRedo = false;
  bool ThrowOnUndo = false;
  bool NoteHub = false;

  void Redo() override { Run("Redo", ThrowOnRedo); }
  void Undo() override { Run("Undo", ThrowOnUndo); }
  void Discard(bool fromRedoList) override {
    log_->push_back("Discard " + name_ + (fromRedoList ? " redo" : " undo"));
  }

 protected:
  ~TProbeUndo() override { log_->push_back("Free " + name_); }

 private:
  void Run(const std::string& what, bool fail) {
    if (NoteHub)
      log_->push_back(name_ + " sees doc " + std::to_string(UndoActionHub().DocID()) + " undo " +
                      std::to_string(UndoActionHub().UndoID()));
    log_->push_back(what + " " + name_);
    if (fail) throw std::runtime_error(what + " " + name_ + " failed");
  }

  std::string name_;
  TEventLog* log_;
};

// Installs a fresh undo hub for each test and removes it afterwards.
class UndoHubFixture : public ::testing::Test {
 protected:
  UndoHubFixture() { SetUndoActionHub(std::make_unique<TUndoActionHub>()); }
  ~UndoHubFixture() override {
    SetUndoActionHub(nullptr);
    SetDebugger(nullptr);
  }

  TUndoActionHub& Hub() { return UndoActionHub(); }

  TEventLog log_;
};

}  // namespace zn::test
