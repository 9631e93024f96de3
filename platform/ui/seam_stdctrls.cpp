// The windows of the standard controls: Qt's line and text edits, push buttons, check boxes and
// list widgets behind edits, memos, buttons, check boxes and list boxes.
//
// Sections: 1. edits and memos  2. buttons and check boxes  3. list boxes
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <limits>

#include "platform/ui/seam_paint_p.h"
#include "platform/ui/seam_widgets_p.h"
#include "platform/ui/stdctrls.h"

namespace zedra::seam {

// ---- 1. edits and memos ------------------------------------------------------------------------

namespace {
// A null result is how the functions below recognise a memo, which is why they try the line edit
// first. A caller must pass an Edit whose window exists and is one of the two kinds, because the
// memo branch mostly uses its widget without a check.
QLineEdit* LineEditOf(const TWinControl* c) { return dynamic_cast<QLineEdit*>(WidgetOf(c)); }
QPlainTextEdit* TextEditOf(const TWinControl* c) { return dynamic_cast<QPlainTextEdit*>(WidgetOf(c)); }
// The gap that a line edit keeps of its own between its text margins and the text.
const QMargins LineEditGap(2, 1, 2, 1);
}  // namespace

// Qt emits textChanged for changes made by code as well as by typing, so SetEditText can lead to
// CN_COMMAND too. The widget is also the context of the connection, which therefore ends with the
// widget.
void ConnectChange(TCustomEdit* Edit) {
  auto change = [Edit] { Guard(Edit, [Edit] { Edit->Perform(CN_COMMAND, 0, 0); }); };
  if (QLineEdit* e = LineEditOf(Edit)) QObject::connect(e, &QLineEdit::textChanged, e, change);
  else if (QPlainTextEdit* m = TextEditOf(Edit)) QObject::connect(m, &QPlainTextEdit::textChanged, m, change);
}

// A memo's lines come back joined by a single '\n', the separator that toPlainText puts between
// blocks.
std::string EditText(const TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) return FromQString(e->text());
  return FromQString(TextEditOf(Edit)->toPlainText());
}

// Both setters also drop the undo history and reset Qt's modified flag, so a caller that wants the
// flag set must call SetEditModified afterwards.
void SetEditText(TCustomEdit* Edit, const std::string& Text) {
  if (QLineEdit* e = LineEditOf(Edit)) e->setText(ToQString(Text));
  else TextEditOf(Edit)->setPlainText(ToQString(Text));
}

int32_t EditSelStart(const TCustomEdit* Edit) {
  // Without a selection QLineEdit::selectionStart gives -1, so the caret's position is returned
  // instead. A memo's QTextCursor gives the caret by itself in that case.
  if (QLineEdit* e = LineEditOf(Edit)) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  return TextEditOf(Edit)->textCursor().selectionStart();
}

void SetEditSelStart(TCustomEdit* Edit, int32_t Start) {
  if (QLineEdit* e = LineEditOf(Edit)) {
    e->setCursorPosition(Start);
    return;
  }
  QPlainTextEdit* m = TextEditOf(Edit);
  QTextCursor c = m->textCursor();
  // characterCount includes the closing paragraph mark, so the last valid caret position is one
  // less. For "abc" the count is 4 and a Start of 10 becomes 3; Qt would refuse a position beyond
  // the end and leave the caret where it was.
  c.setPosition(std::min(Start, int32_t(m->document()->characterCount() - 1)));
  // textCursor returned a copy, so the move shows only once the cursor is put back.
  m->setTextCursor(c);
}

int32_t EditSelLength(const TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) return e->selectedText().size();
  QTextCursor c = TextEditOf(Edit)->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void SetEditSelLength(TCustomEdit* Edit, int32_t Start, int32_t Length) {
  if (QLineEdit* e = LineEditOf(Edit)) {
    e->setSelection(Start, Length);
    return;
  }
  QPlainTextEdit* m = TextEditOf(Edit);
  QTextCursor c = m->textCursor();
  // The first call drops the anchor at Start, the second moves only the caret. In "hello" a Start
  // of 2 with a Length of 10 ends at min(12, 5) = 5 and selects three characters. Start itself is
  // not limited here and must lie within the memo's text.
  c.setPosition(Start);
  c.setPosition(std::min(Start + Length, int32_t(m->document()->characterCount() - 1)), QTextCursor::KeepAnchor);
  m->setTextCursor(c);
}

std::string EditSelText(const TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) return FromQString(e->selectedText());
  // Qt marks line breaks in a selected text with U+2029; they become '\n' so that the result
  // matches what EditText returns for the same lines.
  return FromQString(TextEditOf(Edit)->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
}

void EditSelectAll(TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) e->selectAll();
  else TextEditOf(Edit)->selectAll();
}

void EditClearSelection(TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) {
    // Inserting an empty string over the selection deletes it.
    if (e->hasSelectedText()) e->insert(QString());
    return;
  }
  // The cursor is a copy, but the removal acts on the document that it shares with the memo, so no
  // setTextCursor has to follow.
  TextEditOf(Edit)->textCursor().removeSelectedText();
}

void SetEditReadOnly(TCustomEdit* Edit, bool ReadOnly) {
  if (QLineEdit* e = LineEditOf(Edit)) e->setReadOnly(ReadOnly);
  else TextEditOf(Edit)->setReadOnly(ReadOnly);
}

// A MaxLength of 0 stands for no limit. The limit is applied to line edits only; for a memo the
// call changes nothing.
void SetEditMaxLength(TCustomEdit* Edit, int32_t MaxLength) {
  // Qt's line edit would cut a text without a limit at 32,767 characters.
  if (QLineEdit* e = LineEditOf(Edit)) e->setMaxLength(MaxLength == 0 ? std::numeric_limits<int>::max() : MaxLength);
}

bool EditModified(const TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) return e->isModified();
  return TextEditOf(Edit)->document()->isModified();
}

void SetEditModified(TCustomEdit* Edit, bool Modified) {
  if (QLineEdit* e = LineEditOf(Edit)) e->setModified(Modified);
  else TextEditOf(Edit)->document()->setModified(Modified);
}

void SetEditFrame(TCustomEdit* Edit, bool Frame) {
  if (QLineEdit* e = LineEditOf(Edit)) e->setFrame(Frame);
  else TextEditOf(Edit)->setFrameShape(Frame ? QFrame::StyledPanel : QFrame::NoFrame);
}

void SetEditAlignment(TCustomEdit* Edit, TAlignment Alignment) {
  const Qt::Alignment horizontal = Alignment == taRightJustify ? Qt::AlignRight
                                   : Alignment == taCenter     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
  if (QLineEdit* e = LineEditOf(Edit)) {
    // The vertical part is carried over, so that the top alignment chosen by SetEditTextRect
    // survives a change of the horizontal one.
    e->setAlignment(horizontal | (e->alignment() & Qt::AlignVertical_Mask));
    return;
  }
  QTextDocument* document = TextEditOf(Edit)->document();
  // The option is read, changed and written back whole, which keeps its other settings, such as
  // the wrap mode.
  QTextOption option = document->defaultTextOption();
  option.setAlignment(horizontal);
  document->setDefaultTextOption(option);
}

void SetEditTextRect(TCustomEdit* Edit, const TRect& Rect) {
  // Turns the rectangle into distances from the window's edges. In a window of 100 by 24 the
  // rectangle (4, 3, 90, 20) gives margins of 4, 3, 10 and 4. A rectangle that reaches past the
  // right or bottom edge gets a margin of 0 there.
  QMargins m(Rect.Left, Rect.Top, std::max(0, Edit->GetWidth() - Rect.Right),
             std::max(0, Edit->GetHeight() - Rect.Bottom));
  if (QLineEdit* e = LineEditOf(Edit)) {
    // The text starts at the rectangle's top-left corner, where a grid draws a cell's text,
    // instead of being centred in the rectangle's height.
    e->setAlignment((e->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    // Qt adds its own gap to the text margins, so it is taken off first: 4, 3, 10 and 4 become 2,
    // 2, 8 and 3.
    e->setTextMargins(m - LineEditGap);
  } else {
    WidgetOf(Edit)->setContentsMargins(m);
  }
}

// The inverse of SetEditTextRect. What is stored are margins, so after a resize the right and
// bottom edges returned here move with the window.
TRect EditTextRect(const TCustomEdit* Edit) {
  QMargins m = LineEditOf(Edit) != nullptr ? LineEditOf(Edit)->textMargins() + LineEditGap
                                           : WidgetOf(Edit)->contentsMargins();
  return Rect(m.left(), m.top(), Edit->GetWidth() - m.right(), Edit->GetHeight() - m.bottom());
}

void EditScrollCaret(TCustomEdit* Edit) {
  if (QLineEdit* e = LineEditOf(Edit)) {
    // Putting the caret where it is scrolls it into view; a selection is put back, not dropped.
    if (e->hasSelectedText()) e->setSelection(e->selectionStart(), e->selectionLength());
    else e->setCursorPosition(e->cursorPosition());
  } else {
    TextEditOf(Edit)->ensureCursorVisible();
  }
}

void SetMemoWrapping(TCustomMemo* Memo, bool Vertical, bool Horizontal, bool WordWrap) {
  QPlainTextEdit* m = TextEditOf(Memo);
  m->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Wrapped lines fit the width of the memo, so a horizontal bar would have nothing to scroll and
  // is left out even when asked for.
  m->setHorizontalScrollBarPolicy(Horizontal && !WordWrap ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void SetWindowBase(TWinControl* Control, TColor Color) {
  QWidget* w = WidgetOf(Control);
  QPalette pal = w->palette();
  // Base is the role with which Qt fills the background of text edits and item views; the rest of
  // the palette stays as it was.
  pal.setColor(QPalette::Base, ToQColor(Color));
  w->setPalette(pal);
}

// ---- 2. buttons and check boxes ----------------------------------------------------------------

void ConnectButton(TButton* Button) {
  auto* b = static_cast<QPushButton*>(WidgetOf(Button));
  // Keeps Qt from letting Enter press the button on its own inside a dialog, and from reserving
  // room around it for a default frame.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [Button] { Guard(Button, [Button] { Button->Perform(CN_COMMAND, 0, 0); }); });
}

void ConnectCheckBox(TCheckBox* CheckBox) {
  auto* box = static_cast<QCheckBox*>(WidgetOf(CheckBox));
  // Unlike a push button's clicked, stateChanged also fires when code changes the state, so
  // SetCheckBoxState can lead to CN_COMMAND as well.
  QObject::connect(box, &QCheckBox::stateChanged, box,
                   [CheckBox] { Guard(CheckBox, [CheckBox] { CheckBox->Perform(CN_COMMAND, 0, 0); }); });
}

void SetButtonCaption(TWinControl* Control, const std::string& Caption) {
  auto* button = static_cast<QAbstractButton*>(WidgetOf(Control));
  button->setText(ToQString(Caption));
  // setText derives a shortcut from an ampersand in the caption, such as Alt+S from "&Save". It is
  // cleared so that Qt does not act on that key itself, and this must come after setText, which
  // would set it again.
  button->setShortcut(QKeySequence());
}

void SetCheckBoxState(TCheckBox* CheckBox, TCheckBoxState State) {
  auto* box = static_cast<QCheckBox*>(WidgetOf(CheckBox));
  // Once grey has been shown the box stays three-state: setting another state here does not take
  // that back, so the user's clicks can reach grey again.
  if (State == cbGrayed) box->setTristate(true);
  box->setCheckState(ToQtCheck(State));
}

TCheckBoxState CheckBoxState(const TCheckBox* CheckBox) {
  return FromQtCheck(static_cast<QCheckBox*>(WidgetOf(CheckBox))->checkState());
}

// ---- 3. list boxes -----------------------------------------------------------------------------

namespace {

QListWidget* ListOf(const TCustomListBox* box) { return static_cast<QListWidget*>(WidgetOf(box)); }
// Qt returns null for an index outside the list, and the functions below use the row unchecked, so
// Index must name an existing row.
QListWidgetItem* RowOf(const TCustomListBox* box, int index) { return ListOf(box)->item(index); }
// Where the rows' area lies in the list's window.
QPoint ViewportOffset(const QListWidget* list) { return list->viewport()->mapTo(list, QPoint(0, 0)); }
// The object and the state are kept in the row's own item, so they move with the row and vanish
// when it is deleted.
constexpr int ObjectRole = Qt::UserRole;
constexpr int StateRole = Qt::UserRole + 1;

// Paints a row of the list through the list box's CN_DRAWITEM: its canvas is bound to the
// painter, in the list's client coordinates.
void PaintRow(TCustomListBox* box, QPainter& painter, int index, const QRect& rect, bool selected) {
  const QPoint offset = ViewportOffset(ListOf(box));
  painter.save();
  // Qt paints in the coordinates of the rows' area, the list box in those of its window. With an
  // offset of (1, 1), a row at y 18 is announced at y 19 and the shifted painter puts it back at
  // 18.
  painter.translate(-offset);
  {
    // Bound after the shift, so the canvas starts from the shifted painter, and released at the
    // end of the block, before the painter's state is restored.
    TCanvasBinding binding(box->GetCanvas(), &painter);
    // The structure lives on the stack and travels by address, so a handler may use it only while
    // the message runs.
    TDrawItemStruct item{index, FromQRect(rect.translated(offset)), selected};
    Guard(box, [&] { box->Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&item)); });
  }
  painter.restore();
}

// Rows of the list's item height, painted by the list box.
class TListBoxDelegate : public QStyledItemDelegate {
 public:
  TListBoxDelegate(QObject* parent, TCustomListBox* box) : QStyledItemDelegate(parent), box_(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    PaintRow(box_, *painter, index.row(), option.rect, option.state.testFlag(QStyle::State_Selected));
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // A width of 1 is enough, because Qt stretches the rows of a vertical list to the width of its
    // viewport.
    return QSize(1, box_->GetItemHeight());
  }

 private:
  TCustomListBox* box_;
};

}  // namespace

void SetUpListBox(TCustomListBox* Box) {
  QListWidget* list = ListOf(Box);
  // setItemDelegate does not take ownership; the list frees the delegate because it is passed as
  // its parent.
  list->setItemDelegate(new TListBoxDelegate(list, Box));
  // Qt may now measure one row and use its size for all of them, so a new item height needs
  // ListRelayout.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ListCount(const TCustomListBox* Box) { return ListOf(Box)->count(); }
std::string ListText(const TCustomListBox* Box, int Index) { return FromQString(RowOf(Box, Index)->text()); }
void SetListText(TCustomListBox* Box, int Index, const std::string& Text) { RowOf(Box, Index)->setText(ToQString(Text)); }

TObject* ListObject(const TCustomListBox* Box, int Index) {
  // A row that never got an object holds an empty variant, which converts to 0 and so to null.
  // Only the address is stored: deleting the row does not free the object.
  return reinterpret_cast<TObject*>(RowOf(Box, Index)->data(ObjectRole).value<quintptr>());
}

void SetListObject(TCustomListBox* Box, int Index, TObject* Object) {
  RowOf(Box, Index)->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
}

int ListState(const TCustomListBox* Box, int Index) { return RowOf(Box, Index)->data(StateRole).toInt(); }
void SetListState(TCustomListBox* Box, int Index, int State) { RowOf(Box, Index)->setData(StateRole, State); }

void ListInsert(TCustomListBox* Box, int Index, const std::string& Text) { ListOf(Box)->insertItem(Index, ToQString(Text)); }
// takeItem hands the item over to the caller, so it must be deleted here.
void ListDelete(TCustomListBox* Box, int Index) { delete ListOf(Box)->takeItem(Index); }
void ListClear(TCustomListBox* Box) { ListOf(Box)->clear(); }

int ListItemIndex(const TCustomListBox* Box) {
  QListWidget* list = ListOf(Box);
  QListWidgetItem* item = list->currentItem();
  // Qt keeps the current row and the selection apart, and a row can be current without being
  // selected; such a row counts as no choice.
  return item != nullptr && item->isSelected() ? list->currentRow() : -1;
}

void SetListItemIndex(TCustomListBox* Box, int Index) {
  QListWidget* list = ListOf(Box);
  if (Index == -1) {
    // Both are reset, the current row and the selection, as ListItemIndex looks at both.
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(Index);
    list->scrollToItem(list->item(Index));
  }
}

int ListTopIndex(const TCustomListBox* Box) {
  // The point is in the viewport's coordinates and so needs no offset. An empty list has no row
  // there and reports 0.
  QModelIndex top = ListOf(Box)->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void SetListTopIndex(TCustomListBox* Box, int Index) {
  QListWidget* list = ListOf(Box);
  list->scrollToItem(list->item(Index), QAbstractItemView::PositionAtTop);
}

// For a change of the item height, which the delegate reads from the list box but Qt does not
// notice: the new layout makes it ask for the row size again.
void ListRelayout(TCustomListBox* Box) {
  QListWidget* list = ListOf(Box);
  list->setUniformItemSizes(false);
  list->setUniformItemSizes(true);
  list->doItemsLayout();
}

int32_t ListFrameWidth(const TCustomListBox* Box) { return ListOf(Box)->frameWidth(); }

int32_t ListScrollBarExtent(const TCustomListBox* Box) {
  const QListWidget* list = ListOf(Box);
  // The width comes from the style, so it is the same whether or not a scroll bar is showing.
  return list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

int ListItemAtPos(const TCustomListBox* Box, TPoint Pos) {
  QListWidget* list = ListOf(Box);
  // Pos is relative to the window, while indexAt expects the viewport. With an offset of (1, 1),
  // the position (5, 1) is looked up at (4, 0), in the first visible row. Below the last row the
  // result is -1.
  QModelIndex index = list->indexAt(ToQPoint(Pos) - ViewportOffset(list));
  return index.isValid() ? index.row() : -1;
}

TRect ListItemRect(const TCustomListBox* Box, int Index) {
  QListWidget* list = ListOf(Box);
  // The opposite shift of ListItemAtPos. The rectangle follows the scroll position, so a row that
  // is scrolled out of view lies outside the window's client area.
  return FromQRect(list->visualItemRect(list->item(Index)).translated(ViewportOffset(list)));
}

}  // namespace zedra::seam
