#pragma once
// TColourObjectDialog ("Edit Spot Color"): edits one colour of the
// document's colour list in RGB, CMY, CMYK, L*a*b* or grey, with a code and
// a name. The colour itself is held by the values store, in its own model;
// a system, extra-ink or spot colour is edited as its grey there and keeps
// its model. On OK the store's colour is found in or added to the document's
// colours and its index returned.
#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

namespace zn {

class IUniColorServer;
class TColourChannelsPanel;
class TColourPickerButton;
class TColourValuesStore;
class TStandardColorConverter;
class THuePickerBox;
struct TUniColorRec;
class IHelpDesk;

inline constexpr char kColourObjectHelpLink[] = "UniColorDlgFrm";

class TColourObjectDialog final : public QDialog {
 public:
  // EditRgb opens the RGB colour dialog for the "More" entry; Converter
  // (borrowed) names and converts colours and outlives the dialog; Help
  // (may be null) opens the dialog's help page.
  TColourObjectDialog(const TStandardColorConverter& converter, std::function<bool(uint32_t&)> editRgb,
                      IHelpDesk* help, QWidget* parent = nullptr);

  // Runs the dialog on the colour at ColorIndex of Server's active colours
  // (a new colour for an index below 0 or above $FFFFFE). True on OK with
  // ColorIndex the chosen colour's active index; PaletteIndex passes.
  bool Execute(IUniColorServer& server, int32_t& paletteIndex, int32_t& colorIndex);

  // The steps of Execute around the modal run.
  void ShowEdit(IUniColorServer& server, int32_t colorIndex);
  int32_t Accept(IUniColorServer& server);

  // Shows Colour (its model becomes the visible model).
  void ShowColor(const TUniColorRec& colour);
  TColourChannelsPanel& Channels() const { return *channels_; }
  THuePickerBox& Picker() const { return *picker_; }
  QLineEdit& CodeEdit() const { return *code_; }
  QLineEdit& NameEdit() const { return *name_; }
  QLabel& ColourText() const { return *text_; }
  // The "Color Values" store (never shown).
  TColourValuesStore& Store() const { return *store_; }

 private:
  void Refresh();
  void PickerChanged();
  void ChannelsEdited();

  const TStandardColorConverter& converter_;
  TColourChannelsPanel* channels_ = nullptr;
  THuePickerBox* picker_ = nullptr;
  QLineEdit* code_ = nullptr;
  QLineEdit* name_ = nullptr;
  TColourPickerButton* button_ = nullptr;
  QLabel* text_ = nullptr;
  TColourValuesStore* store_ = nullptr;
  int updating_ = 0;
  bool pickerReported_ = false;
};

}  // namespace zn
