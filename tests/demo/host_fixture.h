// The demo host's main window, shown offscreen, tall enough that every property of a control is on
// screen (a person would enlarge it too): the fixture of the demo host's suites.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/designform.h"
#include "demo/mainform.h"
#include "grid/untPropertyGrid.h"
#include "tests/support/gui.h"

namespace zedra::test {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Main = std::make_unique<TfrmMain>(nullptr);
    Main->SetClientHeight(900);
    Main->Show();
    ProcessEvents();
  }
  void TearDown() override { Main.reset(); }

  TPropertyGrid* Grid() const { return Main->GetGrid(); }
  TDesignForm* Design() const { return Main->GetDesignForm(); }
  TControl* Control(const std::string& Name) const {
    TComponent* component = Design()->FindComponent(Name);
    EXPECT_NE(component, nullptr) << Name << " is not on the design form";
    return As<TControl>(component);
  }

  static void ClickOn(TControl* AControl) {
    ASSERT_NE(AControl, nullptr);
    Click(AControl, AControl->GetWidth() / 2, AControl->GetHeight() / 2);
  }
  void ClickOn(const std::string& Name) { ClickOn(Control(Name)); }

  std::unique_ptr<TfrmMain> Main;
};

}  // namespace zedra::test
