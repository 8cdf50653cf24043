#pragma once
// The notices of the web-link openers: the skinned alert box over the main window,
// and the system error box whose caption is the application name. Both are modal
// or lasting windows; a test may catch them instead through the hook.
#include <functional>

#include "platform/win_types.h"

enum class LinkNoticeKind { Alert, ErrorBox, InfoBox };
using LinkNoticeHook = std::function<void(LinkNoticeKind kind, const CString& text, const CString& caption)>;
// An empty hook gives the real boxes again.
void SetLinkNoticeHook(LinkNoticeHook hook);

void ShowLinkAlert(const CString& text);
void ShowLinkErrorBox(const CString& text, const CString& caption);
// The system box with the information icon.
void ShowLinkInfoBox(const CString& text, const CString& caption);
