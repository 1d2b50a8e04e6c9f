#pragma once
// The "Page Setup" dialog on Qt: the page's size, orientation and options,
// its master page settings and its background fill, with a preview of the
// page, its background, master page, objects and dimension lines. The state
// lives in TPageSetupModel; the form answers the model's property ids under
// its owner id, its controls are tool controls of those ids (so every edit
// is a command that lessons record and play back), and it refreshes them
// after every change.
#include "framework/builder/dlg_tools.h"

#include <utility>
#include <vector>

#include <functional>
#include <memory>

#include "drawing/dynamic_painter.h"
#include "foundation/commands/tool_interface.h"
#include "output/print_dialogs/page_setup_model.h"
#include "resources/prop_formatter.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zn {

class TDynamicCtrl;
class TStringEditCtrl;
class IHelpDesk;
class IPreviewDimensionDrawer;
class TBtnDrawerSlot;
class TPreviewBox;

// What the dialog offers beyond the document's own lists: the paper-size
// catalogue by category, and for the background the program's colour
// dialogs and gradient editor, the texture catalogue and textures from the
// user's image files. An unset member is not offered.
struct TPageFillChoosers {
  // The paper-size catalogue's list painter (the one without the "Edit
  // Size" entry) and the formatter of the page's size.
  TRef<IDynamicPainter> PaperSizePainter;
  TRef<IPropFormatter> PaperSizeFormatter;
  // The RGB colour dialog on Fill; Fill becomes $10000000 + RGB.
  std::function<bool(int32_t& fill)> EditColour;
  // The dialog of document colours; Fill becomes the colour's index.
  std::function<bool(int32_t& fill)> PickPaletteColour;
  // The gradient editor; Fill becomes $40000000 + the gradient's index.
  std::function<bool(int32_t& fill)> EditGradient;
  // The gradient catalogue's list painter and formatter.
  TRef<IDynamicPainter> GradientPainter;
  TRef<IPropFormatter> GradientFormatter;
  // The texture catalogue's list painter and formatter.
  TRef<IDynamicPainter> TexturePainter;
  TRef<IPropFormatter> TextureFormatter;
  // A texture from an image file the user chooses joins the document; its
  // item ID, -1 when none.
  std::function<int32_t()> AddTextureFromFile;
};

// Property ids the form answers beside the model's: the media shown and the
// fill kind, by index; the fit buttons of the page picture, by the fit they
// run.
enum : int32_t {
  kPageSetupMediaDataID = 11,
  kPageSetupFillKindDataID = 12,
  kPageSetupFitDataID = 13,
};

// The fits of the page picture.
enum : int32_t {
  kPageFitToWidth = 0,
  kPageFitToHeight = 1,
  kPageFitAutoSize = 2,
};

// Tabs of the dialog.
enum : int32_t {
  kPageSetupTabSize = 0,
  kPageSetupTabBackground = 1,
  kPageSetupTabMasters = 2,
};

inline constexpr char kPageSetupHelpLink[] = "PageSizeDlg";
inline constexpr char kPageOptionsHelpPage[] = "page_options.html";
inline constexpr char kMasterPagesHelpPage[] = "pages_master.html";
inline constexpr char kPageBackgroundHelpPage[] = "page_background.html";

class TPageSetupForm final : public TModalDlgToolForm {
 public:
  // Help (may be null): where "Help" and the pages' help buttons go.
  // Dimensions (may be null) draws the page's measures on its picture;
  // Drawers (may be null): the current button drawer, behind the pages.
  TPageSetupForm(TRef<TznPageObj> page, int32_t tab, IHelpDesk* help, QWidget* parent = nullptr,
                 TPageFillChoosers choosers = {}, std::shared_ptr<IPreviewDimensionDrawer> dimensions = nullptr,
                 const TBtnDrawerSlot* drawers = nullptr);

  TPageSetupModel& Model() { return model_; }
  QComboBox* FillStyleCombo() const { return fillStyle_; }

  void SubmitValue(int32_t id, double value);
  void ChooseFillKind(int32_t kind);
  // Runs one of the fits of the page picture.
  void FitPicture(int32_t fit);
  // The model's values; the lists answer the index of their item.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;
  // "Accept" and "Cancel".
  void AcceptPage();
  void CancelPage();
  void RefreshControls();
  void RefreshPreview();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildSizeTab();
  QWidget* BuildBackgroundTab();
  QWidget* BuildMastersTab();
  // A "?" button that shows Page beside itself.
  QToolButton* PopupHelp(QWidget* parent, const char* page);
  // A list of the items of property Id, which the form answers by index.
  QComboBox* ItemList(int32_t id);
  // The list of property Id; null for none.
  QComboBox* ListOf(int32_t id) const;
  void ChooseMedia(int32_t index);
  void FillLists();
  void ChooseFillColor();
  // The texture picker's pick (an item ID) or its "Load Image.." entry.
  void TexturePicked(IUserCmd* cmd, TCmdContext context);
  // The gradient picker's pick (an item ID) or its gradient editor entry.
  void GradientPicked(IUserCmd* cmd, TCmdContext context);
  // Runs Chooser on the fill and submits the result as property ID.
  void ChooseFill(const std::function<bool(int32_t&)>& chooser, int32_t id, int32_t mask);

  IHelpDesk* help_;
  TPageSetupModel model_;
  std::vector<std::pair<QComboBox*, int32_t>> lists_;
  QTabWidget* tabs_ = nullptr;
  QComboBox* medias_ = nullptr;
  TDynamicCtrl* sizes_ = nullptr;
  QComboBox* orientation_ = nullptr;
  TStringEditCtrl* name_ = nullptr;
  QComboBox* fillStyle_ = nullptr;
  QGroupBox* groups_[5] = {};
  QPushButton* fillColor_ = nullptr;
  TPageFillChoosers choosers_;
  std::shared_ptr<IPreviewDimensionDrawer> dimensions_;
  TDynamicCtrl* texturePicker_ = nullptr;
  TProperty paperSizeProp_;
  TProperty textureProp_;
  TProperty gradientProp_;
  TPreviewBox* preview_ = nullptr;
};

}  // namespace zn
