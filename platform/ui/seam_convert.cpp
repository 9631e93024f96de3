// Conversions between the class library's colours, fonts, pens, brushes, cursors, keys and shift
// states and Qt's.
#include "platform/ui/seam_convert_p.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

#include "platform/ui/seam_p.h"

namespace zedra {

// ---- colours, fonts, pens, brushes, cursors ----------------------------------------------------

QColor ToQColor(TColor Color) {
  // No colour becomes full transparency, and this must be settled before ColorToRGB is asked for
  // an RGB value.
  if (Color == clNone) return QColor(0, 0, 0, 0);
  int32_t c = ColorToRGB(Color == clDefault ? clWindow : Color);
  // Red sits in the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Packs the bytes in the order ToQColor reads them. Alpha is dropped, so a transparent colour made
// from clNone comes back as black, not as clNone.
TColor FromQColor(const QColor& Color) { return TColor(Color.red() | (Color.green() << 8) | (Color.blue() << 16)); }

QFont ToQFont(const TFont& Font) {
  QFont f = QApplication::font();
  // The class library's default face is not on this system; the desktop's sans face stands in.
  if (Font.GetName() != "MS Sans Serif") f.setFamily(ToQString(Font.GetName()));
  // Only the size of the height counts, not its sign: -11 and 11 both give 11 pixels. Zero becomes
  // 1, since Qt refuses a pixel size that is not positive.
  f.setPixelSize(std::max(1, std::abs(Font.GetHeight())));
  TFontStyles s = Font.GetStyle();
  f.setBold(s.Contains(fsBold));
  f.setItalic(s.Contains(fsItalic));
  f.setUnderline(s.Contains(fsUnderline));
  f.setStrikeOut(s.Contains(fsStrikeOut));
  // Set only for a fixed pitch; otherwise the desktop font's own setting stays.
  if (Font.GetPitch() == fpFixed) f.setFixedPitch(true);
  return f;
}

QPainter::CompositionMode ToComposition(TPenMode Mode) {
  switch (Mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    // Black and white pens also end here: PenColor swaps their colour, and normal painting then
    // does the rest.
    default: return QPainter::CompositionMode_SourceOver;
  }
}

namespace {
QColor PenColor(const TPen& pen) {
  if (pen.GetMode() == pmBlack) return Qt::black;
  if (pen.GetMode() == pmWhite) return Qt::white;
  return ToQColor(pen.GetColor());
}
}  // namespace

QPen ToQPen(const TPen& Pen) {
  // A pen that leaves the picture unchanged is the same to Qt as no pen, so both cases skip the
  // width and style.
  if (Pen.GetStyle() == psClear || Pen.GetMode() == pmNop) return QPen(Qt::NoPen);
  QPen q(PenColor(Pen));
  // Width 0 is raised to 1, because Qt takes 0 as a cosmetic pen that ignores scaling.
  q.setWidth(std::max(1, Pen.GetWidth()));
  q.setJoinStyle(Qt::MiterJoin);
  // A flat cap ends the line at its end point, where Qt's default square cap would run half the
  // pen's width further.
  q.setCapStyle(Qt::FlatCap);
  switch (Pen.GetStyle()) {
    case psDash: q.setStyle(Qt::DashLine); break;
    case psDot: q.setStyle(Qt::DotLine); break;
    case psDashDot: q.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
  }
  return q;
}

QBrush ToQBrush(const TBrush& Brush) {
  QColor c = ToQColor(Brush.GetColor());
  switch (Brush.GetStyle()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    // Any style without a case of its own is painted solid.
    default: return QBrush(c);
  }
}

Qt::CursorShape ToQtCursor(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Cursors without a case, crDefault among them, show the arrow.
    default: return Qt::ArrowCursor;
  }
}

Qt::CheckState ToQtCheck(TCheckBoxState State) {
  return State == cbChecked ? Qt::Checked : State == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Reverses ToQtCheck, so a state survives the trip both ways, with cbGrayed as the partly checked
// one.
TCheckBoxState FromQtCheck(Qt::CheckState State) {
  return State == Qt::Checked ? cbChecked : State == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
}

// The length of 1 means no terminator is needed. A character above 0xFFFF becomes two UTF-16 units
// on the way.
std::string seam::CharText(char32_t Ch) { return FromQString(QString::fromUcs4(&Ch, 1)); }

// ---- keys and shift states ---------------------------------------------------------------------

namespace {

struct TKeyPair {
  int Qt;
  Word Vk;
};

// Searched in both directions, and the first match wins, so the order of rows matters. VK_TAB goes
// back to Key_Tab rather than Key_Backtab, VK_RETURN to Key_Return rather than Key_Enter, and 0xBB
// to Key_Equal rather than Key_Plus.
constexpr TKeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},          {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Period, 0xBE},        {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_BracketLeft, 0xDB},   {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

}  // namespace

// Digits, letters and F1 to F12 are runs in both numberings, so an offset is enough: Key_C is 2
// past Key_A and gives 'A' + 2, which is 'C'. Other keys are looked up in keyTable, and 0 means no
// match.
Word VkOfQtKey(int Key) {
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Word('0' + (Key - Qt::Key_0));
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return Word('A' + (Key - Qt::Key_A));
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F12) return Word(VK_F1 + (Key - Qt::Key_F1));
  for (const TKeyPair& k : keyTable)
    if (k.Qt == Key) return k.Vk;
  return 0;
}

// The reverse of VkOfQtKey, with the same runs and table. Several Qt keys can share one code, so
// the key returned may differ from the one first pressed.
int QtKeyOfVk(Word Vk) {
  if (Vk >= '0' && Vk <= '9') return Qt::Key_0 + (Vk - '0');
  if (Vk >= 'A' && Vk <= 'Z') return Qt::Key_A + (Vk - 'A');
  if (Vk >= VK_F1 && Vk <= VK_F12) return Qt::Key_F1 + (Vk - VK_F1);
  for (const TKeyPair& k : keyTable)
    if (k.Vk == Vk) return k.Qt;
  return Qt::Key_unknown;
}

int QtKeyOfChar(char32_t Ch) {
  switch (Ch) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    // Qt numbers its Latin letter keys by their capitals, so 'a' (97) becomes 65, which is Key_A.
    // The control characters above need cases because Qt's codes for those keys are not their
    // character values.
    default: return int(QChar::toUpper(Ch));
  }
}

// Only Shift, Ctrl and Alt are carried over; other modifiers, such as Meta or the keypad's, are
// dropped.
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers) {
  TShiftState s;
  if (Modifiers & Qt::ShiftModifier) s.Include(ssShift);
  if (Modifiers & Qt::ControlModifier) s.Include(ssCtrl);
  if (Modifiers & Qt::AltModifier) s.Include(ssAlt);
  return s;
}

Qt::KeyboardModifiers ModifiersOf(TShiftState Shift) {
  Qt::KeyboardModifiers m;
  if (Shift.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (Shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (Shift.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

namespace {

struct TButtonBit {
  Qt::MouseButton Button;
  uintptr_t Flag;
};
// Read by MouseFlags one way and ButtonsOfMouseFlags the other, so a new row serves both. Buttons
// without a row are left out.
constexpr TButtonBit buttonBits[] = {
    {Qt::LeftButton, MK_LBUTTON}, {Qt::RightButton, MK_RBUTTON}, {Qt::MiddleButton, MK_MBUTTON}};

struct TModifierBit {
  Qt::KeyboardModifier Modifier;
  uintptr_t Flag;
};
// Alt has no row, so it is lost in mouse flags and cannot be recovered from them.
constexpr TModifierBit modifierBits[] = {{Qt::ShiftModifier, MK_SHIFT}, {Qt::ControlModifier, MK_CONTROL}};

}  // namespace

// Joins buttons and modifiers in one word: the left button with Shift held gives MK_LBUTTON |
// MK_SHIFT.
uintptr_t MouseFlags(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
  uintptr_t f = 0;
  for (const TButtonBit& b : buttonBits)
    if (Buttons & b.Button) f |= b.Flag;
  for (const TModifierBit& m : modifierBits)
    if (Modifiers & m.Modifier) f |= m.Flag;
  return f;
}

// Takes just the button bits; modifier bits in the same word match no row and are ignored.
Qt::MouseButtons ButtonsOfMouseFlags(uintptr_t Flags) {
  Qt::MouseButtons buttons;
  for (const TButtonBit& b : buttonBits)
    if (Flags & b.Flag) buttons |= b.Button;
  return buttons;
}

// The other half of the split: from MK_LBUTTON | MK_SHIFT it returns Shift alone.
Qt::KeyboardModifiers ModifiersOfMouseFlags(uintptr_t Flags) {
  Qt::KeyboardModifiers modifiers;
  for (const TModifierBit& m : modifierBits)
    if (Flags & m.Flag) modifiers |= m.Modifier;
  return modifiers;
}

}  // namespace zedra
