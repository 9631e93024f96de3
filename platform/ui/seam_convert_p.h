// Private to platform/ui: conversions between the class library's values and Qt's. Not installed.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/messages.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

inline QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string FromQString(const QString& s) { return s.toStdString(); }
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
inline QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(QPoint p) { return {p.x(), p.y()}; }

// Colours: clNone is transparent, clDefault the window colour.
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
QFont ToQFont(const TFont& Font);
QPen ToQPen(const TPen& Pen);
QBrush ToQBrush(const TBrush& Brush);
QPainter::CompositionMode ToComposition(TPenMode Mode);
Qt::CursorShape ToQtCursor(TCursor Cursor);
Qt::CheckState ToQtCheck(TCheckBoxState State);
TCheckBoxState FromQtCheck(Qt::CheckState State);

// Keys: Qt's key for a virtual key code (Qt::Key_unknown for none) and back (0 for none).
int QtKeyOfVk(Word Vk);
Word VkOfQtKey(int Key);
// The Qt key that types the character.
int QtKeyOfChar(char32_t Ch);
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers);
Qt::KeyboardModifiers ModifiersOf(TShiftState Shift);
// The MK_ flags of a mouse message, and the buttons and modifiers that they name.
uintptr_t MouseFlags(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
Qt::MouseButtons ButtonsOfMouseFlags(uintptr_t Flags);
Qt::KeyboardModifiers ModifiersOfMouseFlags(uintptr_t Flags);

}  // namespace zedra
