// Private to platform/ui: the groups of published properties that the controls share.
#pragma once

#include "platform/rtl/typinfo.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace zedra::publish {

// C needs accessible getters and setters of these names. A group is instantiated only when called,
// so a class without them can still use the other groups.
template <class C>
void Layout(TPublisher<C>& p) {
  p.Prop("Align", &C::GetAlign, &C::SetAlign).Prop("Anchors", &C::GetAnchors, &C::SetAnchors);
}

template <class C>
void Caption(TPublisher<C>& p) {
  // TCaption is given outright instead of being deduced from the accessors, and since p depends on
  // C the call needs the word template.
  p.template Prop<TCaption>("Caption", &C::GetCaption, &C::SetCaption);
}

template <class C>
void Look(TPublisher<C>& p) {
  // Only Color has its type spelled out; Font and ParentFont leave it to deduction.
  p.template Prop<TColor>("Color", &C::GetColor, &C::SetColor)
      .Prop("Font", &C::GetFont, &C::SetFont)
      .Prop("ParentFont", &C::GetParentFont, &C::SetParentFont);
}

template <class C>
void Common(TPublisher<C>& p) {
  p.Prop("BiDiMode", &C::GetBiDiMode, &C::SetBiDiMode)
      .Prop("Enabled", &C::GetEnabled, &C::SetEnabled)
      .Prop("PopupMenu", &C::GetPopupMenu, &C::SetPopupMenu)
      .Prop("ShowHint", &C::GetShowHint, &C::SetShowHint)
      .Prop("Visible", &C::GetVisible, &C::SetVisible);
}

template <class C>
void Tab(TPublisher<C>& p) {
  p.Prop("TabOrder", &C::GetTabOrder, &C::SetTabOrder).Prop("TabStop", &C::GetTabStop, &C::SetTabStop);
}

template <class C>
void MouseEvents(TPublisher<C>& p) {
  // An event has no accessor pair: the same member pointer serves for reading and for writing.
  p.Prop("OnClick", &C::OnClick, &C::OnClick)
      .Prop("OnDblClick", &C::OnDblClick, &C::OnDblClick)
      .Prop("OnMouseDown", &C::OnMouseDown, &C::OnMouseDown)
      .Prop("OnMouseMove", &C::OnMouseMove, &C::OnMouseMove)
      .Prop("OnMouseUp", &C::OnMouseUp, &C::OnMouseUp);
}

template <class C>
void KeyEvents(TPublisher<C>& p) {
  p.Prop("OnEnter", &C::OnEnter, &C::OnEnter)
      .Prop("OnExit", &C::OnExit, &C::OnExit)
      .Prop("OnKeyDown", &C::OnKeyDown, &C::OnKeyDown)
      .Prop("OnKeyPress", &C::OnKeyPress, &C::OnKeyPress)
      .Prop("OnKeyUp", &C::OnKeyUp, &C::OnKeyUp);
}

// What a windowed control of the standard set publishes besides its own properties.
template <class C>
void WinControl(TPublisher<C>& p) {
  // Caption is not among these groups, so a class that publishes one calls Caption as well. C must
  // have the members of all six groups, or the instantiation does not compile.
  Layout(p);
  Look(p);
  Common(p);
  Tab(p);
  MouseEvents(p);
  KeyEvents(p);
}

}  // namespace zedra::publish
