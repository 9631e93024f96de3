// The main of the GUI test programs: Qt on its offscreen platform, every failure that reaches the
// application fails the running test, and no test may leave a window behind.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/forms.h"
#include "tests/support/gui.h"

namespace {

// Stays set once a test has left something behind, so that main can fail the whole run after the
// last test.
bool leaked = false;

void FailOnException(void*, zedra::TObject* Sender, const zedra::Exception& E) {
  ADD_FAILURE() << "unexpected failure reached the application from "
                << (Sender != nullptr ? Sender->ClassName() : std::string("nothing")) << ": " << E.Message();
}

class TLeakCheck : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& info) override {
    // Actions that never ran are dropped first, so none can fire in the next test. The pending
    // events run before the counting, so that closings still queued are not taken for leaks.
    zedra::test::ForgetScheduled();
    zedra::test::ProcessEvents();
    int forms = zedra::Screen->GetFormCount();
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) ++windows;
    if (forms == 0 && windows == 0) return;
    leaked = true;
    std::fprintf(stderr, "[  LEAK    ] %s.%s left %d form(s) and %d visible window(s)\n", info.test_suite_name(),
                 info.name(), forms, windows);
    while (zedra::Screen->GetFormCount() > 0) delete zedra::Screen->GetForms(zedra::Screen->GetFormCount() - 1);
    // The leftovers are cleared after the report, so the next test starts from zero and is not
    // blamed for them.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable when its application object is made, so it is set before Initialize.
  // The last argument replaces a value from the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  zedra::Application->Initialize(argc, argv);
  zedra::Application->OnException =
      zedra::TExceptionEvent::Of(nullptr, [](zedra::TObject* s, const zedra::Exception& e) { FailOnException(nullptr, s, e); });
  ::testing::UnitTest::GetInstance()->listeners().Append(new TLeakCheck);
  int result = RUN_ALL_TESTS();
  // A failed run keeps its own exit code; a leak turns a passing run into 1.
  return result != 0 ? result : (leaked ? 1 : 0);
}
