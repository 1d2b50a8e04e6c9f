#pragma once
// TZnDocument: the root of one open document's link tree and the owner of
// everything in it: the document information, the page list (whose pages
// own the objects), the local resource servers, the undo manager and the
// selection. It keeps the statistics record, the file names, two saved flags
// and three events for the application state, and it runs the status passes
// that bring the link tree up to date around every undoable change.
//
// Lifetime: the page list holds a counted reference to the document (its
// parent), so a document is freed only after Shutdown (or ReleaseContents)
// has taken its contents apart; closing a document calls Shutdown and then
// drops the document. Shutdown may run more than once.
//
// GUI thread only; painters read the tree under the document lock.
#include <cstdint>
#include <memory>
#include <string>

#include "document/dim_settings.h"
#include "document/doc_stat_rec.h"
#include "document/info/doc_info.h"
#include "document/link_document.h"
#include "document/pages/page_list.h"
#include "drawing/shapes/zn_persistant.h"
#include "foundation/delegate.h"
#include "foundation/resources/doc_server.h"
#include "foundation/undo/undo_man.h"

namespace zn {

class TznPageObj;
class TWorkSpace;
class TZnDocument;

inline constexpr int32_t kDocumentObjKind = 1;

// Document events carry the document as sender.
using TDocumentEvent = TDelegate<void(TZnDocument* sender)>;
// Gives a new document's local server its first entries; for the font
// server, which lives above the document model, start-up installs it.
using TLocalServerSetup = void (*)(TLocalServer& server);
void SetNewDocumentFontSetup(TLocalServerSetup setup);

// Kinds of status passes.
enum : int32_t {
  kUpdateBeforeChange = 1,  // the changes are about to start
  kUpdateAfterChange = 2,   // the changes are done (also after opening)
  kUpdateRebuild = 3,       // full rebuild
};

class TZnDocument : public TZnPersistant, public IDocServerOwner {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // The set-up: statistics, info, page list, servers, undo manager,
  // selection, then the local servers 100 to 140 with their first entries.
  TZnDocument();

  // " (title)" for a document with a file name, else " (Untitled)".
  std::string GetDisplayName() const override;
  int32_t GetIconIndex() const override;
  // Display name, CR, FileName, CR, ProjectFileName.
  std::string GetHint(const TWorkSpace& units) const override;
  int32_t GetObjKind() const override { return kDocumentObjKind; }

  // Appends the file name without folder and extension, or "Untitled".
  void GetTitle(std::string& title) const;
  // A new page of Size (width, height) appended to the page list; borrowed.
  TznPageObj* AddPage(const TPoint2D& size);
  // The document number, also the undo manager's document id.
  void SetDocID(int32_t id);
  // Takes Info when it differs from the present one (null is ignored).
  void SetDocInfo(TRef<TznDocInfo> info);
  bool ApplyDocInfoProp(const TData* data);
  // The status passes of Kind (kUpdateBeforeChange ...); other kinds only
  // refresh the child status.
  void UpdateState(int32_t kind);
  // Takes the contents apart; nothing when that happened already.
  void ReleaseContents();
  void Shutdown() { ReleaseContents(); }

  // The document answers its properties with its job information.
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;
  bool ExecutePropAction(int32_t id) override;

  TDocServer* GetDocServer() const override { return DocServer.get(); }

  TRef<TznPagelist> PageList;
  TRef<TznUndoMan> UndoMan;
  TRef<IznLinkSelMan> Selection;
  TRef<TDocServer> DocServer;
  TRef<TznDocInfo> DocInfo;
  TDocStatRec DocStat;
  bool ActivatedOnce = false;
  bool Saved = false;
  std::string FileName;
  std::string ProjectFileName;
  bool FlashSaved = false;
  // What the document's dimensions and guides draw with, shared with the
  // dimension settings engine (see TAppState::SetDimSettings); null draws
  // them with the defaults.
  std::shared_ptr<const TDimSettings> DimSettings;
  // The unit the document's dimensions show lengths in, handed in by the
  // application state (TAppState::WorkSpace); null shows millimetres.
  const TWorkSpace* WorkSpace = nullptr;
  TDocumentEvent OnUndoChange;
  TDocumentEvent OnSelectionChange;
  TDocumentEvent OnBeforeUndoChange;

 protected:
  ~TZnDocument() override;

 private:
  void AddFirstServerEntries();
  void DocServerActivated(TDocServer* sender);
  void DocServerDeactivated(TDocServer* sender);
  void UndoChanged(TznUndoMan* sender);
  void UndoBeforeChange(TznUndoMan* sender);
  void SelectionChanged(IznLinkSelMan* sender);
  void RunStatusPasses(const TznStatusFlagsArray& flags);
  bool StatusPass(TZnLink& link, TznStatusFlag flag);
  void MarkWarpChildren(TZnLink& link, bool underWarp);
};

}  // namespace zn
