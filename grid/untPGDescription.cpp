/*
 * Words a fallback description from a value's type, and runs the pane that shows a property's
 * texts. SetContent stores the texts and marks the broken lines stale; Paint fetches them through
 * WrappedLines, which measures them again only then or at a new width. A drag runs from MouseDown
 * through MouseMove to MouseUp and only tracks a wanted height. The pane never resizes itself:
 * OnSplit tells the owner, which reads the height from GetWantedHeight.
 */
#include "grid/untPGDescription.h"

#include <algorithm>

#include "grid/untPGCells.h"
#include "platform/ui/messages.h"

namespace zedra {

namespace {

constexpr int32_t kMargin = 4;
constexpr int32_t kLeastHeight = 24;

std::string JoinNames(const TStrings& ANames) {
  std::string joined;
  for (int i = 0; i < ANames.Count(); ++i) joined += (i > 0 ? ", " : "") + ANames.Get(i);
  return joined;
}

}  // namespace

// The first test that fits wins, so the order counts for a value that passes several: names are
// listed before the plainer number and text answers are tried. A set of a and b gives "Any of a,
// b.".
std::string DefaultDescription(const TPropertyValue& APV) {
  if (Is<TSetPropertyValue>(&APV))
    return "Any of " + JoinNames(*static_cast<const TSetPropertyValue&>(APV).GetEnumNames()) + ".";
  if (Is<TCustomEnumPropertyValue>(&APV))
    return "One of " + JoinNames(*static_cast<const TCustomEnumPropertyValue&>(APV).GetEnumNames()) + ".";
  if (APV.GetTypeName() == "TColor") return "A colour: a name such as clRed, or a number $BBGGRR.";
  if (Is<TCharPropertyValue>(&APV) || Is<TWCharPropertyValue>(&APV)) return "One character.";
  if (Is<TOrdPropertyValue>(&APV) || Is<TInt64PropertyValue>(&APV)) return "A whole number.";
  if (Is<TFloatPropertyValue>(&APV)) return "A number.";
  if (Is<TCustomStringPropertyValue>(&APV)) return "A text.";
  if (Is<TClassPropertyValue>(&APV)) return "An object of class " + APV.GetTypeName() + ".";
  return "A value of type " + APV.GetTypeName() + ".";
}

ZEDRA_REGISTER_CLASS(TPGDescriptionPane, "untPGDescription")

TPGDescriptionPane::TPGDescriptionPane(TComponent* AOwner) : TCustomControl(AOwner) { SetColor(clBtnFace); }

void TPGDescriptionPane::SetContent(const std::string& ATitle, const std::string& AType,
                                    const std::string& ADescription) {
  // Setting the same texts again keeps the broken lines and causes no repaint.
  if (ATitle == title_ && AType == type_ && ADescription == description_) return;
  title_ = ATitle;
  type_ = AType;
  description_ = ADescription;
  // Paint asks for a width of at least 1, so -1 never matches and the next WrappedLines breaks the
  // new text.
  linesWidth_ = -1;
  Invalidate();
}

void TPGDescriptionPane::Paint() {
  TCanvas& canvas = *GetCanvas();
  canvas.GetFont()->Assign(GetFont());
  canvas.GetBrush()->SetStyle(bsSolid);
  canvas.GetBrush()->SetColor(GetColor());
  canvas.FillRect(GetClientRect());
  // The splitter's edge.
  canvas.GetPen()->SetColor(clBtnShadow);
  canvas.MoveTo(0, SplitterSize / 2);
  canvas.LineTo(GetClientWidth(), SplitterSize / 2);
  // The background is filled already; with a clear brush the texts do not fill their own. The last
  // line of Paint makes the brush solid again.
  canvas.GetBrush()->SetStyle(bsClear);
  const int32_t line = canvas.TextHeight("Ag");
  int32_t top = SplitterSize + kMargin / 2;
  TFont* font = canvas.GetFont();
  const TFontStyles style = font->GetStyle();
  // Bold has to be on before TextStart measures the title, since a right-aligned start depends on
  // the width in the font that draws it.
  font->SetStyle(style + TFontStyles{fsBold});
  const TRect client = GetClientRect();
  const TCellFlow flow = CellFlowOf(*this);
  canvas.TextOut(TextStart(canvas, client, kMargin, title_, flow), top, title_);
  font->SetStyle(style);
  top += line;
  canvas.TextOut(TextStart(canvas, client, kMargin, type_, flow), top, type_);
  for (const std::string& text : WrappedLines(canvas, std::max(1, GetClientWidth() - 2 * kMargin))) {
    top += line;
    // Stops at the first line that would start below the pane; a line that is partly visible is
    // still drawn.
    if (top >= GetClientHeight()) break;
    canvas.TextOut(TextStart(canvas, client, kMargin, text, flow), top, text);
  }
  canvas.GetBrush()->SetStyle(bsSolid);
}

// Fills each line with as many words as fit. With room for eight characters of equal width, "One
// of a, b." breaks into "One of" and "a, b.". The returned reference is to the member, which the
// next call at another width refills.
const std::vector<std::string>& TPGDescriptionPane::WrappedLines(TCanvas& ACanvas, int32_t AWidth) {
  if (AWidth == linesWidth_) return lines_;
  linesWidth_ = AWidth;
  lines_.clear();
  std::string current;
  size_t at = 0;
  while (at < description_.size()) {
    const size_t blank = description_.find(' ', at);
    const std::string word =
        description_.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    const std::string joined = current.empty() ? word : current + " " + word;
    // A line takes its first word whatever the width. Without that test, a word wider than the
    // pane would put an empty line before itself.
    if (!current.empty() && ACanvas.TextWidth(joined) > AWidth) {
      lines_.push_back(current);
      current = word;
    } else {
      current = joined;
    }
    at = blank == std::string::npos ? description_.size() : blank + 1;
  }
  if (!current.empty()) lines_.push_back(current);
  return lines_;
}

void TPGDescriptionPane::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || Y >= SplitterSize) return;
  splitting_ = true;
  // The wanted height starts at the present one, so a press released without a move asks for
  // nothing.
  splitOrigin_ = ClientToScreen(TPoint{X, Y}).Y;
  splitHeight_ = GetHeight();
  wantedHeight_ = splitHeight_;
}

void TPGDescriptionPane::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // Dragging up makes the pane taller: pressed at screen row 500 with a height of 80, a pointer at
  // 470 wants 110. At 600 the sum is -20, and the least height of 24 holds. No upper limit applies
  // here.
  if (splitting_) wantedHeight_ = std::max(kLeastHeight, splitHeight_ + splitOrigin_ - ClientToScreen(TPoint{X, Y}).Y);
}

void TPGDescriptionPane::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !splitting_) return;
  // The pane moves once, at the release: moving it under the pointer would shift the moves' rows.
  splitting_ = false;
  if (wantedHeight_ != GetHeight() && OnSplit) OnSplit(this);
}

void TPGDescriptionPane::WMSetCursor(TMessage& Message) {
  // During a drag the split cursor stays even when the pointer has left the strip. A result of 1
  // reports the message as handled.
  if (splitting_ || ScreenToClient(LParamPoint(Message.LParam)).Y < SplitterSize) {
    SetCursorShape(crVSplit);
    Message.Result = 1;
    return;
  }
  inherited::WMSetCursor(Message);
}

}  // namespace zedra
