/*
 * Publishes the properties of the small classes that the selection tests edit by name. Each block
 * chains Prop calls that tie a name to a reader and, where one is given, a writer. The records
 * hand over their fields directly, while the other classes go through accessors, so a write there
 * runs code: it may copy a sub-object or throw.
 */
#include "tests/selection/selection_fixtures.h"

#include "platform/rtl/sysutils.h"
#include "platform/rtl/typinfo.h"

namespace zedra::test {

ZEDRA_PUBLISH(TRecordA, "selection_fixtures") {
  p.Prop("Zed", &TRecordA::Zed, &TRecordA::Zed)
      .Prop("alpha", &TRecordA::alpha, &TRecordA::alpha)
      .Prop("Beta", &TRecordA::Beta, &TRecordA::Beta)
      .Prop("gamma", &TRecordA::gamma, &TRecordA::gamma)
      .Prop("Delta", &TRecordA::Delta, &TRecordA::Delta);
}

ZEDRA_PUBLISH(TRecordB, "selection_fixtures") {
  p.Prop("alpha", &TRecordB::alpha, &TRecordB::alpha)
      .Prop("Beta", &TRecordB::Beta, &TRecordB::Beta)
      .Prop("Gamma", &TRecordB::Gamma, &TRecordB::Gamma)
      .Prop("Zed", &TRecordB::Zed, &TRecordB::Zed)
      .Prop("Extra", &TRecordB::Extra, &TRecordB::Extra);
}

ZEDRA_PUBLISH(TRecordC, "selection_fixtures") {
  p.Prop("alpha", &TRecordC::alpha, &TRecordC::alpha).Prop("Extra", &TRecordC::Extra, &TRecordC::Extra);
}

ZEDRA_PUBLISH(TSub, "selection_fixtures") {
  p.Prop("Size", &TSub::GetSize, &TSub::SetSize).Prop("Caption", &TSub::GetCaption, &TSub::SetCaption);
}

// TWidget::SetSub ends up here, so setting Sub copies values into the widget's own object and
// never replaces it. A source of another class goes on to the inherited method.
void TSub::Assign(TPersistent* Source) {
  if (auto* sub = As<TSub>(Source)) {
    Size = sub->Size;
    Caption = sub->Caption;
    return;
  }
  inherited::Assign(Source);
}

TWidget::TWidget(TComponent* AOwner) : TComponent(AOwner) {}

ZEDRA_PUBLISH(TWidget, "selection_fixtures") {
  p.Prop("Left", &TWidget::GetLeft, &TWidget::SetLeft)
      .Prop("Top", &TWidget::GetTop, &TWidget::SetTop)
      .Prop("Caption", &TWidget::GetCaption, &TWidget::SetCaption)
      .Prop("Sub", &TWidget::GetSub, &TWidget::SetSub)
      .Prop("Buddy", &TWidget::GetBuddy, &TWidget::SetBuddy)
      .Prop("Lines", &TWidget::GetLines, &TWidget::SetLines);
}

ZEDRA_PUBLISH(TRefuser, "selection_fixtures") { p.Prop("Left", &TRefuser::GetLeft, &TRefuser::SetLeft); }

// Throws without storing anything; writing 5 gives the message "Left 5 refused".
void TRefuser::SetLeft(int32_t Value) { throw EInvalidOperation("Left " + IntToStr(Value) + " refused"); }

// Sub has no writer here, so the reference can't be replaced, but its Size and Caption still have
// writers of their own.
ZEDRA_PUBLISH(TNest, "selection_fixtures") { p.Prop("Sub", &TNest::GetSub); }

ZEDRA_PUBLISH(TNested, "selection_fixtures") { p.Prop("Nest", &TNested::GetNest); }

}  // namespace zedra::test
