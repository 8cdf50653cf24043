#pragma once
// Pasting into the chat, team and broadcast inputs, and copying a text. When the
// clipboard offers more than one useful form (formatted text, a picture, plain
// text) the user chooses in the chat input's button pop-up; a lone plain text goes
// straight to the input's view; a lone picture opens the chat input's capture window.
#include <QByteArray>
#include <QImage>
#include <functional>

#include "platform/win_types.h"

class CWnd;

// To the target window, posted: insert the text into the input. wParam the owned text
// (CString, qv::TakePosted); lParam 0.
constexpr UINT UM_PASTE_PLAIN_TEXT = WM_USER + 535;

// The chat input's windows that a paste opens; the chat input installs them.
struct PasteWindows {
  // The choice labels end with "취소"; the pop-up handles the chosen form itself.
  std::function<void(const CStringArray& choices, CWnd* input, HWND target)> openChoices;
  // The picture goes to the target as an image file from there.
  std::function<void(CWnd* input, HWND target, const QImage& picture, const CString& path)> openCapture;
};
void SetPasteWindows(PasteWindows windows);
bool HasPasteWindows();

// The choices the clipboard offers, in the order the pop-up lists them.
CStringArray CollectPasteChoices(bool hasHtml, bool hasRtf, bool hasImage, bool hasText);

void PasteClipboardToChat(CWnd* input, HWND target);
void CopyTextToClipboard(const CString& text);
// Whether the bytes are an HTML clipboard text: the Windows form with its
// "StartHTML" header, or the plain HTML the desktop puts under text/html.
bool IsClipboardHtmlText(const QByteArray& bytes);
