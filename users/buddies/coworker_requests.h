#pragma once
// The co-worker registration window's web workers. A request posts the address's
// text after its first "?" as a form body (the legacy form headers) to the address
// before it and answers with exactly one UM_DODAZO_REPLY, also after a failure; an
// https address goes over TLS with the server's certificate checked. A blank form
// is fetched with a GET into the file the user chose: only a 200 reply's whole body
// is kept, and only then is the file opened with the desktop's handler; anything
// else leaves no file and tells the window (UM_FORM_DOWNLOAD_FAILED).
#include "platform/win_types.h"

void DodazoPostThread(const CString& address, HWND window, int kind);

// The fetch itself, on the calling thread: true when the file at savePath holds the
// whole body of a 200 reply; false leaves no file there.
bool DownloadCoworkerForm(const CString& address, const CString& savePath);

// DownloadCoworkerForm on a worker of its own, then the file opened or the window told.
void DodazoDownloadThread(const CString& address, const CString& savePath, HWND window);
