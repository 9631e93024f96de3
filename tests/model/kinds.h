// Small classes that the model's tests bind holders to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "model/untProp.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"

namespace zedra::test {

ZEDRA_ENUM(TTestAlign, taNone, taTop, taBottom, taLeft, taRight)
ZEDRA_SUBRANGE(TTestSide, TTestAlign, taBottom, taRight)
ZEDRA_ENUM(TLetter, la, lb, lc)
ZEDRA_SET(TLetters, TLetter)
ZEDRA_SHORTSTRING(TShort10, 10)

// One published property of every kind, and an event that must not be listed.
class TKinds : public TPersistent {
  ZEDRA_CLASS(TKinds, TPersistent)

  int32_t Count = 0;
  TColor Color = clBlack;
  TCursor Cursor = crDefault;
  TModalResult ModalResult = mrNone;
  char Letter = 'A';
  char16_t WideLetter = u'A';
  bool Flag = false;
  TTestAlign Align = taNone;
  TTestAlign Side = taBottom;
  TLetters Letters;
  double Ratio = 0;
  float Single = 0;
  long double Extended = 0;
  std::string Short;
  std::string Text;
  std::string FileName;
  std::u16string Wide;
  Variant Any;
  int64_t Big = 0;
  TFont OwnedFont;
  TFont* Font = &OwnedFont;
  TComponent* Link = nullptr;
  TPersistent* Base = nullptr;
  TObject* Raw = nullptr;
  TNotifyEvent OnChange;
};

// Two names whose byte order and case-insensitive order differ.
class TTwoNames : public TPersistent {
  ZEDRA_CLASS(TTwoNames, TPersistent)

  int32_t Zeta = 1;
  int32_t alpha = 2;
};

class TNothing : public TPersistent {
  ZEDRA_CLASS(TNothing, TPersistent)
};

// Declared in the order Zed, Alpha, Bad, More; reading Bad fails.
class TBroken : public TPersistent {
  ZEDRA_CLASS(TBroken, TPersistent)

  int32_t Zed = 0;
  int32_t Alpha = 0;
  int32_t More = 0;
  TFont* GetBad() const;
};

// Refers to a TBroken, whose holder cannot be built whole.
class TBrokenOwner : public TPersistent {
  ZEDRA_CLASS(TBrokenOwner, TPersistent)

  TBroken OwnedChild;
  TBroken* Child = &OwnedChild;
  int32_t Id = 0;
};

// A linked node, for reference cycles.
class TNode : public TPersistent {
  ZEDRA_CLASS(TNode, TPersistent)

  int32_t Id = 0;
  TNode* Next = nullptr;
};

// Two references to the same next object make every path through a chain of forks a new one.
class TFork : public TPersistent {
  ZEDRA_CLASS(TFork, TPersistent)

  int32_t Id = 0;
  TFork* Left = nullptr;
  TFork* Right = nullptr;
};

ZEDRA_INTEGER_TYPE(TPercent, uint8_t, otUByte, 0, 100)

// Integers narrower than 32 bits, a sub-range and an unsigned 32-bit integer.
class TNarrow : public TPersistent {
  ZEDRA_CLASS(TNarrow, TPersistent)

  uint8_t Byte = 0;
  int8_t ShortInt = 0;
  uint16_t Word = 0;
  int16_t SmallInt = 0;
  TPercent Percent = TPercent(0);
  uint32_t Cardinal = 0;
};

// Counts the refreshes a holder asks for.
class TCountingGrid : public TPropertyHolderGrid {
 public:
  void Refresh() override { ++Refreshes; }
  int Refreshes = 0;
};

// A TKinds bound to a holder whose grid counts refreshes.
class KindsTest : public ::testing::Test {
 protected:
  KindsTest() {
    holder.SetGrid(&grid);
    holder.SetCurrentObject(&kinds);
  }

  TPropertyValue& Value(const std::string& name) {
    TPropertyValue* value = holder.PropertyValueByName(name);
    if (value == nullptr) throw std::runtime_error("no value " + name);
    return *value;
  }

  TKinds kinds;
  TCountingGrid grid;
  TPropertyHolder holder;
};

}  // namespace zedra::test
