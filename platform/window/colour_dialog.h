#pragma once
// The desktop's colour chooser over QColorDialog, opened modally over the owner with
// a starting colour. Tests answer it through the open hook, which is called with the
// dialog once it runs (set a colour and accept, or reject).
#include <functional>

#include "platform/win_types.h"

class CWnd;
class QColorDialog;

// TRUE and the chosen colour in *colour on OK; FALSE and *colour unchanged on Cancel.
BOOL ChooseColourDialog(CWnd* owner, COLORREF* colour);

using ColourDialogHook = std::function<void(QColorDialog* dialog)>;
void SetColourDialogHook(ColourDialogHook hook);
