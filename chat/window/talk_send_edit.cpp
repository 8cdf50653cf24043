#include "chat/window/talk_send_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

#include "chat/window/talk_input_messages.h"
#include "common/clipboard_paste.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "platform/drag_drop.h"
#include "platform/text_codec.h"
#include "platform/window/virtual_keys.h"

namespace {

constexpr COLORREF kHintColour = RGB(0x33, 0x33, 0x33);
constexpr DWORD kAllEffects = 63;

bool InputFontSwitchOn() { return qv::SiteProfile().Get(&SiteProfileValues::changeFontTalkPanel) != 0; }

// The text without a closing paragraph mark: "\par" searched from the last backslash
// and dropped when found after the start.
CString WithoutClosingParagraph(CString rtf) {
  const qsizetype lastBackslash = rtf.lastIndexOf(QLatin1Char('\\'));
  if (lastBackslash < 0) return rtf;
  const qsizetype mark = rtf.indexOf(QLatin1String("\\par"), lastBackslash);
  if (mark > 0) rtf.remove(mark, 4);
  return rtf;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalkSendEdit, CURichEditCtrl)
  ON_WM_CREATE()
  ON_WM_KEYDOWN()
  ON_COMMAND(ID_EDIT_PASTE, &CTalkSendEdit::OnPaste)
  ON_MESSAGE(WM_DROPFILES, &CTalkSendEdit::OnDropFilesMessage)
  ON_MESSAGE(UM_PEER_ANSWER, &CTalkSendEdit::OnConfirmAnswer)
END_MESSAGE_MAP()

CTalkSendEdit::CTalkSendEdit() = default;
CTalkSendEdit::~CTalkSendEdit() { DestroyWindow(); }

CWnd* CTalkSendEdit::ChatView() const {
  CWnd* panel = GetParent();
  return panel != nullptr ? panel->GetParent() : nullptr;
}

int CTalkSendEdit::OnCreate(LPCREATESTRUCT create) {
  if (CURichEditCtrl::OnCreate(create) == -1) return -1;
  SetEventMask(GetEventMask() | extraEventMask);
  DragAcceptFiles(this, TRUE);
  SetFontRecord(TRUE);
  return 0;
}

// The content's height is what a rich edit asks its parent for; each new height is
// reported once.
void CTalkSendEdit::OnWidgetCreated() {
  CURichEditCtrl::OnWidgetCreated();
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return;
  QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, edit,
                   [this](const QSizeF& size) { OnRequestResize(static_cast<int>(std::ceil(size.height()))); });
}

void CTalkSendEdit::OnRequestResize(int requestedHeight) {
  if (requestedHeight == lastRequestedHeight_ || m_hWnd == 0) return;
  lastRequestedHeight_ = requestedHeight;
  CRect client;
  GetClientRect(&client);
  if (CWnd* panel = GetParent()) panel->SendMessage(UM_INPUT_RESIZE, requestedHeight, client.Height());
}

// ---- keys and paste ----

void CTalkSendEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_RETURN) return;  // the panel breaks lines on Shift+Enter itself
  if (key == 'V' && (GetKeyState(VK_LCONTROL) & 0x8000) != 0) {
    if (!readOnly_) PasteIntoChat();
    return;
  }
  CURichEditCtrl::OnKeyDown(key, repeat, flags);
}

void CTalkSendEdit::OnPaste() {
  if (!readOnly_) PasteIntoChat();
}

void CTalkSendEdit::PasteIntoChat() {
  CWnd* view = ChatView();
  PasteClipboardToChat(view, view != nullptr ? view->m_hWnd : 0);
}

// ---- texts and fonts ----

void CTalkSendEdit::InsertRtf(const CString& rtf) {
  const QByteArray bytes = qv::ToAnsi(WithoutClosingParagraph(rtf));
  if (bytes.isEmpty()) return;
  StreamInRtf(bytes, true);
}

void CTalkSendEdit::ApplyInputFont(const TalkFontChoice& choice) {
  if (!InputFontSwitchOn()) {
    FONT_DATA standard;
    standard.face = QStringLiteral(u"맑은 고딕");
    standard.size = 90;
    FormatFontSpec(standard);
    return;
  }
  chosenFont_.face = choice.face;
  chosenFont_.bold = choice.bold;
  chosenFont_.underline = FALSE;
  chosenFont_.italic = choice.italic;
  chosenFont_.size = static_cast<int>(choice.size * 900 / 10);
  chosenFont_.colour = choice.colour;
  SetSelection(0, -1);
  ApplyFontData(chosenFont_, TRUE, TRUE, kAllEffects, TRUE);
  SetSelection(-1, -1);
  FormatFontSpec(chosenFont_);
  SetTextColor(chosenFont_.colour);
}

void CTalkSendEdit::SetReadOnly() {
  readOnly_ = TRUE;
  CRichEditCtrl::SetReadOnly(TRUE);
  SetHintText(QStringLiteral(u"읽기 전용 상태입니다."), kHintColour);
}

// ---- drops: the shell's files arrive here as WM_DROPFILES ----

LRESULT CTalkSendEdit::OnDropFilesMessage(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  CStringArray paths;
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr);
  for (UINT i = 0; i < count; ++i) paths << DragQueryFile(drop, i);
  DragFinish(drop);
  DropFiles(paths);
  return 0;
}
