#pragma once
// TColourChannelsPanel: a stored colour (of any model) shown and edited in
// channel rows under a "Color Model" choice. The dialogs for document
// colours and for library colours share it; they differ in which models
// they offer and in whether choosing a model converts the colour into it.
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/colour/channel_models.h"

class QComboBox;

namespace zn {

class TChannelRows;
class TStandardColorConverter;

struct TPanelModel {
  QString Name;
  TChannelModel Model;
};

class TColourChannelsPanel final : public QWidget {
 public:
  // Converter (borrowed) outlives the panel.
  TColourChannelsPanel(const TStandardColorConverter& converter, std::vector<TPanelModel> models, int decimals,
                       QWidget* parent = nullptr);

  // True: choosing a model converts the colour into that model.
  bool ConvertOnModelChoice = false;

  const TUniColorRec& Colour() const { return colour_; }
  // Shows Colour in the visible model, reporting nothing.
  void ShowColour(const TUniColorRec& colour);
  // The index into the models, -1 for none (zeros, disabled rows).
  int VisibleModel() const { return visible_; }
  void SetVisibleModel(int index);
  // The model index that lists a channel model, -1 when none does.
  int IndexOf(TChannelModel model) const;

  // After the user edited a channel, or chose a model that converted the
  // colour.
  std::function<void()> OnColourEdited;

  TChannelRows& Rows() const { return *rows_; }
  QComboBox& Combo() const { return *combo_; }

 private:
  TChannelModel Shown() const { return visible_ < 0 ? chNone : models_[visible_].Model; }
  void ChannelsEdited();
  void Edited();

  const TStandardColorConverter& converter_;
  std::vector<TPanelModel> models_;
  TUniColorRec colour_;
  int visible_ = -2;
  int updating_ = 0;
  QComboBox* combo_ = nullptr;
  TChannelRows* rows_ = nullptr;
};

}  // namespace zn
