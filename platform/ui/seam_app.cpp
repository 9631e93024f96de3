// The application object of Qt and the services of the desktop: event loops, message boxes, the
// screen, the pointer, the focus, the style's metrics and the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/ui/seam_widgets_p.h"

namespace zedra {

// Serves the class library's requests to the desktop through one QApplication. EnsureApplication
// builds it on demand, then loads the desktop's colours and installs the press filter; callers
// such as Post and WorkArea run it first. The clipboard functions and TEventLoop do not, so they
// need an application that already exists. Errors go a separate way: a catch block passes its
// exception to Application, while ShowErrorBox shows text itself.
void HandleCurrentException(TObject* Sender) noexcept {
  try {
    // Rethrows the exception being handled so that its type can be sorted out here. Call this only
    // from inside a catch block: with no exception in flight, a bare throw ends the program.
    throw;
  } catch (const std::exception& e) {
    Application->HandleException(Sender, e);
  } catch (...) {
    Application->HandleException(Sender, Exception("Unknown failure"));
  }
}

namespace seam {

namespace {

// The system colours that the desktop's palette gives.
struct TDesktopColor {
  TColor System;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

const TDesktopColor desktopColors[] = {
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clHighlight, QPalette::Active, QPalette::Highlight},
    {clHighlightText, QPalette::Active, QPalette::HighlightedText},
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
    {cl3DLight, QPalette::Active, QPalette::Midlight},
    {clInfoText, QPalette::Active, QPalette::ToolTipText},
    {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
};

// The desktop's colours become the system colours of the class library.
void TakeSystemColors() {
  const QPalette pal = QApplication::palette();
  std::vector<TColor> colors(SystemColorCount, clBlack);
  // Start from the present colours as plain RGB, so that a system colour without a row in
  // desktopColors keeps its value.
  for (int i = 0; i < SystemColorCount; ++i) colors[size_t(i)] = ColorToRGB(SystemColor(i));
  for (const TDesktopColor& c : desktopColors)
    colors[size_t(int32_t(c.System) & ~clSystemColor)] = FromQColor(pal.color(c.Group, c.Role));
  SetSystemColorPalette(colors);
}

}  // namespace

// Does nothing once an application exists, so the arguments count only on the call that creates
// it. A null argc selects the built-in arguments.
void EnsureApplication(int* argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  // Qt keeps the arguments for the application's lifetime.
  static int defaultArgc = 1;
  static char arg0[] = "zedra";
  static char* defaultArgv[] = {arg0, nullptr};
  if (argc == nullptr) {
    argc = &defaultArgc;
    argv = defaultArgv;
  }
  // The palette can be read only after this object exists, hence the order.
  new QApplication(*argc, argv);
  TakeSystemColors();
  InstallPressFilter();
}

void RunEventLoop() {
  EnsureApplication();
  QApplication::exec();
}

void ProcessEvents() {
  EnsureApplication();
  // Handles what is pending and returns without waiting. Handlers run inside this call, so the
  // caller's state may have changed afterwards.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QuitEventLoop() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
}

// The call is queued, so it runs later from the event loop and not inside Post.
void Post(std::function<void()> Call) {
  EnsureApplication();
  QMetaObject::invokeMethod(qApp, std::move(Call), Qt::QueuedConnection);
}

void ShowErrorBox(const std::string& Title, const std::string& Message) {
  QString platform = QCoreApplication::instance() != nullptr ? QGuiApplication::platformName() : QString();
  // The name is empty when there is no application, so an early error goes to stderr, without its
  // title.
  if (platform.isEmpty() || platform == "offscreen" || platform == "minimal") {
    // No one could see or close a message box there.
    std::fprintf(stderr, "%s\n", Message.c_str());
    return;
  }
  QMessageBox::critical(nullptr, ToQString(Title), ToQString(Message));
}

TRect WorkArea() {
  EnsureApplication();
  return FromQRect(QGuiApplication::primaryScreen()->availableGeometry());
}

void SetScreenCursor(TCursor Old, TCursor New) {
  EnsureApplication();
  // Qt stacks override cursors. Popping the old one before pushing the new keeps one entry at
  // most, provided Old is the New of the previous call.
  if (Old != crDefault) QApplication::restoreOverrideCursor();
  if (New != crDefault) QApplication::setOverrideCursor(QCursor(ToQtCursor(New)));
}

TWinControl* FocusedControl() {
  EnsureApplication();
  return ControlOfWidget(QApplication::focusWidget());
}

int ScrollBarExtent() {
  EnsureApplication();
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int WheelScrollLines() {
  EnsureApplication();
  return std::max(1, QApplication::wheelScrollLines());
}

std::string ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }

void SetClipboardText(const std::string& Text) { QGuiApplication::clipboard()->setText(ToQString(Text)); }

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

class TEventLoop::TLoop : public QEventLoop {};

TEventLoop::TEventLoop() : loop_(std::make_unique<TLoop>()) {}
// Defined here because deleting the loop needs the complete TLoop.
TEventLoop::~TEventLoop() = default;
// Blocks, still handling events, until Quit ends this loop; the application's own loop goes on.
void TEventLoop::Exec() { loop_->exec(); }
void TEventLoop::Quit() { loop_->quit(); }

}  // namespace seam

}  // namespace zedra
