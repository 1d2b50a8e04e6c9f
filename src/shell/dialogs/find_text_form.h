#pragma once
// The "Find & Replace" window: modeless, on top, with the pages "Find Text"
// and "Replace Text". Both pages share the search text and the options
// (match case, whole words, start from the first page, which only counts
// in the object mode); each search box keeps a history of what was looked
// for, the replace box one of what was put in. The work is the text
// finder's. The options, the texts searched for and put in and the
// buttons' actions are commands of the window's owner id, so that lessons
// record and play them back.
#include <QPointer>

#include "app/text_commands/find_text_command.h"
#include "app/text_commands/text_finder.h"
#include "framework/builder/dlg_tools.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zn {

inline constexpr int32_t kFindTextOwnerID = 300;

// The window's properties: the options, the texts and the actions of its
// buttons (one of the actions below).
enum : int32_t {
  kFindPropMatchCase = 10,
  kFindPropWholeWords = 11,
  kFindPropFirstPage = 12,
  kFindPropSearchText = 20,
  kFindPropReplaceText = 21,
  kFindPropAction = 22,
};
enum : int32_t { kFindActionNext = 1, kFindActionReplace = 2, kFindActionReplaceAll = 3 };

class TBtnDrawerSlot;

class TFindTextForm final : public TModalDlgToolForm {
 public:
  // Drawers (may be null): the current button drawer, behind the pages.
  TFindTextForm(TAppState& state, QWidget* parent = nullptr, const TBtnDrawerSlot* drawers = nullptr);

  // The options (the first page one in the object mode only) and the texts.
  std::unique_ptr<TData> GetData(int32_t id) override;
  // An option, a text, or an action, which runs.
  bool SetData(const TData* value) override;

  // Shows the window on page 0 (find) or 1 (replace).
  void ShowPage(int32_t page);

  // The buttons.
  void FindNext();
  void Replace();
  void ReplaceAll();

  TTextFinder& Finder() { return finder_; }
  QComboBox* FindBox(int32_t page) const { return search_[page]; }
  QComboBox* ReplaceBox() const { return replace_; }
  QCheckBox* MatchCaseBox(int32_t page) const { return matchCase_[page]; }
  QCheckBox* WholeWordsBox(int32_t page) const { return wholeWords_[page]; }
  QCheckBox* FirstPageBox(int32_t page) const { return firstPage_[page]; }
  QPushButton* FindButton(int32_t page) const { return find_[page]; }
  QPushButton* ReplaceButton() const { return replaceOne_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }
  QLabel* Status() const { return status_; }

 private:
  QWidget* MakePage(int32_t page);
  void SearchEdited(int32_t page, const QString& text);
  // The texts of the shown page and then Action go as commands.
  void SubmitAction(int32_t action);
  void RunAction(int32_t action);
  void ShowOptions();
  // The finder's option of one of the three option properties.
  bool& OptionOf(int32_t id);
  static void Remember(QComboBox* box, const QString& text);

  TAppState& state_;
  TTextFinder finder_;
  QTabWidget* pages_ = nullptr;
  QComboBox* search_[2] = {};
  QComboBox* replace_ = nullptr;
  QCheckBox* matchCase_[2] = {};
  QCheckBox* wholeWords_[2] = {};
  QCheckBox* firstPage_[2] = {};
  QPushButton* find_[2] = {};
  QPushButton* replaceOne_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
  QLabel* status_ = nullptr;
  bool showing_ = false;
};

// The window for the find and replace actions, made on first use and kept.
class TShellFindText final : public IFindTextDialog {
 public:
  TShellFindText(QWidget* parent, const TBtnDrawerSlot* drawers) : parent_(parent), drawers_(drawers) {}
  ~TShellFindText() override { delete form_.data(); }
  void ShowPage(TAppState& state, int32_t page) override;
  TFindTextForm* Form() const { return form_.data(); }

 private:
  QPointer<QWidget> parent_;
  const TBtnDrawerSlot* drawers_;
  // Owned by the parent window when there is one.
  QPointer<TFindTextForm> form_;
};

}  // namespace zn
