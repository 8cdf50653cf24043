#include "ui/skin/name_input_dialog.h"

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kTitleHeight = 35;

CUFont* DefaultFaceFont(int height) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

}  // namespace

bool IsAcceptableName(const CString& name) {
  if (name.contains(QStringLiteral("..")) || name == QLatin1String(".")) return false;
  static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
  for (const QChar ch : name) {
    if (kForbidden.contains(ch)) return false;
  }
  return true;
}

CString NameRefusedMessage(const CString& kind) {
  const CString head = kind.contains(QStringLiteral("FILE")) ? QStringLiteral(u"파일 이름에는 다음 문자를 사용할 수 없습니다.")
                                                             : QStringLiteral(u"폴더 이름에는 다음 문자를 사용할 수 없습니다.");
  return head + QStringLiteral("\r\n\r\n \\ / : * ? \" < > | ..");
}

CSize NameDialogSize(const CSize& promptExtent) {
  return CSize(std::max(300, static_cast<int>(promptExtent.cx) + 50), promptExtent.cy + 160);
}

// ---- CDialogView ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_NAME_OK, &CDialogView::OnOk)
  ON_COMMAND(ID_NAME_CANCEL, &CDialogView::OnCancelOrClose)
  ON_COMMAND(ID_NAME_CLOSE, &CDialogView::OnCancelOrClose)
END_MESSAGE_MAP()

BOOL CDialogView::CreateDialogView(const CString& title, const CString& prompt, const CString& hint,
                                   const CString& initialText, const CStringArray& values, const RECT& rect,
                                   CWnd* parent, COLORREF backColour, CWnd* target, const CString& kind) {
  title_ = title;
  prompt_ = prompt;
  hint_ = hint;
  initialText_ = initialText;
  values_ = values;
  target_ = target;
  kind_ = kind;
  return CreateView(rect, parent, backColour, 0, TRUE);
}

int CDialogView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = DefaultFaceFont(18);
  promptFont_ = DefaultFaceFont(16);
  if (edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_NAME_EDIT)) {
    edit_.CreateEdit(GetSkinImagePath(QStringLiteral("form_input_normal.png")),
                     GetSkinImagePath(QStringLiteral("form_input_active.png")),
                     GetSkinImagePath(QStringLiteral("form_input_disable.png")), RGB(255, 255, 255), RGB(0, 0, 0), 15,
                     0, FALSE, hint_, RGB(153, 153, 153), 100, 1, FALSE, RGB(255, 255, 255), FALSE);
  }
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  const CString okText = CResourceMgr::GetInstance().GetString(QStringLiteral("ST_OK"), QStringLiteral(u"확인"));
  if (okButton_.Create(okText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_NAME_OK)) {
    okButton_.SetSkin(GetSkinImagePath(QStringLiteral("form_btn_blue.png")), RGB(255, 255, 255), buttonText, 16, TRUE,
                      CString(), FALSE, CString());
  }
  if (cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_NAME_CANCEL)) {
    cancelButton_.SetSkin(GetSkinImagePath(QStringLiteral("form_btn_white.png")), RGB(255, 255, 255), RGB(51, 51, 51),
                          16, TRUE, CString(), FALSE, CString());
  }
  if (closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_NAME_CLOSE)) {
    closeButton_.SetSkin(
        GetSkinImagePath(PopupStyle() ? QStringLiteral("pop_btn_top_close.png") : QStringLiteral("btn_top_close.png")),
        RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE, CString(), FALSE, CString());
    SetToolTipText(&closeButton_,
                   CResourceMgr::GetInstance().GetString(QStringLiteral("ST_TOOLTIP_CLOSE"), QStringLiteral(u"닫기")));
    closeButton_.SetWindowText(CString());  // the tip is the only text of the glyph button
  }
  if (!initialText_.isEmpty()) edit_.SetText(initialText_);
  return 0;
}

void CDialogView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (edit_.m_hWnd != 0) edit_.MoveWindow(10, 86, cx - 20, 26, TRUE);
  if (okButton_.m_hWnd != 0 && cancelButton_.m_hWnd != 0) {
    okButton_.MoveWindow((cx >> 1) - 65, cy - 40, 60, 30, TRUE);
    cancelButton_.MoveWindow((cx >> 1) + 5, cy - 40, 60, 30, TRUE);
  }
  if (closeButton_.m_hWnd != 0) {
    const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
    closeButton_.MoveWindow(cx - w - 7, (kTitleHeight - w) >> 1, w, h, TRUE);
  }
}

void CDialogView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  if (titleFont_ != nullptr && titleFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush black{Gdiplus::Color(0, 0, 0)};
    graphics->DrawString(title_, -1, titleFont_->GetGdiPlusFont(),
                         Gdiplus::RectF(10, 0, static_cast<Gdiplus::REAL>(w - 10), kTitleHeight), &format, &black);
  }
  Gdiplus::Pen line(Gdiplus::Color(0xAADBDBDB), 1);
  graphics->DrawLine(&line, 0, kTitleHeight, w, kTitleHeight);
  dc->FillSolidRect(0, 36, w, 42, RGB(242, 242, 242));
  if (promptFont_ != nullptr && promptFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush grey{Gdiplus::Color(51, 51, 51)};
    graphics->DrawString(prompt_, -1, promptFont_->GetGdiPlusFont(),
                         Gdiplus::RectF(10, kTitleHeight, static_cast<Gdiplus::REAL>(w - 20), 42), &format, &grey);
  }
  graphics->DrawLine(&line, 0, 77, w, 77);
  graphics->DrawLine(&line, 0, 120, w, 120);
}

void CDialogView::OnOk() {
  const CString name = edit_.GetText();
  if (!IsAcceptableName(name)) {
    const CString caption = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                                   qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
    MessageBox(m_hWnd, NameRefusedMessage(kind_), caption, MB_ICONERROR);
    return;
  }
  if (target_ != nullptr && ::IsWindow(target_->m_hWnd)) {
    target_->SendMessage(UM_NAME_ENTERED, reinterpret_cast<WPARAM>(&name), reinterpret_cast<LPARAM>(&values_));
  }
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CDialogView::OnCancelOrClose() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// ---- CDialogWindow ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CSize CDialogWindow::MeasurePrompt() const {
  // The main window's DC when there is one, as the prompt will be drawn in its font
  // resolution; before that a DC of no window.
  CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd());
  CClientDC dc(main);
  CFont* old = dc.SelectObject(static_cast<CFont*>(promptFont_));
  const QStringList parts = prompt_.split(QLatin1Char('\n'));
  int widest = 0, lineHeight = 0, lines = 0;
  for (int i = 0; i < parts.size(); ++i) {
    if (i == parts.size() - 1 && parts[i].isEmpty()) break;  // an empty final part is no line
    SIZE extent;
    dc.GetTextExtentPoint32(parts[i], static_cast<int>(parts[i].size()), &extent);
    if (lines == 0) lineHeight = extent.cy;
    widest = std::max(widest, extent.cx);
    ++lines;
  }
  dc.SelectObject(old);
  return CSize(widest, lines * lineHeight);
}

BOOL CDialogWindow::OpenDialog(const CString& title, const CString& prompt, const CString& hint,
                               const CString& initialText, CWnd* target, const CStringArray& values,
                               const CString& kind) {
  title_ = title;
  prompt_ = prompt;
  hint_ = hint;
  initialText_ = initialText;
  target_ = target;
  values_ = values;
  kind_ = kind;
  promptFont_ = DefaultFaceFont(16);
  const CSize size = NameDialogSize(MeasurePrompt());
  CRect around;
  if (target != nullptr && target->m_hWnd != 0) target->GetWindowRect(&around);
  const int left = around.left + ((around.Width() - size.cx) >> 1);
  const int top = around.top + ((around.Height() - size.cy) >> 1);
  const CRect rect(left, top, left + size.cx, top + size.cy);
  return CreateFrame(&rect, FALSE, FALSE, FRAME_NORMAL, target);
}

int CDialogWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kWindowKind);  // before the frame joins the open-frame list with it
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  CRect r;
  GetWindowRect(&r);
  if (!view_.CreateDialogView(title_, prompt_, hint_, initialText_, values_, CRect(0, 0, r.Width(), r.Height()), this,
                              RGB(255, 255, 255), target_, kind_)) {
    return -1;
  }
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CDialogWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (cx != 0 && cy != 0 && view_.m_hWnd != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
}

CDialogWindow* ShowDialogWindow(const CString& title, const CString& prompt, const CString& hint,
                                const CString& initialText, CWnd* target, const CStringArray& values,
                                const CString& kind) {
  auto* window = new CDialogWindow();
  if (!window->OpenDialog(title, prompt, hint, initialText, target, values, kind)) {
    delete window;
    return nullptr;
  }
  window->ShowWindow(SW_SHOW);
  window->KeepInVirtualScreen();
  window->BringToForeground();
  return window;
}
