#pragma once
// TFindColourDialog ("Find Color"): lists the colours of every palette of
// the colour library that are close to a colour (within the matching
// tolerance, nearest first) or whose name or code holds a typed text; the
// user accepts one, and the colour library dialog then shows it.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "controls/colour/colour_search.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTreeWidget;

namespace zn {

class IHelpDesk;
class TColourPickerButton;

inline constexpr char kFindColourHelpLink[] = "findcolfrm";

class TFindColourDialog final : public QDialog {
 public:
  // Lib and Converter (borrowed) outlive the dialog; EditRgb serves the
  // picker's "More Colors" entry; Help (may be null) opens the help page.
  TFindColourDialog(const TColorLib& lib, const TStandardColorConverter& converter,
                    std::function<bool(uint32_t&)> editRgb, IHelpDesk* help, QWidget* parent = nullptr);

  void SetMatchColor(uint32_t color);
  void SetTolerance(int tolerance);
  void SetNameText(const QString& text);
  // Searches by name when a name is typed, else by colour.
  void Search();
  const std::vector<TColMatch>& Matches() const { return matches_; }
  // The match of the focused row when the user accepted, else none.
  const std::optional<TColMatch>& Accepted() const { return accepted_; }
  QTreeWidget& Rows() const { return *rows_; }
  QPushButton& AcceptButton() const { return *accept_; }
  void AcceptFocused();

 private:
  const TColorLib& lib_;
  const TStandardColorConverter& converter_;
  std::vector<TColMatch> matches_;
  std::optional<TColMatch> accepted_;
  TColourPickerButton* picker_ = nullptr;
  QScrollBar* tolerance_ = nullptr;
  QLabel* toleranceLabel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* accept_ = nullptr;
};

}  // namespace zn
