// The main view menu's commands.
#include "login/gpki_register.h"
#include "mainview/main_view.h"

void CMainView::OnGpkiRegisterCommand() { OpenGpkiRegisterWindow(); }
