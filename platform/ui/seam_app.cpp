// The application object of Qt and the services of the desktop: event loops, message boxes, the
// screen, the pointer, the focus and the style's metrics.
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/ui/seam_widgets_p.h"

namespace zedra {

void HandleCurrentException(TObject* Sender) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Application->HandleException(Sender, e);
  } catch (...) {
    Application->HandleException(Sender, Exception("Unknown failure"));
  }
}

namespace seam {

namespace {

// The desktop's colours become the system colours of the class library.
void TakeSystemColors() {
  QPalette pal = QApplication::palette();
  std::vector<TColor> colors(SystemColorCount, clBlack);
  for (int i = 0; i < SystemColorCount; ++i) colors[size_t(i)] = ColorToRGB(SystemColor(i));
  colors[5] = FromQColor(pal.color(QPalette::Base));            // clWindow
  colors[8] = FromQColor(pal.color(QPalette::Text));            // clWindowText
  colors[13] = FromQColor(pal.color(QPalette::Highlight));      // clHighlight
  colors[14] = FromQColor(pal.color(QPalette::HighlightedText));
  colors[15] = FromQColor(pal.color(QPalette::Button));         // clBtnFace
  colors[16] = FromQColor(pal.color(QPalette::Dark));           // clBtnShadow
  colors[17] = FromQColor(pal.color(QPalette::Disabled, QPalette::Text));
  colors[18] = FromQColor(pal.color(QPalette::ButtonText));
  colors[20] = FromQColor(pal.color(QPalette::Light));          // clBtnHighlight
  colors[21] = FromQColor(pal.color(QPalette::Shadow));         // cl3DDkShadow
  colors[22] = FromQColor(pal.color(QPalette::Midlight));       // cl3DLight
  colors[23] = FromQColor(pal.color(QPalette::ToolTipText));
  colors[24] = FromQColor(pal.color(QPalette::ToolTipBase));
  SetSystemColorPalette(colors);
}

}  // namespace

void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char arg0[] = "zedra";
  static char* argv[] = {arg0, nullptr};
  new QApplication(argc, argv);
  TakeSystemColors();
  InstallPressFilter();
}

void StartApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  new QApplication(argc, argv);
  TakeSystemColors();
  InstallPressFilter();
}

void RunEventLoop() {
  EnsureApplication();
  QApplication::exec();
}

void ProcessEvents() {
  EnsureApplication();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QuitEventLoop() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
}

void Post(std::function<void()> Call) { QTimer::singleShot(0, qApp, std::move(Call)); }

void ShowErrorBox(const std::string& Title, const std::string& Message) {
  QString platform = QCoreApplication::instance() != nullptr ? QGuiApplication::platformName() : QString();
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

class TEventLoop::TLoop : public QEventLoop {};

TEventLoop::TEventLoop() : loop_(std::make_unique<TLoop>()) {}
TEventLoop::~TEventLoop() = default;
void TEventLoop::Exec() { loop_->exec(); }
void TEventLoop::Quit() { loop_->quit(); }

}  // namespace seam

}  // namespace zedra
