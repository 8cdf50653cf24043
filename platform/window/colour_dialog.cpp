/*
 * Runs Qt's colour chooser modally and writes the caller's colour only after it was accepted.
 */
#include "platform/window/colour_dialog.h"

#include <QColorDialog>
#include <QTimer>

#include "platform/window/wnd.h"

namespace {
ColourDialogHook& Hook() {
  static ColourDialogHook hook;
  return hook;
}
}  // namespace

void SetColourDialogHook(ColourDialogHook hook) { Hook() = std::move(hook); }

BOOL ChooseColourDialog(CWnd* owner, COLORREF* colour) {
  if (colour == nullptr) return FALSE;
  QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
  QColorDialog dialog(QColor(GetRValue(*colour), GetGValue(*colour), GetBValue(*colour)), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  // The zero timer fires only once exec turns the event loop, so the hook can accept or reject a
  // running dialog. With the dialog as context, it cannot fire after the dialog has gone.
  if (Hook()) QTimer::singleShot(0, &dialog, [&dialog] { Hook()(&dialog); });
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  const QColor chosen = dialog.selectedColor();
  *colour = RGB(chosen.red(), chosen.green(), chosen.blue());
  return TRUE;
}
