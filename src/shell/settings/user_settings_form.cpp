/*
 * Builds the settings dialog around a TUserSettingsSession and keeps window and settings in step.
 * Choosing a page calls SelectPage; the session answers through OnShowList, which lets the program
 * apply the settings and then publishes the list to the inspector. An edit travels from the editor
 * through the settings object to the session and comes back as a new list. The session, the
 * inspector and the callback between them must exist before the first row is selected. Undoing on
 * close is left to the session's destructor, so accepting has to move the restore point first.
 */
#include "shell/settings/user_settings_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <system_error>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/inspector/local_prop_inspector.h"
#include "foundation/text/translator_interface.h"
#include "framework/properties/themed_prop_editors.h"
#include "framework/settings/user_settings.h"
#include "shell/settings/settings_page_delegate.h"
#include "shell/settings/user_settings_session.h"

namespace zn {
namespace {

constexpr int kPageListWidth = 150;
constexpr int kNameColumnWidth = 180;
// The property texts' long description, and the short one when it is empty.
constexpr int32_t kLongDescriptionElement = 4;
constexpr int32_t kShortDescriptionElement = 3;

std::string SettingDescription(int32_t id) {
  std::string text = GetCategoryText(id, tcProperty, kLongDescriptionElement);
  return text.empty() ? GetCategoryText(id, tcProperty, kShortDescriptionElement) : text;
}

}  // namespace

TUserSettingsFrm::TUserSettingsFrm(TUserSettings& settings, TUserSettingsServices services, QWidget* parent)
    : QDialog(parent), settings_(settings), services_(std::move(services)) {
  setWindowTitle(kUserSettingsCaption);
  setObjectName("UserSettingsFrm");
  // The settings' editors report to the settings object, which hands the
  // values to the session below while the dialog is open.
  TValueEditorServices editors;
  editors.Submit = TCmdProc::Bind<&TUserSettings::SubmitEdit>(&settings_);
  editors.EditorFont = services_.EditorFont;
  editors.WorkSpace = services_.WorkSpace;
  RegisterThemedPropEditors(settings_.Registry(), editors);
  // Construction hooks the settings' edit callback, takes the restore point and builds the pages
  // read below. No list is sent yet, so OnShowList can be set afterwards.
  session_ = std::make_unique<TUserSettingsSession>(settings_);

  inspector_ = new TLocalPropertyInspector(&settings_.Registry());
  inspector_->setObjectName("Inspector");
  inspector_->header()->resizeSection(0, kNameColumnWidth);
  inspector_->SetEnabled(true);
  inspector_->EmptyMeaning = services_.EmptySettingMeaning;
  // A null row and a row without a property both map to id 0, which empties the description.
  inspector_->OnCurrentChanged = [this](TPublishedProp* row) { ShowDescriptionOf(row && row->Prop ? row->Prop->ID : 0); };
  // ApplySettings runs before Publish, so the rows are published under the settings just changed.
  // Ownership of the list passes on to the inspector.
  session_->OnShowList = [this](std::unique_ptr<TPublishedDatalist> list) {
    if (services_.ApplySettings) services_.ApplySettings();
    inspector_->Publish(std::move(list));
    // The same values may read otherwise now, in another unit.
    inspector_->viewport()->update();
  };
  // The form sets this callback but the session's destructor clears it, so it is gone before the
  // inspector that it reaches through this.
  settings_.OnGetEditValues = [this] { return inspector_->GetDataList(); };

  pages_ = new QListWidget;
  pages_->setObjectName("Pages");
  pages_->setMinimumWidth(kPageListWidth);
  pages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A view does not own its delegate; the parent argument ties the delegate's lifetime to the
  // list.
  pages_->setItemDelegate(new TSettingsPageDelegate(services_.Icons, pages_));
  pages_->setUniformItemSizes(true);
  for (const TSettingsPage& page : session_->Pages()) {
    auto* item = new QListWidgetItem(QString::fromStdString(page.Name), pages_);
    item->setData(kSettingsPageIDRole, page.ID);
  }
  // The signal carries a null item when no item is current any more; the page on show then stays
  // as it is.
  connect(pages_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) session_->SelectPage(item->data(kSettingsPageIDRole).toInt());
  });

  auto* splitter = new QSplitter;
  splitter->addWidget(pages_);
  splitter->addWidget(inspector_);
  // The page list keeps stretch factor 0, so the width gained when the dialog grows goes to the
  // inspector.
  splitter->setStretchFactor(1, 1);

  QPushButton* help = HelpButton(nullptr);
  ConnectHelpLink(*help, services_.Help, kUserSettingsHelpLink);
  auto* accept = NamedButton("AcceptButton", "Accept");
  auto* cancel = NamedButton("CancelButton", "Cancel");
  connect(accept, &QPushButton::clicked, this, &TUserSettingsFrm::AcceptSettings);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);

  // The layout must be installed on the dialog before BuildMenu, which reaches it through
  // layout(). BuildTopBar creates the label and icon that the inspector's OnCurrentChanged
  // callback writes to.
  auto* layout = new QVBoxLayout(this);
  BuildMenu();
  layout->addWidget(BuildTopBar());
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  resize(720, 520);

  // Must come last: making row 0 current runs SelectPage, ApplySettings and Publish, which use the
  // widgets built above. The session's current page is still -1, so id 0 of "All Settings" counts
  // as a change and the first list is sent.
  pages_->setCurrentRow(0);
}

TUserSettingsFrm::~TUserSettingsFrm() {
  // The session undoes unsaved edits and lets go of the settings' callbacks
  // before the inspector it publishes to goes. The inspector, a child
  // widget, outlives this form's members: clearing its rows on the way out
  // must not report to the description label, which is already gone.
  session_.reset();
  inspector_->OnCurrentChanged = nullptr;
  // Must follow the reset of the session, which puts the restore point back; otherwise the program
  // would go on using the undone values. After Accept the restore point is the accepted state, so
  // that is what gets read.
  if (services_.ApplySettings) services_.ApplySettings();
}

void TUserSettingsFrm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu("File");
  file->addAction("Load", this, &TUserSettingsFrm::LoadSettings);
  file->addAction("Save as", this, &TUserSettingsFrm::SaveSettingsAs);
  file->addSeparator();
  file->addAction("Exit", this, &QDialog::reject);
  // Hidden, like the two reset buttons of the top bar.
  QMenu* edit = bar->addMenu("Edit");
  edit->addAction("Restore Settings", this, &TUserSettingsFrm::RestoreSettings);
  edit->addAction("Factory Defaults", this, &TUserSettingsFrm::FactoryDefaults);
  edit->menuAction()->setVisible(false);
  ConnectHelpLink(*bar->addMenu("Help")->addAction("Help Topics"), services_.Help, kUserSettingsHelpLink);
}

QWidget* TUserSettingsFrm::BuildTopBar() {
  auto* bar = new QWidget;
  auto* load = NamedButton("LoadButton", "Load Settings", "Open a custom User Settings file");
  auto* save = NamedButton("SaveButton", "Save Settings", "Save the current Settings to a User Settings file.");
  auto* defaults = NamedButton("DefaultsButton", "Reset to Factory Defaults");
  auto* restore = NamedButton("RestoreButton", "Reset Settings");
  // A widget hidden explicitly stays hidden when its parent is shown. Both buttons are still
  // connected and laid out, so showing them is enough to bring them into use.
  defaults->hide();
  restore->hide();
  connect(load, &QPushButton::clicked, this, &TUserSettingsFrm::LoadSettings);
  connect(save, &QPushButton::clicked, this, &TUserSettingsFrm::SaveSettingsAs);
  connect(defaults, &QPushButton::clicked, this, &TUserSettingsFrm::FactoryDefaults);
  connect(restore, &QPushButton::clicked, this, &TUserSettingsFrm::RestoreSettings);
  infoPicture_ = new QLabel;
  infoPicture_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
  infoPicture_->hide();
  description_ = new QLabel;
  description_->setObjectName("Description");
  description_->setWordWrap(true);
  auto* layout = new QHBoxLayout(bar);
  // The casts give the braced list a single element type, which cannot be deduced from buttons
  // mixed with a label. Adding the widgets to the layout also makes them children of bar, which
  // then owns them.
  for (QWidget* widget : {static_cast<QWidget*>(load), static_cast<QWidget*>(save), static_cast<QWidget*>(defaults),
                          static_cast<QWidget*>(restore), static_cast<QWidget*>(infoPicture_)})
    layout->addWidget(widget);
  layout->addWidget(description_, 1);
  return bar;
}

// Each edit publishes a new list and may report the same setting again, so an unchanged id returns
// early. describedID_ starts at 0, which matches the empty label and the hidden icon of a new
// dialog.
void TUserSettingsFrm::ShowDescriptionOf(int32_t settingID) {
  if (settingID == describedID_) return;
  describedID_ = settingID;
  description_->setText(settingID ? QString::fromStdString(SettingDescription(settingID)) : QString());
  infoPicture_->setVisible(settingID != 0);
}

void TUserSettingsFrm::LoadSettings() {
  if (!services_.ChooseLoadFile) return;
  const std::string fileName = services_.ChooseLoadFile(lastFileName_);
  if (fileName.empty()) return;
  // Remembered before the load, so the next file dialog starts from this name even if the file
  // proves unreadable. SaveSettingsAs remembers a name only after the write succeeded.
  lastFileName_ = fileName;
  session_->LoadFile(fileName);  // an unreadable file changes nothing
}

void TUserSettingsFrm::SaveSettingsAs() {
  if (!services_.ChooseSaveFile) return;
  const std::string fileName = services_.ChooseSaveFile(lastFileName_);
  if (fileName.empty()) return;
  try {
    session_->SaveFile(fileName);
    lastFileName_ = fileName;
  } catch (const std::system_error&) {
    if (services_.ShowError) services_.ShowError(kSaveSettingsError + fileName);
  }
}

void TUserSettingsFrm::RestoreSettings() { session_->RestoreSettings(); }

void TUserSettingsFrm::FactoryDefaults() { session_->FactoryDefaults(); }

void TUserSettingsFrm::AcceptSettings() {
  // Without a Confirm function, or on a No, nothing is saved and the dialog stays open.
  if (!services_.Confirm || !services_.Confirm(kSaveSettingsQuestion)) return;
  try {
    session_->SaveFile(services_.SettingsFileName);
  } catch (const std::system_error&) {
    // The settings stay in effect for this run of the program.
    if (services_.ShowError) services_.ShowError(kSaveSettingsError + services_.SettingsFileName);
  }
  // Without this the session's destructor would put back the values from when the dialog opened.
  // It runs after a failed save as well, so the edits outlive the dialog either way.
  session_->TakeSnapshot();
  accept();
}

}  // namespace zn
