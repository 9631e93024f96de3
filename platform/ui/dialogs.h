// The standard dialogs: opening and saving files, choosing a colour or a font, and the message
// dialog that asks a question. They are the desktop's own, shown modally over the active window.
//
// Sections: 1. TCommonDialog  2. file dialogs  3. TColorDialog  4. TFontDialog  5. MessageDlg
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"

namespace zedra {

// ---- 1. TCommonDialog --------------------------------------------------------------------------

class TCommonDialog : public TComponent {
  ZEDRA_CLASS(TCommonDialog, TComponent)

  using TComponent::TComponent;

  // Shows the dialog modally; true when the user accepted a choice, which the dialog's
  // properties then hold. A cancelled dialog changes none of them.
  virtual bool Execute() = 0;
};

// ---- 2. file dialogs ---------------------------------------------------------------------------

ZEDRA_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
           ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist,
           ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,
           ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
ZEDRA_SET(TOpenOptions, TOpenOption)

// What a file dialog is for; the window system shows it accordingly.
enum class TFileDialogKind { Open, Save, OpenPicture, SavePicture };

// Picks a file to open. The filter is pairs of description and pattern separated by "|"
// ("Bitmaps (*.bmp)|*.bmp|All files|*"); a pattern may list several, separated by ";".
class TOpenDialog : public TCommonDialog {
  ZEDRA_CLASS(TOpenDialog, TCommonDialog)

  // Options [ofHideReadOnly, ofEnableSizing].
  explicit TOpenDialog(TComponent* AOwner);

  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(const std::string& Value) { fileName_ = Value; }
  const std::string& GetFilter() const { return filter_; }
  void SetFilter(const std::string& Value) { filter_ = Value; }
  // The chosen pair of the filter, from 1.
  int32_t GetFilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int32_t Value) { filterIndex_ = Value; }
  // Added, without the dot, to a typed name that has no extension.
  const std::string& GetDefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& Value) { defaultExt_ = Value; }
  const std::string& GetInitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& Value) { initialDir_ = Value; }
  // The window's caption; "" gives the dialog's own.
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }
  // ofFileMustExist accepts existing files only; ofOverwritePrompt asks before an existing file
  // is chosen for saving.
  TOpenOptions GetOptions() const { return options_; }
  void SetOptions(TOpenOptions Value) { options_ = Value; }

  bool Execute() override;

 protected:
  virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

 private:
  std::string fileName_;
  std::string filter_;
  int32_t filterIndex_ = 1;
  std::string defaultExt_;
  std::string initialDir_;
  std::string title_;
  TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
};

// Picks a file name to save under.
class TSaveDialog : public TOpenDialog {
  ZEDRA_CLASS(TSaveDialog, TOpenDialog)

  using TOpenDialog::TOpenDialog;

 protected:
  TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

// ---- 3. TColorDialog ---------------------------------------------------------------------------

class TColorDialog : public TCommonDialog {
  ZEDRA_CLASS(TColorDialog, TCommonDialog)

  // Color clBlack.
  explicit TColorDialog(TComponent* AOwner);

  // The colour that the dialog opens on, and after acceptance the one chosen (an RGB value).
  TColor GetColor() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }

  bool Execute() override;

 private:
  TColor color_ = clBlack;
};

// ---- 4. TFontDialog ----------------------------------------------------------------------------

class TFontDialog : public TCommonDialog {
  ZEDRA_CLASS(TFontDialog, TCommonDialog)

  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;

  // Owned; assigning copies. The font that the dialog opens on, and after acceptance the one
  // chosen (its colour stays).
  TFont* GetFont() const { return font_.get(); }
  void SetFont(TFont* Value) { font_->Assign(Value); }

  bool Execute() override;

 private:
  std::unique_ptr<TFont> font_;
};

// ---- 5. MessageDlg -----------------------------------------------------------------------------

// The caption and icon of a message dialog.
ZEDRA_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
ZEDRA_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll)
ZEDRA_SET(TMsgDlgButtons, TMsgDlgBtn)

// Shows Msg with the buttons, as the desktop arranges them, modally over the active window, and
// returns the pressed button's result (mbYes gives mrYes, mbOK mrOk, ...). The caption is "Warning", "Error",
// "Information" or "Confirm", and the application's title for mtCustom. Escape presses Cancel, else
// No, else OK, else a lone button or Abort; a box without any of them stays until one is pressed.
// HelpCtx is accepted for callers of the class library; there is no help to show. Raises
// EInvalidOperation for an empty set of buttons, which nobody could answer.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx);

}  // namespace zedra
