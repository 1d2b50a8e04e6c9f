/*
 * Builds a one-row panel whose widgets are the only store of its state: the getters read the check
 * boxes and the delay edit afresh on each call. Button clicks leave through hooks that the owner
 * may set. Folding changes just the height, so the switches keep their values and still count
 * while the strip can't be seen. The background colour doubles as a focus display.
 */
#include "shell/developer_strip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zn {
namespace {

// Shown until the first call of ShowFocus or ShowToolBarLeft.
const QColor kStripColor(255, 255, 196);

// Appends to the row, so the order of the calls in the constructor is the order from left to
// right.
template <class T>
T* Named(T* widget, const char* name, QHBoxLayout* layout) {
  widget->setObjectName(name);
  layout->addWidget(widget);
  return widget;
}

QCheckBox* Switch(const char* name, bool checked, QHBoxLayout* layout) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(name)), name, layout);
  box->setChecked(checked);
  return box;
}

}  // namespace

TDeveloperStrip::TDeveloperStrip(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel1");
  setFocusPolicy(Qt::TabFocus);
  // Without this a child widget doesn't paint its Window colour, and SetColor would have no
  // visible effect.
  setAutoFillBackground(true);
  SetColor(kStripColor);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* freeButton = Named(new QPushButton("free"), "dFreeGUI", layout);
  buildButton_ = Named(new QPushButton("Build GUI"), "dBuildGUI", layout);
  guiViewButton_ = Named(new QPushButton("guiview"), "SpeedButton4", layout);
  auto* nextJobButton = Named(new QPushButton, "SpeedButton1", layout);
  auto* foldButton = Named(new QPushButton, "SpeedButton2", layout);
  backgroundDrawing_ = Switch("cBGDraw", true, layout);
  appValidation_ = Switch("cAppVal", true, layout);
  documentChanges_ = Switch("cDocVal", true, layout);
  skipStartup_ = Switch("CheckBox1", false, layout);
  delay_ = Named(new QLineEdit(kDefaultIdleDelay), "Edit1", layout);
  activeForm_ = Named(new QLabel, "Label1", layout);
  Named(new QPlainTextEdit, "Memo1", layout);
  keyboardEdit_ = Named(new QPlainTextEdit, "RxRichEdit1", layout);
  keyboardEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  keyboardEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  keyboardEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab is typed into the field as a character instead of moving the focus on.
  keyboardEdit_->setTabChangesFocus(false);

  connect(freeButton, &QPushButton::clicked, this, [this] {
    if (OnFreeGui) OnFreeGui();
  });
  connect(buildButton_, &QPushButton::clicked, this, [this] {
    if (OnBuildGui) OnBuildGui();
  });
  connect(guiViewButton_, &QPushButton::clicked, this, [this] {
    if (OnShowGuiView) OnShowGuiView();
  });
  connect(nextJobButton, &QPushButton::clicked, this, [this] {
    if (OnStartNextJob) OnStartNextJob();
  });
  connect(foldButton, &QPushButton::clicked, this, [this] { Reveal(false); });
  Reveal(false);
}

// Uses height 0 instead of hide(), because a hidden widget can't hold the keyboard focus.
void TDeveloperStrip::Reveal(bool shown) { setFixedHeight(shown ? kDeveloperStripHeight : 0); }

bool TDeveloperStrip::DocumentChanges() const { return documentChanges_->isChecked(); }
bool TDeveloperStrip::BackgroundDrawing() const { return backgroundDrawing_->isChecked(); }
bool TDeveloperStrip::AppValidation() const { return appValidation_->isChecked(); }
bool TDeveloperStrip::SkipStartupSequence() const { return skipStartup_->isChecked(); }

// The start-up switch keeps its tick: it belongs to the build step, not to the idle pass.
void TDeveloperStrip::ClearIdleSwitches() {
  documentChanges_->setChecked(false);
  backgroundDrawing_->setChecked(false);
  appValidation_->setChecked(false);
}

// The text just as typed, which may be empty or no number; the caller has to parse it.
std::string TDeveloperStrip::DelayText() const { return delay_->text().toStdString(); }

void TDeveloperStrip::ShowActiveFormName(const std::string& name) {
  const QString text = QString::fromStdString(name);
  // Repeated calls with the same name leave the label untouched.
  if (activeForm_->text() != text) activeForm_->setText(text);
}

void TDeveloperStrip::ShowFocus(const QWidget* focused, bool toolBarFocused) {
  // The meta-object knows only classes declared with Q_OBJECT; a subclass without it shows the
  // name of its nearest base that has it.
  guiViewButton_->setText(focused ? QString::fromUtf8(focused->metaObject()->className()) : QString("?"));
  SetColor(toolBarFocused ? QColor(Qt::red) : QColor(Qt::cyan));
}

void TDeveloperStrip::ShowToolBarLeft() { SetColor(QColor(192, 192, 192)); }

void TDeveloperStrip::SetBuildEnabled(bool enabled) { buildButton_->setEnabled(enabled); }

// Starts from the present palette so that its other colour roles survive.
void TDeveloperStrip::SetColor(const QColor& color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Window, color);
  setPalette(colors);
}

}  // namespace zn
