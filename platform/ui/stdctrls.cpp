#include "platform/ui/stdctrls.h"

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

#include "platform/ui/forms.h"
#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

namespace {
[[noreturn]] void IndexError(int Index) {
  throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}
QLineEdit* LineEditOf(const TWinControl* c) { return dynamic_cast<QLineEdit*>(WidgetOf(c)); }
QPlainTextEdit* TextEditOf(const TWinControl* c) { return dynamic_cast<QPlainTextEdit*>(WidgetOf(c)); }
QListWidget* ListOf(const TWinControl* c) { return static_cast<QListWidget*>(WidgetOf(c)); }
bool IsButtonPress(uint32_t Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}
}  // namespace

// ---- TCustomEdit -------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TCustomEdit, "StdCtrls")
ZEDRA_PUBLISH(TEdit, "StdCtrls") {
  publish::WinControl(p);
  p.Prop<TBorderStyle>("BorderStyle", &TEdit::GetBorderStyle, &TEdit::SetBorderStyle)
      .Prop("MaxLength", &TEdit::GetMaxLength, &TEdit::SetMaxLength)
      .Prop("ReadOnly", &TEdit::GetReadOnly, &TEdit::SetReadOnly)
      .Prop("Text", &TEdit::GetText, &TEdit::SetText)
      .Prop("OnChange", &TEdit::OnChange, &TEdit::OnChange);
}

namespace {
constexpr int kUnlimitedLength = std::numeric_limits<int>::max();
}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner, TWidgetKind::Edit) {}

TCustomEdit::TCustomEdit(TComponent* AOwner, TWidgetKind Kind) : TWinControl(AOwner, Kind) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
  if (QLineEdit* e = LineEditOf(this)) {
    // MaxLength 0 holds any text; Qt's line edit would cut it at 32,767 characters.
    e->setMaxLength(kUnlimitedLength);
    QObject::connect(e, &QLineEdit::textChanged, e, [this] { Guard(this, [this] { Change(); }); });
  } else if (QPlainTextEdit* m = TextEditOf(this)) {
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [this] { Guard(this, [this] { Change(); }); });
  }
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::Change() { OnChange(this); }

const std::string& TCustomEdit::GetTextBuf() const {
  if (QLineEdit* e = LineEditOf(this)) text_ = FromQString(e->text());
  else if (QPlainTextEdit* m = TextEditOf(this)) text_ = FromQString(m->toPlainText());
  return text_;
}

void TCustomEdit::SetTextBuf(const std::string& Value) {
  if (Value == GetTextBuf()) return;
  if (QLineEdit* e = LineEditOf(this)) e->setText(ToQString(Value));
  else if (QPlainTextEdit* m = TextEditOf(this)) m->setPlainText(ToQString(Value));
}

int32_t TCustomEdit::GetSelStart() const {
  if (QLineEdit* e = LineEditOf(this)) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  QTextCursor c = TextEditOf(this)->textCursor();
  return c.selectionStart();
}

void TCustomEdit::SetSelStart(int32_t Value) {
  Value = std::max(0, Value);
  if (QLineEdit* e = LineEditOf(this)) {
    e->setCursorPosition(Value);
    return;
  }
  QPlainTextEdit* m = TextEditOf(this);
  QTextCursor c = m->textCursor();
  c.setPosition(std::min(Value, int32_t(m->document()->characterCount() - 1)));
  m->setTextCursor(c);
}

int32_t TCustomEdit::GetSelLength() const {
  if (QLineEdit* e = LineEditOf(this)) return e->selectedText().size();
  QTextCursor c = TextEditOf(this)->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TCustomEdit::SetSelLength(int32_t Value) {
  int32_t start = GetSelStart();
  if (QLineEdit* e = LineEditOf(this)) {
    e->setSelection(start, std::max(0, Value));
    return;
  }
  QPlainTextEdit* m = TextEditOf(this);
  QTextCursor c = m->textCursor();
  c.setPosition(start);
  c.setPosition(std::min(start + std::max(0, Value), int32_t(m->document()->characterCount() - 1)),
                QTextCursor::KeepAnchor);
  m->setTextCursor(c);
}

std::string TCustomEdit::GetSelText() const {
  if (QLineEdit* e = LineEditOf(this)) return FromQString(e->selectedText());
  return FromQString(TextEditOf(this)->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
}

void TCustomEdit::SelectAll() {
  if (QLineEdit* e = LineEditOf(this)) e->selectAll();
  else TextEditOf(this)->selectAll();
}

void TCustomEdit::ClearSelection() {
  if (QLineEdit* e = LineEditOf(this)) {
    if (e->hasSelectedText()) e->insert(QString());
    return;
  }
  TextEditOf(this)->textCursor().removeSelectedText();
}

void TCustomEdit::SetReadOnly(bool Value) {
  readOnly_ = Value;
  if (QLineEdit* e = LineEditOf(this)) e->setReadOnly(Value);
  else TextEditOf(this)->setReadOnly(Value);
}

void TCustomEdit::SetMaxLength(int32_t Value) {
  if (Value < 0) throw EInvalidOperation("MaxLength must not be negative (" + IntToStr(Value) + ")");
  maxLength_ = Value;
  if (QLineEdit* e = LineEditOf(this)) e->setMaxLength(Value == 0 ? kUnlimitedLength : Value);
}

bool TCustomEdit::GetModified() const {
  if (QLineEdit* e = LineEditOf(this)) return e->isModified();
  return TextEditOf(this)->document()->isModified();
}

void TCustomEdit::SetModified(bool Value) {
  if (QLineEdit* e = LineEditOf(this)) e->setModified(Value);
  else TextEditOf(this)->document()->setModified(Value);
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle Value) {
  if (Value != bsNone && Value != bsSingle) throw EInvalidOperation("An edit's border style is bsNone or bsSingle");
  borderStyle_ = Value;
  if (QLineEdit* e = LineEditOf(this)) e->setFrame(Value == bsSingle);
  else TextEditOf(this)->setFrameShape(Value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

namespace {
// The gap that a line edit keeps of its own between its text margins and the text.
const QMargins LineEditGap(2, 1, 2, 1);
}  // namespace

void TCustomEdit::SetTextRect(const TRect& Rect) {
  QMargins m(Rect.Left, Rect.Top, std::max(0, GetWidth() - Rect.Right), std::max(0, GetHeight() - Rect.Bottom));
  if (QLineEdit* e = LineEditOf(this)) {
    // The text starts at the rectangle's top-left corner, where a grid draws a cell's text,
    // instead of being centred in the rectangle's height.
    e->setAlignment((e->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    e->setTextMargins(m - LineEditGap);
  } else {
    WidgetOf(this)->setContentsMargins(m);
  }
}

TRect TCustomEdit::GetTextRect() const {
  QMargins m = LineEditOf(this) != nullptr ? LineEditOf(this)->textMargins() + LineEditGap
                                           : WidgetOf(this)->contentsMargins();
  return Rect(m.left(), m.top(), GetWidth() - m.right(), GetHeight() - m.bottom());
}

void TCustomEdit::ScrollCaret() {
  if (QLineEdit* e = LineEditOf(this)) {
    // Putting the caret where it is scrolls it into view; a selection is put back, not dropped.
    if (e->hasSelectedText()) e->setSelection(e->selectionStart(), e->selectionLength());
    else e->setCursorPosition(e->cursorPosition());
  } else {
    TextEditOf(this)->ensureCursorVisible();
  }
}

void TCustomEdit::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomEdit::ColorChanged() {
  QWidget* w = WidgetOf(this);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, ToQColor(GetColor()));
  w->setPalette(pal);
  TWinControl::ColorChanged();
}

// ---- TCustomMemo -------------------------------------------------------------------------------

// The memo's lines over the window's text.
class TMemoStrings : public TStrings {
  ZEDRA_CLASS(TMemoStrings, TStrings)

  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}

  int Count() const override { return int(Lines().size()); }
  std::string Get(int Index) const override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    return lines[size_t(Index)];
  }
  TObject* GetObject(int Index) const override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return nullptr;
  }
  void Put(int Index, const std::string& S) override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    lines[size_t(Index)] = S;
    Store(lines);
  }
  // A memo keeps no objects.
  void PutObject(int Index, TObject*) override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
  }
  void Insert(int Index, const std::string& S) override {
    auto lines = Lines();
    if (Index < 0 || Index > int(lines.size())) IndexError(Index);
    lines.insert(lines.begin() + Index, S);
    Store(lines);
  }
  void Delete(int Index) override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    lines.erase(lines.begin() + Index);
    Store(lines);
  }
  void Clear() override { memo_->SetText(""); }

 private:
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string& text = memo_->GetText();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  void Store(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += '\n';
      text += lines[i];
    }
    memo_->SetText(text);
  }

  TCustomMemo* memo_;
};

ZEDRA_REGISTER_CLASS(TMemoStrings, "StdCtrls")
ZEDRA_REGISTER_CLASS(TCustomMemo, "StdCtrls")
ZEDRA_PUBLISH(TMemo, "StdCtrls") {
  publish::WinControl(p);
  p.Prop<TBorderStyle>("BorderStyle", &TMemo::GetBorderStyle, &TMemo::SetBorderStyle)
      .Prop("Lines", &TMemo::GetLines, &TMemo::SetLines)
      .Prop("ReadOnly", &TMemo::GetReadOnly, &TMemo::SetReadOnly)
      .Prop("ScrollBars", &TMemo::GetScrollBars, &TMemo::SetScrollBars)
      .Prop("WantReturns", &TMemo::GetWantReturns, &TMemo::SetWantReturns)
      .Prop("WordWrap", &TMemo::GetWordWrap, &TMemo::SetWordWrap)
      .Prop("OnChange", &TMemo::OnChange, &TMemo::OnChange);
}

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, TWidgetKind::Memo), lines_(std::make_unique<TMemoStrings>(this)) {
  SetBounds(0, 0, 185, 89);
  ApplyWrapping();
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::GetLines() const { return lines_.get(); }

void TCustomMemo::SetLines(TStrings* Value) { lines_->Assign(Value); }

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  scrollBars_ = Value;
  ApplyWrapping();
}

void TCustomMemo::SetWordWrap(bool Value) {
  wordWrap_ = Value;
  ApplyWrapping();
}

void TCustomMemo::ApplyWrapping() {
  QPlainTextEdit* m = TextEditOf(this);
  bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  m->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(horizontal && !wordWrap_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (wantReturns_ ? DLGC_WANTALLKEYS : 0);
}

// ---- TButton -----------------------------------------------------------------------------------

ZEDRA_PUBLISH(TButton, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
  p.Prop("Cancel", &TButton::GetCancel, &TButton::SetCancel)
      .Prop("Default", &TButton::GetDefault, &TButton::SetDefault)
      .Prop<TModalResult>("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, TWidgetKind::Button) {
  SetControlStyle({csCaptureMouse, csDoubleClicks, csSetCaption});
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  auto* b = static_cast<QPushButton*>(WidgetOf(this));
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [this] { Guard(this, [this] { Click(); }); });
}

void TButton::Click() {
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TButton::CMDialogKey(TMessage& Message) {
  // A designed button answers no key.
  if (IsDesigning()) return;
  auto key = Word(Message.WParam);
  // Enter goes to the focused button, else to the default one.
  auto* focused = As<TButton>(Screen->GetActiveControl());
  bool active = focused != nullptr ? focused == this : default_;
  if (((key == VK_RETURN && active) || (key == VK_ESCAPE && cancel_)) &&
      KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(Word(Message.WParam), GetCaption()) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(Message);
}

namespace {
// The caption underlines its marked letter; the key itself comes through CM_DIALOGCHAR, so the
// window system's own shortcut for it is dropped.
void ShowCaption(QAbstractButton* button, const std::string& caption) {
  button->setText(ToQString(caption));
  button->setShortcut(QKeySequence());
}
}  // namespace

void TButton::TextChanged() { ShowCaption(static_cast<QPushButton*>(WidgetOf(this)), GetCaption()); }

// ---- TCheckBox ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TCheckBox, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
  p.Prop("AllowGrayed", &TCheckBox::GetAllowGrayed, &TCheckBox::SetAllowGrayed)
      .Prop("Checked", &TCheckBox::GetChecked, &TCheckBox::SetChecked)
      .Prop("State", &TCheckBox::GetState, &TCheckBox::SetState);
}

namespace {
Qt::CheckState ToQtCheck(TCheckBoxState s) {
  return s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, TWidgetKind::CheckBox) {
  SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks});
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
  auto* box = static_cast<QCheckBox*>(WidgetOf(this));
  QObject::connect(box, &QCheckBox::stateChanged, box, [this] { Guard(this, [this] { WindowStateChanged(); }); });
}

void TCheckBox::SetState(TCheckBoxState Value) {
  if (Value == state_) return;
  state_ = Value;
  auto* box = static_cast<QCheckBox*>(WidgetOf(this));
  if (Value == cbGrayed) box->setTristate(true);
  box->setCheckState(ToQtCheck(Value));
  // A designed box does not act; its OnClick belongs to the designer.
  if (!IsDesigning()) Click();
}

void TCheckBox::WindowStateChanged() {
  auto* box = static_cast<QCheckBox*>(WidgetOf(this));
  TCheckBoxState s = box->checkState() == Qt::Checked ? cbChecked
                     : box->checkState() == Qt::PartiallyChecked ? cbGrayed
                                                                 : cbUnchecked;
  if (s == state_) return;
  state_ = s;
  Click();
}

void TCheckBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(Word(Message.WParam), GetCaption()) && CanFocus()) {
    SetFocus();
    SetChecked(!GetChecked());
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(Message);
}

void TCheckBox::TextChanged() { ShowCaption(static_cast<QCheckBox*>(WidgetOf(this)), GetCaption()); }

// ---- TLabel ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TLabel, "StdCtrls") {
  publish::Layout(p);
  publish::Caption(p);
  publish::Look(p);
  publish::Common(p);
  p.Prop("Alignment", &TLabel::GetAlignment, &TLabel::SetAlignment)
      .Prop("AutoSize", &TLabel::GetAutoSize, &TLabel::SetAutoSize)
      .Prop("Transparent", &TLabel::GetTransparent, &TLabel::SetTransparent);
  publish::MouseEvents(p);
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  autoSize_ = Value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
  transparent_ = Value;
  Invalidate();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  GetCanvas()->SetFont(GetFont());
  TSize size = GetCanvas()->TextExtent(GetCaption().empty() ? std::string(" ") : GetCaption());
  int left = GetLeft();
  // A right-aligned label keeps its right edge.
  if (alignment_ == taRightJustify) left += GetWidth() - size.cx;
  SetBounds(left, GetTop(), size.cx, size.cy);
}

void TLabel::Paint() {
  TCanvas* c = GetCanvas();
  c->SetFont(GetFont());
  TRect r = GetClientRect();
  if (!transparent_) {
    c->GetBrush()->SetColor(GetColor());
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(r);
  }
  c->GetBrush()->SetStyle(bsClear);
  int w = c->TextWidth(GetCaption());
  int x = alignment_ == taLeftJustify ? 0 : alignment_ == taRightJustify ? r.Right - w : (r.Width() - w) / 2;
  if (!GetEnabled()) c->GetFont()->SetColor(clGrayText);
  c->TextOut(x, 0, GetCaption());
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

// ---- TGroupBox ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TGroupBox, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption});
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::AdjustClientRect(TRect& Rect) const {
  GetCanvas()->SetFont(GetFont());
  Rect.Top += GetCanvas()->TextHeight("0");
  Rect.Left += 2;
  Rect.Top += 2;
  Rect.Right -= 2;
  Rect.Bottom -= 2;
}

void TGroupBox::Paint() {
  TCanvas* c = GetCanvas();
  c->SetFont(GetFont());
  int h = c->TextHeight("0");
  TRect frame = Rect(0, h / 2 - 1, GetWidth(), GetHeight());
  DrawEdge(c, frame, EDGE_ETCHED, BF_RECT);
  if (GetCaption().empty()) return;
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsSolid);
  int x = UseRightToLeftAlignment() ? GetWidth() - 8 - c->TextWidth(GetCaption()) : 8;
  c->TextOut(x, 0, GetCaption());
}

// ---- TCustomListBox ----------------------------------------------------------------------------

// The rows of a list box, held by its window; each row carries its object.
class TListBoxStrings : public TStrings {
  ZEDRA_CLASS(TListBoxStrings, TStrings)

  explicit TListBoxStrings(TCustomListBox* box) : box_(box) {}

  int Count() const override { return List()->count(); }
  std::string Get(int Index) const override { return FromQString(Item(Index)->text()); }
  TObject* GetObject(int Index) const override {
    return reinterpret_cast<TObject*>(Item(Index)->data(Qt::UserRole).value<quintptr>());
  }
  void Put(int Index, const std::string& S) override { Item(Index)->setText(ToQString(S)); }
  void PutObject(int Index, TObject* AObject) override {
    Item(Index)->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(AObject)));
  }
  void Insert(int Index, const std::string& S) override {
    if (Index < 0 || Index > Count()) IndexError(Index);
    List()->insertItem(Index, ToQString(S));
  }
  void Delete(int Index) override { delete List()->takeItem(CheckIndex(Index)); }
  void Clear() override { List()->clear(); }
  // A sorted list box puts the row at its place, ignoring case.
  int Add(const std::string& S) override {
    int at = Count();
    if (box_->GetSorted()) {
      at = 0;
      while (at < Count() && CompareText(Get(at), S) <= 0) ++at;
    }
    Insert(at, S);
    return at;
  }

 private:
  QListWidget* List() const { return ListOf(box_); }
  int CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return Index;
  }
  QListWidgetItem* Item(int Index) const { return List()->item(CheckIndex(Index)); }

  TCustomListBox* box_;
};

ZEDRA_REGISTER_CLASS(TListBoxStrings, "StdCtrls")
ZEDRA_REGISTER_CLASS(TCustomListBox, "StdCtrls")
ZEDRA_PUBLISH(TListBox, "StdCtrls") {
  publish::WinControl(p);
  p.Prop("IntegralHeight", &TListBox::GetIntegralHeight, &TListBox::SetIntegralHeight)
      .Prop("ItemHeight", &TListBox::GetItemHeight, &TListBox::SetItemHeight)
      .Prop("Items", &TListBox::GetItems, &TListBox::SetItems)
      .Prop("Sorted", &TListBox::GetSorted, &TListBox::SetSorted)
      .Prop("Style", &TListBox::GetStyle, &TListBox::SetStyle)
      .Prop("OnDrawItem", &TListBox::OnDrawItem, &TListBox::OnDrawItem);
}

namespace {

// Rows of the list's item height, painted by the list box's DrawItem.
class TListBoxDelegate : public QStyledItemDelegate {
 public:
  TListBoxDelegate(QObject* parent, TCustomListBox* box) : QStyledItemDelegate(parent), box_(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* list = WidgetOf(box_);
    QPoint offset = static_cast<QListWidget*>(list)->viewport()->mapTo(list, QPoint(0, 0));
    TControlSeam::PaintListItem(box_, *painter, index.row(), option.rect.translated(offset),
                                option.state.testFlag(QStyle::State_Selected));
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(1, box_->GetItemHeight());
  }

 private:
  TCustomListBox* box_;
};

}  // namespace

void TControlSeam::PaintListItem(TCustomListBox* box, QPainter& painter, int index, const QRect& rect, bool selected) {
  QWidget* list = WidgetOf(box);
  QPoint offset = static_cast<QListWidget*>(list)->viewport()->mapTo(list, QPoint(0, 0));
  painter.save();
  painter.translate(-offset);
  {
    TCanvasBinding binding(box->GetCanvas(), &painter);
    TCanvas* c = box->GetCanvas();
    c->SetFont(box->GetFont());
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(selected ? clHighlight : box->GetColor());
    if (selected) c->GetFont()->SetColor(clHighlightText);
    TOwnerDrawState state;
    if (selected) state.Include(odSelected);
    if (!box->GetEnabled()) state.Include(odDisabled);
    Guard(box, [&] { box->DrawItem(index, FromQRect(rect), state); });
  }
  painter.restore();
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner, TWidgetKind::ListBox),
      items_(std::make_unique<TListBoxStrings>(this)),
      canvas_(std::make_unique<TCanvas>()) {
  SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks});
  SetTabStop(true);
  SetColor(clWindow);
  QListWidget* list = ListOf(this);
  list->setItemDelegate(new TListBoxDelegate(list, this));
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::GetItems() const { return items_.get(); }
void TCustomListBox::SetItems(TStrings* Value) { items_->Assign(Value); }
int TCustomListBox::GetCount() const { return items_->Count(); }
void TCustomListBox::Clear() { items_->Clear(); }

int TCustomListBox::GetItemIndex() const {
  QListWidget* list = ListOf(this);
  QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? list->currentRow() : -1;
}

void TCustomListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= GetCount()) IndexError(Value);
  QListWidget* list = ListOf(this);
  if (Value == -1) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(Value);
    list->scrollToItem(list->item(Value));
  }
}

int TCustomListBox::GetTopIndex() const {
  QListWidget* list = ListOf(this);
  QModelIndex top = list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void TCustomListBox::SetTopIndex(int Value) {
  if (Value < 0 || Value >= GetCount()) return;
  QListWidget* list = ListOf(this);
  list->scrollToItem(list->item(Value), QAbstractItemView::PositionAtTop);
}

void TCustomListBox::SetItemHeight(int32_t Value) {
  if (Value <= 0) throw EInvalidOperation("ItemHeight must be positive (" + IntToStr(Value) + ")");
  itemHeight_ = Value;
  QListWidget* list = ListOf(this);
  list->setUniformItemSizes(false);
  list->setUniformItemSizes(true);
  list->doItemsLayout();
  if (integralHeight_) SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  integralHeight_ = Value;
  SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TCustomListBox::SetSorted(bool Value) {
  if (Value == sorted_) return;
  sorted_ = Value;
  if (!Value) return;
  std::vector<std::pair<std::string, TObject*>> rows;
  for (int i = 0; i < GetCount(); ++i) rows.emplace_back(items_->Get(i), items_->GetObject(i));
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return CompareText(a.first, b.first) < 0; });
  items_->Clear();
  for (auto& [text, object] : rows) items_->AddObject(text, object);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  style_ = Value;
  Invalidate();
}

int32_t TCustomListBox::BorderSize() const { return 2 * ListOf(this)->frameWidth(); }

TRect TCustomListBox::GetClientRect() const {
  // The rows' area: inside the frame, left of the scroll bar once the rows outgrow the height.
  const int32_t rowsHeight = std::max(0, GetHeight() - BorderSize());
  const bool scrolls = int64_t(GetCount()) * itemHeight_ > rowsHeight;
  const QListWidget* list = ListOf(this);
  const int32_t bar = scrolls ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
  return Rect(0, 0, std::max(0, GetWidth() - BorderSize() - bar), rowsHeight);
}

void TCustomListBox::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (integralHeight_) {
    int border = BorderSize();
    int rows = std::max(1, (std::max(0, AHeight) - border) / itemHeight_);
    AHeight = rows * itemHeight_ + border;
  }
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

int TCustomListBox::SelectString(int StartIndex, std::string_view Prefix) {
  int n = GetCount();
  for (int k = 1; k <= n; ++k) {
    int i = ((StartIndex < 0 ? -1 : StartIndex) + k) % n;
    std::string text = items_->Get(i);
    if (text.size() >= Prefix.size() && SameText(std::string_view(text).substr(0, Prefix.size()), Prefix)) {
      SetItemIndex(i);
      return i;
    }
  }
  return -1;
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  QListWidget* list = ListOf(this);
  QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
  QModelIndex index = list->indexAt(ToQPoint(Pos) - offset);
  if (index.isValid()) return index.row();
  return Existing ? -1 : GetCount();
}

TRect TCustomListBox::ItemRect(int Index) const {
  QListWidget* list = ListOf(this);
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
  QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
  return FromQRect(list->visualItemRect(list->item(Index)).translated(offset));
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (style_ == lbOwnerDrawFixed && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  canvas_->FillRect(Rect);
  if (Index >= GetCount()) return;
  const std::string text = items_->Get(Index);
  const int32_t x = UseRightToLeftAlignment() ? Rect.Right - 2 - canvas_->TextWidth(text) : Rect.Left + 2;
  canvas_->TextOut(x, Rect.Top, text);
}

void TCustomListBox::SelectionChanged() { Click(); }

void TCustomListBox::WMChar(TMessage& Message) {
  if (DoKeyPress(Message)) return;
  // The window's own search: the next row that begins with the character.
  char32_t ch = char32_t(Message.WParam);
  if (ch < 32 || GetCount() == 0) return;
  QString s = QString::fromUcs4(&ch, 1);
  int before = GetItemIndex();
  int found = SelectString(before, FromQString(s));
  if (found >= 0 && found != before) SelectionChanged();
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
  const uint32_t msg = Message.Msg;
  const bool mouse = msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK;
  // A designed list chooses nothing: its window's processing is left out as well.
  if ((!mouse && msg != WM_KEYDOWN) || IsDesigning()) {
    TWinControl::DefaultHandler(Message);
    return;
  }
  const bool onRow = mouse && ItemAtPos(LParamPoint(Message.LParam), true) >= 0;
  const bool leftPress = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
  // A single-selection list keeps its row when a press misses every row.
  if (IsButtonPress(msg) && !onRow) return;
  std::weak_ptr<char> life = TControlSeam::Life(this);
  const int before = GetItemIndex();
  TWinControl::DefaultHandler(Message);
  if (life.expired()) return;
  const int after = GetItemIndex();
  // A left press on a row is a choice even when that row was selected already.
  if (after != before || (leftPress && onRow && after >= 0)) SelectionChanged();
}

void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::BiDiModeChanged() {
  TWinControl::BiDiModeChanged();
  WidgetOf(this)->setLayoutDirection(UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomListBox::ColorChanged() {
  QWidget* w = WidgetOf(this);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, ToQColor(GetColor()));
  w->setPalette(pal);
  TWinControl::ColorChanged();
}

}  // namespace zedra
