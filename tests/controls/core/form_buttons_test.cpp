// The closing buttons of dialogs: their place in the row, captions and
// parents, and that they close the dialog or run the owner's actions
// instead; a standard button box wired the same way; named plain buttons.
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <gtest/gtest.h>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "support/recording_help_desk.h"


namespace zn {
namespace {

// itemAt gives null past the end of the row and the result is used unchecked, so callers assert
// the row's count first. A stretch item would give a null widget.
QWidget* WidgetAt(QBoxLayout& row, int index) { return row.itemAt(index)->widget(); }

TEST(CloseButtons, FollowTheRowsItemsAsAcceptThenCancel) {
  QDialog dialog;
  // A layout built on the dialog becomes the dialog's own, so the widgets added to it get the
  // dialog as parent and are freed with it.
  auto* row = new QHBoxLayout(&dialog);
  auto* lead = new QLabel("lead", &dialog);
  row->addWidget(lead);
  row->addStretch();
  const TCloseButtons close = AddCloseButtons(dialog, *row, {.AcceptCaption = "OK", .CancelCaption = "Close"});
  // Label 0, stretch 1, Accept 2, Cancel 3: the stretch takes a place of its own. Asserted rather
  // than expected, since the lookups below would dereference null in a shorter row.
  ASSERT_EQ(row->count(), 4);
  EXPECT_EQ(WidgetAt(*row, 0), lead);
  EXPECT_EQ(WidgetAt(*row, 2), close.Accept);
  EXPECT_EQ(WidgetAt(*row, 3), close.Cancel);
  EXPECT_EQ(close.Accept->text(), "OK");
  EXPECT_EQ(close.Cancel->text(), "Close");
  EXPECT_FALSE(close.Accept->isDefault()) << "the owner chooses the default button";
}

TEST(CloseButtons, TakeTheGivenParentOrNoneUntilTheRowIsLaidOut) {
  QDialog dialog;
  // A layout without a parent widget has no parent to hand to its items, so the buttons stay
  // unowned until addLayout attaches the row to the dialog's layout and Qt reparents them.
  auto* loose = new QHBoxLayout;
  const TCloseButtons unparented = AddCloseButtons(dialog, *loose);
  EXPECT_EQ(unparented.Accept->parentWidget(), nullptr);
  EXPECT_EQ(unparented.Cancel->parentWidget(), nullptr);
  (new QVBoxLayout(&dialog))->addLayout(loose);
  EXPECT_EQ(unparented.Accept->parentWidget(), &dialog);
  EXPECT_EQ(unparented.Cancel->parentWidget(), &dialog);

  // This row is never attached to a widget, so the parent can only have come from the option. The
  // buttons belong to the panel, and the row, declared after it, is destroyed first.
  QWidget panel;
  QHBoxLayout row;
  const TCloseButtons parented = AddCloseButtons(dialog, row, {.Parent = &panel});
  EXPECT_EQ(parented.Accept->parentWidget(), &panel);
  EXPECT_EQ(parented.Cancel->parentWidget(), &panel);
}

TEST(CloseButtons, CloseTheDialogUnlessTheOwnerActs) {
  struct TCase {
    bool ClickAccept;
    int Result;
  };
  for (const TCase c : {TCase{true, QDialog::Accepted}, TCase{false, QDialog::Rejected}}) {
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    // No actions are given here, so the buttons must fall back to closing the dialog themselves.
    const TCloseButtons close = AddCloseButtons(dialog, *row);
    dialog.show();
    (c.ClickAccept ? close.Accept : close.Cancel)->click();
    // A new dialog's result is already Rejected, so in the cancel case it is this check that shows
    // the button did something.
    EXPECT_FALSE(dialog.isVisible()) << c.ClickAccept;
    EXPECT_EQ(dialog.result(), c.Result) << c.ClickAccept;
  }

  QDialog dialog;
  auto* row = new QHBoxLayout(&dialog);
  int accepted = 0, cancelled = 0;
  const TCloseButtons close =
      AddCloseButtons(dialog, *row, {.OnAccept = [&] { ++accepted; }, .OnCancel = [&] { ++cancelled; }});
  dialog.show();
  close.Accept->click();
  // Clicking twice shows that the first click left the dialog open and the button still usable;
  // one accept and two cancels must give 1 and 2.
  close.Cancel->click();
  close.Cancel->click();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(cancelled, 2);
  EXPECT_TRUE(dialog.isVisible()) << "the owner's actions decide whether the dialog closes";
}

TEST(CloseButtons, AHelpLinkAddsAHelpButtonAfterCancel) {
  QDialog dialog;
  auto* row = new QHBoxLayout(&dialog);
  // The call inside the expectation also fills the row, which is why the next line finds Accept
  // and Cancel in it.
  EXPECT_EQ(AddCloseButtons(dialog, *row).Help, nullptr);
  EXPECT_EQ(row->count(), 2) << "no help link, no help button";

  // Declared before the dialog whose button reports to it, so it is destroyed after that dialog.
  test::TRecordingHelpDesk desk;
  QDialog withHelp;
  auto* helpRow = new QHBoxLayout(&withHelp);
  const TCloseButtons buttons =
      AddCloseButtons(withHelp, *helpRow, {.HelpLink = "RgbColorDlg", .Help = &desk, .Parent = &withHelp});
  ASSERT_EQ(helpRow->count(), 3);
  ASSERT_EQ(WidgetAt(*helpRow, 2), buttons.Help);
  EXPECT_EQ(buttons.Help->text(), "Help");
  // The link is readable from the button as a dynamic property, apart from reaching the desk on a
  // click.
  EXPECT_EQ(buttons.Help->property(kHelpLinkProperty).toString(), "RgbColorDlg");
  EXPECT_EQ(buttons.Help->parentWidget(), &withHelp);
  withHelp.show();
  buttons.Help->click();
  EXPECT_EQ(desk.Links, std::vector<std::string>{"RgbColorDlg"});
  // Help differs from the other two buttons: pressing it must leave the dialog open.
  EXPECT_TRUE(withHelp.isVisible());

  // Without a help desk the button is there but cannot be pressed.
  QDialog noDesk;
  auto* noDeskRow = new QHBoxLayout(&noDesk);
  EXPECT_FALSE(AddCloseButtons(noDesk, *noDeskRow, {.HelpLink = "RgbColorDlg", .Parent = &noDesk}).Help->isEnabled());
}

TEST(HelpButtons, PopupButtonsShowTheirPageBesideThemselves) {
  test::TRecordingHelpDesk desk;
  QWidget window;
  QToolButton* popup = HelpPopupButton(&window);
  ConnectHelpPopup(*popup, &desk, "page_options.html");
  window.show();
  popup->click();
  EXPECT_EQ(desk.Popups, std::vector<std::string>{"page_options.html"});
  // The anchor is the button's rectangle in global coordinates. Right and Bottom are exclusive, so
  // their distance from Left and Top is the full width and height with no minus one.
  const THelpAnchor anchor = HelpAnchorOf(*popup);
  EXPECT_EQ(anchor.Right - anchor.Left, popup->width());
  EXPECT_EQ(anchor.Bottom - anchor.Top, popup->height());
  EXPECT_EQ(QPoint(anchor.Left, anchor.Top), popup->mapToGlobal(QPoint(0, 0)));
}

TEST(ButtonBox, AnswersCloseTheDialogAndHelpOpensTheLink) {
  // Each answer gets a fresh dialog, since the first click closes the one it is made in.
  for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
    QDialog dialog;
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    ConnectButtonBox(*box, dialog);
    dialog.show();
    box->button(button)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
  }

  test::TRecordingHelpDesk desk;
  QDialog dialog;
  auto* box = new QDialogButtonBox(QDialogButtonBox::Help, &dialog);
  // Qt raises helpRequested for any button with the help role, so this added button must open the
  // same link as the standard Help button. That is why the link is expected twice.
  QPushButton* own = box->addButton("More", QDialogButtonBox::HelpRole);
  ConnectButtonBox(*box, dialog, &desk, "StripeDlg");
  dialog.show();
  box->button(QDialogButtonBox::Help)->click();
  own->click();
  EXPECT_EQ(desk.Links, (std::vector<std::string>{"StripeDlg", "StripeDlg"}));
  EXPECT_TRUE(dialog.isVisible());
}

TEST(NamedButton, IsFoundByNameAndNeverTakesTheDefaultByFocus) {
  // The buttons come back without a parent, so the test has to own them.
  std::unique_ptr<QPushButton> plain(NamedButton("OkButton", "OK"));
  std::unique_ptr<QPushButton> hinted(NamedButton("HelpButton", "Help", "More about this window."));
  EXPECT_EQ(plain->objectName(), "OkButton");
  EXPECT_EQ(plain->text(), "OK");
  // Inside a dialog an auto-default button becomes the default once it takes focus, and Enter
  // would then press it. The flag has to be off to leave the choice of default to the owner.
  EXPECT_FALSE(plain->autoDefault());
  EXPECT_TRUE(plain->toolTip().isEmpty());
  EXPECT_EQ(hinted->toolTip(), "More about this window.");
}

}  // namespace
}  // namespace zn
