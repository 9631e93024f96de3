/*
 * Publishes the members of the test model classes under property names, as the records that
 * holders list, look up and read or write through. A property gives its read access and, where it
 * can be set, its write access; a template argument names the published type when the member's C++
 * type does not say it. The order of the calls matters, because a holder whose build fails keeps
 * its values in the order of publication.
 */
#include "tests/model/kinds.h"

namespace zedra::test {

ZEDRA_PUBLISH(TKinds, "kinds") {
  p.Prop("Count", &TKinds::Count, &TKinds::Count);
  p.Prop("Color", &TKinds::Color, &TKinds::Color);
  p.Prop("Cursor", &TKinds::Cursor, &TKinds::Cursor);
  p.Prop("ModalResult", &TKinds::ModalResult, &TKinds::ModalResult);
  p.Prop("Letter", &TKinds::Letter, &TKinds::Letter);
  p.Prop("WideLetter", &TKinds::WideLetter, &TKinds::WideLetter);
  p.Prop("Flag", &TKinds::Flag, &TKinds::Flag);
  p.Prop("Align", &TKinds::Align, &TKinds::Align);
  // The member itself is a TTestAlign, so the sub-range has to be named here for the property to
  // carry the type TTestSide.
  p.Prop<TTestSide>("Side", &TKinds::Side, &TKinds::Side);
  p.Prop("Letters", &TKinds::Letters, &TKinds::Letters);
  p.Prop("Ratio", &TKinds::Ratio, &TKinds::Ratio);
  p.Prop("Single", &TKinds::Single, &TKinds::Single);
  p.Prop("Extended", &TKinds::Extended, &TKinds::Extended);
  p.Prop<TShort10>("Short", &TKinds::Short, &TKinds::Short);
  p.Prop("Text", &TKinds::Text, &TKinds::Text);
  p.Prop<TFileName>("FileName", &TKinds::FileName, &TKinds::FileName);
  p.Prop("Wide", &TKinds::Wide, &TKinds::Wide);
  p.Prop("Any", &TKinds::Any, &TKinds::Any);
  p.Prop("Big", &TKinds::Big, &TKinds::Big);
  p.Prop("Font", &TKinds::Font, &TKinds::Font);
  p.Prop("Link", &TKinds::Link, &TKinds::Link);
  p.Prop("Base", &TKinds::Base, &TKinds::Base);
  p.Prop("Raw", &TKinds::Raw, &TKinds::Raw);
  p.Prop("OnChange", &TKinds::OnChange, &TKinds::OnChange);
}

// In byte order 'Z' (90) comes before 'a' (97), so Zeta leads; ignoring case, alpha does.
ZEDRA_PUBLISH(TTwoNames, "kinds") {
  p.Prop("Zeta", &TTwoNames::Zeta, &TTwoNames::Zeta);
  p.Prop("alpha", &TTwoNames::alpha, &TTwoNames::alpha);
}

ZEDRA_REGISTER_CLASS(TNothing, "kinds")

TFont* TBroken::GetBad() const { throw EInvalidOperation("Bad cannot be read"); }

// Bad has to stay third: the build lists Zed and Alpha, fails on reading Bad and never reaches
// More.
ZEDRA_PUBLISH(TBroken, "kinds") {
  p.Prop("Zed", &TBroken::Zed, &TBroken::Zed);
  p.Prop("Alpha", &TBroken::Alpha, &TBroken::Alpha);
  p.Prop("Bad", &TBroken::GetBad);
  p.Prop("More", &TBroken::More, &TBroken::More);
}

ZEDRA_PUBLISH(TBrokenOwner, "kinds") {
  p.Prop("Child", &TBrokenOwner::Child, &TBrokenOwner::Child);
  p.Prop("Id", &TBrokenOwner::Id, &TBrokenOwner::Id);
}

ZEDRA_PUBLISH(TNode, "kinds") {
  p.Prop("Id", &TNode::Id, &TNode::Id);
  p.Prop("Next", &TNode::Next, &TNode::Next);
}

ZEDRA_PUBLISH(TFork, "kinds") {
  p.Prop("Id", &TFork::Id, &TFork::Id);
  p.Prop("Left", &TFork::Left, &TFork::Left);
  p.Prop("Right", &TFork::Right, &TFork::Right);
}

ZEDRA_PUBLISH(TNarrow, "kinds") {
  p.Prop("Byte", &TNarrow::Byte, &TNarrow::Byte);
  p.Prop("ShortInt", &TNarrow::ShortInt, &TNarrow::ShortInt);
  p.Prop("Word", &TNarrow::Word, &TNarrow::Word);
  p.Prop("SmallInt", &TNarrow::SmallInt, &TNarrow::SmallInt);
  p.Prop("Percent", &TNarrow::Percent, &TNarrow::Percent);
  p.Prop("Cardinal", &TNarrow::Cardinal, &TNarrow::Cardinal);
}

}  // namespace zedra::test
