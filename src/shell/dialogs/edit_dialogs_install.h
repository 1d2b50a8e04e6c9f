#pragma once
// The editing dialogs the document editor's commands ask for, which the
// editor is given (HandTo): auto numbering, duplicate, select objects, find
// and replace, the effects library, the shading editor and the clip-art
// library. Each form is made on first use, parented to the window of the
// given widget, and kept, so it remembers its last values.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/art_commands/clip_art_library.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/placement/array_commands.h"
#include "app/selection/select_objects_command.h"
#include "app/text_commands/find_text_command.h"
#include "app/text_commands/serial_numbers.h"
#include "shell/dialogs/shade_edit_pictures.h"

namespace zn {

class IAppDialogs;
class IHelpDesk;
class TBtnDrawerSlot;
class TAutoNumFrm;
struct TDocEditorServices;
class TDuplicateForm;
class TSelectObjFrm;
class TShellFindText;
class TShellShadingEditor;

class TShellEditDialogs final : public IAutoNumberDialog,
                                public ISelectObjectsDialog,
                                public IEffectsLibraryDialog,
                                public IClipArtLibraryDialog,
                                public IDuplicateDialog {
 public:
  // Help (may be null): where the dialogs' help buttons go; Dialogs (may be
  // null): the plain file dialogs and messages of the numbering dialog;
  // Textures (may be unset) paints and names the shading editor's textures
  // when it opens; Drawers (may be null) paints behind the dialogs' pages.
  TShellEditDialogs(QWidget* inside, IHelpDesk* help, IAppDialogs* dialogs,
                    std::function<TShadeTextureServices()> textures = {},
                    const TBtnDrawerSlot* drawers = nullptr);
  ~TShellEditDialogs() override;
  TShellEditDialogs(const TShellEditDialogs&) = delete;
  TShellEditDialogs& operator=(const TShellEditDialogs&) = delete;

  // Gives the editor's services these dialogs; this object must outlive the
  // editor.
  void HandTo(TDocEditorServices& services);
  IShadingEditorWindow& ShadingEditor();
  // The find and replace window and the shading editor update their
  // controls while they show.
  void RefreshIfShowing();

  std::optional<TSerialNumbers> Execute(bool metric) override;
  bool ExecuteByFill(std::vector<TFillItem>& rows) override;
  bool ExecuteByType(std::vector<TObjTypeItem>& rows) override;
  // A new effects library on the effect preset server each time.
  std::optional<int32_t> Execute() override;
  // A new clip-art library on the vector palette server each time, opening
  // with item 0 chosen.
  std::optional<int32_t> Execute(int32_t category) override;
  std::optional<TDuplicateResult> Execute(const TDuplicateRequest& request) override;

 private:
  QWidget* Parent() const;
  TAutoNumFrm& AutoNumbers();
  TSelectObjFrm& SelectObjects();
  TDuplicateForm& Duplicate();

  QPointer<QWidget> inside_;
  IHelpDesk* help_;
  IAppDialogs* dialogs_;
  // Owned by their parent window when they have one; QPointer notices
  // when that window took them along.
  QPointer<TAutoNumFrm> autoNumbers_;
  QPointer<TSelectObjFrm> selectObjects_;
  QPointer<TDuplicateForm> duplicate_;
  std::unique_ptr<TShellFindText> findText_;
  std::unique_ptr<TShellShadingEditor> shadingEditor_;
};

}  // namespace zn
