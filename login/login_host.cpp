#include "login/login_host.h"

#include "platform/window/wnd.h"

ILoginHost* LoginHostOf(CWnd* view) { return view != nullptr ? dynamic_cast<ILoginHost*>(view->GetParent()) : nullptr; }
