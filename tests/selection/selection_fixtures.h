// Small published classes for the selection list's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/classes.h"

namespace zedra::test {

// The holder keeps these in byte order (Beta, Delta, Zed, alpha, gamma); a selection shows them in
// case-insensitive order (alpha, Beta, Delta, gamma, Zed).
class TRecordA : public TPersistent {
  ZEDRA_CLASS(TRecordA, TPersistent)

 private:
  int32_t Zed = 0;
  int32_t alpha = 0;
  std::string Beta;
  int32_t gamma = 0;
  int32_t Delta = 0;
};

// Shares alpha, Beta (of another kind) and Zed with TRecordA; spells Gamma with a capital and adds
// Extra.
class TRecordB : public TPersistent {
  ZEDRA_CLASS(TRecordB, TPersistent)

 private:
  int32_t alpha = 0;
  int32_t Beta = 0;
  int32_t Gamma = 0;
  int32_t Zed = 0;
  int32_t Extra = 0;
};

// Shares alpha with both and Extra with TRecordB.
class TRecordC : public TPersistent {
  ZEDRA_CLASS(TRecordC, TPersistent)

 private:
  int32_t alpha = 0;
  int32_t Extra = 0;
};

// A sub-object that copies both of its properties in Assign.
class TSub : public TPersistent {
  ZEDRA_CLASS(TSub, TPersistent)

  int32_t GetSize() const { return Size; }
  void SetSize(int32_t Value) { Size = Value; }
  const std::string& GetCaption() const { return Caption; }
  void SetCaption(const std::string& Value) { Caption = Value; }
  void Assign(TPersistent* Source) override;

 private:
  int32_t Size = 0;
  std::string Caption;
};

// A control-like component: a position, a caption, an owned sub-object, a component reference and
// lines that may be shared with another widget.
class TWidget : public TComponent {
  ZEDRA_CLASS(TWidget, TComponent)

  explicit TWidget(TComponent* AOwner = nullptr);

  int32_t GetLeft() const { return Left; }
  void SetLeft(int32_t Value) { Left = Value; }
  int32_t GetTop() const { return Top; }
  void SetTop(int32_t Value) { Top = Value; }
  const std::string& GetCaption() const { return Caption; }
  void SetCaption(const std::string& Value) { Caption = Value; }
  TSub* GetSub() const { return Sub.get(); }
  void SetSub(TSub* Value) { Sub->Assign(Value); }
  TWidget* GetBuddy() const { return Buddy; }
  void SetBuddy(TWidget* Value) { Buddy = Value; }
  TStringList* GetLines() const { return Lines; }
  void SetLines(TStringList* Value) { Lines->Assign(Value); }
  // Points Lines at another list, which the widget does not own.
  void ShareLines(TStringList* Value) { Lines = Value; }

 private:
  int32_t Left = 0;
  int32_t Top = 0;
  std::string Caption;
  std::unique_ptr<TSub> Sub = std::make_unique<TSub>();
  TWidget* Buddy = nullptr;
  std::unique_ptr<TStringList> OwnLines = std::make_unique<TStringList>();
  TStringList* Lines = OwnLines.get();
};

// Refuses every new Left, for a write that fails part of the way through a selection.
class TRefuser : public TComponent {
  ZEDRA_CLASS(TRefuser, TComponent)

  using TComponent::TComponent;

  int32_t GetLeft() const { return 0; }
  void SetLeft(int32_t Value);
};

// Two levels of sub-objects below a component: Nest.Sub.Size.
class TNest : public TPersistent {
  ZEDRA_CLASS(TNest, TPersistent)

  TSub* GetSub() const { return Sub.get(); }

 private:
  std::unique_ptr<TSub> Sub = std::make_unique<TSub>();
};

class TNested : public TComponent {
  ZEDRA_CLASS(TNested, TComponent)

  using TComponent::TComponent;
  TNest* GetNest() const { return Nest.get(); }

 private:
  std::unique_ptr<TNest> Nest = std::make_unique<TNest>();
};

}  // namespace zedra::test
