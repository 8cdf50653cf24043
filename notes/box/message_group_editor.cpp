#include "notes/box/message_group_editor.h"

#include "common/screen_geometry.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "notes/box/message_box_tree.h"
#include "platform/draw/window_dc.h"
#include "platform/window/colour_dialog.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

BEGIN_MESSAGE_MAP(CMessageGroupEditor, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(CMessageGroupEditor::kClose, &CMessageGroupEditor::OnCloseCommand)
  ON_COMMAND(CMessageGroupEditor::kCancel, &CMessageGroupEditor::OnCloseCommand)
  ON_COMMAND(CMessageGroupEditor::kOk, &CMessageGroupEditor::OnOkCommand)
  ON_COMMAND(CMessageGroupEditor::kColour, &CMessageGroupEditor::OnColourCommand)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTitleBar = RGB(0x27, 0x49, 0x8C);  // ARGB 0xFF27498C
constexpr COLORREF kTitleLine = RGB(0xDB, 0xDB, 0xDB);
constexpr COLORREF kInertLabel = RGB(0xDE, 0xDE, 0xDE);
constexpr UINT_PTR kFocusTimer = 1000;
constexpr int kTitleHeight = 32;

bool SortsIntoFolders() { return qv::SiteProfile().Get(&SiteProfileValues::noteFolderAutoSort) != 0; }

CUFont* EditorFont(int weight) {
  return CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// A stored "null" is no rule.
CString ShownRule(const CString& rule) {
  return rule == QLatin1String("null") || rule == QLatin1String("NULL") ? CString() : rule;
}

}  // namespace

CMessageGroupEditor::CMessageGroupEditor() = default;
CMessageGroupEditor::~CMessageGroupEditor() = default;

int CMessageGroupEditor::Height() { return SortsIntoFolders() ? 350 : 180; }

bool CMessageGroupEditor::RulesApply() const {
  return folder_ != nullptr && folder_->parent == QLatin1String("ReceiveMessage");
}

CUSkinEdit2& CMessageGroupEditor::RuleEdit(UINT id) {
  if (id == kSenderRule) return senderEdit_;
  if (id == kReceiverRule) return receiverEdit_;
  return keywordEdit_;
}

BOOL CMessageGroupEditor::Create(MSGBOXTREEITEM* folder, CWnd* ownerTree) {
  folder_ = folder;
  owner_ = ownerTree;
  colour_ = folder != nullptr ? folder->colour : 0;
  CRect screen;
  GetTaskbarAwareScreenRect(&screen, false);
  const int height = Height();
  const int x = (screen.right - kWidth - screen.left) / 2;
  const int y = (screen.bottom - height - screen.top) / 2;
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  return CreateEx(0, cls, QStringLiteral("Zelmora message group editing window"), WS_POPUP,
                  CRect(x, y, x + kWidth, y + height), ownerTree, 0);
}

void CMessageGroupEditor::CreateEdit(CUSkinEdit2& edit, UINT id, const CString& hint, const CRect& rect,
                                     bool limited) {
  edit.Create(WS_CHILD | WS_VISIBLE, rect, this, id);
  edit.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 16, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255),
                  FALSE);
  edit.SetHint(hint, RGB(0x99, 0x99, 0x99), RGB(0xDE, 0xDE, 0xDE));
  edit.SetLeftMargin(5);
  edit.SetRightMargin(10);
  edit.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  if (limited) edit.SetLimitText(kRuleLimit);
}

int CMessageGroupEditor::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  boldFont_ = EditorFont(FW_BOLD);
  normalFont_ = EditorFont(FW_NORMAL);
  const int w = kWidth;
  const bool rules = SortsIntoFolders();
  const int buttonsTop = rules ? 300 : 130;
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), kTitleBar, RGB(255, 255, 255), 15, TRUE);
  closeButton_.MoveWindow(w - 25, 9, closeButton_.GetImageWidth(), closeButton_.GetImageHeight());
  okButton_.Create(GETSINGLE(CResourceMgr).GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 10, 10), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 15, TRUE);
  okButton_.MoveWindow(w / 2 - okButton_.GetImageWidth() - 5, buttonsTop, okButton_.GetImageWidth(),
                       okButton_.GetImageHeight());
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, TRUE);
  cancelButton_.MoveWindow(w / 2 + 5, buttonsTop, cancelButton_.GetImageWidth(), cancelButton_.GetImageHeight());
  CreateEdit(nameEdit_, kNameEdit, QStringLiteral(u"쪽지함명 입력"), CRect(10, 81, 10 + w / 2 - 15, 111), false);
  colourButton_.Create(QStringLiteral(u"색상선택"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kColour);
  colourButton_.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), RGB(0, 0, 0), 14, TRUE);
  colourButton_.MoveWindow(w - 68, 81, 58, colourButton_.GetImageHeight());
  CreateEdit(senderEdit_, kSenderRule, QStringLiteral(u"발신자 입력"), CRect(w / 2 + 5, 184, w - 10, 214), true);
  CreateEdit(receiverEdit_, kReceiverRule, QStringLiteral(u"수신자 입력"), CRect(10, 184, 10 + w / 2 - 15, 214),
             true);
  CreateEdit(keywordEdit_, kKeywordRule, QStringLiteral(u"키워드 입력"), CRect(10, 245, w - 10, 275), true);
  if (folder_ != nullptr) nameEdit_.SetText(folder_->name);
  nameEdit_.SetSel(0, -1);
  if (!rules) {
    for (CUSkinEdit2* edit : {&senderEdit_, &receiverEdit_, &keywordEdit_}) edit->ShowWindow(SW_HIDE);
  } else {
    FillRules();
  }
  SetTimer(kFocusTimer, 100);
  return 0;
}

// Folders outside the received box have no rules: empty edits that take no input.
void CMessageGroupEditor::FillRules() {
  const bool apply = RulesApply();
  for (CUSkinEdit2* edit : {&senderEdit_, &receiverEdit_, &keywordEdit_}) {
    edit->EnableWindow(apply ? TRUE : FALSE);
    edit->InnerEdit().EnableWindow(apply ? TRUE : FALSE);
    edit->SetText(CString());
  }
  if (!apply) return;
  senderEdit_.SetText(ShownRule(folder_->keySender));
  receiverEdit_.SetText(ShownRule(folder_->keyReceiver));
  keywordEdit_.SetText(ShownRule(folder_->keyKeyword));
}

void CMessageGroupEditor::ShowForFolder(MSGBOXTREEITEM* folder) {
  folder_ = folder;
  if (folder_ == nullptr) return;
  nameEdit_.SetText(folder_->name);
  colour_ = folder_->colour;
  if (SortsIntoFolders()) FillRules();
  Invalidate();
}

void CMessageGroupEditor::HideForDeletedFolder() {
  folder_ = nullptr;
  ShowWindow(SW_HIDE);
}

void CMessageGroupEditor::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  KillTimer(kFocusTimer);
  nameEdit_.SetSel(0, -1);
  nameEdit_.InnerEdit().SetFocus();
}

void CMessageGroupEditor::OnCloseCommand() { ShowWindow(SW_HIDE); }

void CMessageGroupEditor::ChooseColour() {
  COLORREF chosen = colour_;
  if (!ChooseColourDialog(this, &chosen)) return;
  colour_ = chosen;
  Invalidate();
}

void CMessageGroupEditor::Save() {
  if (folder_ == nullptr) {
    ShowWindow(SW_HIDE);
    return;
  }
  const bool apply = SortsIntoFolders() && RulesApply();
  const CString receiver = apply ? receiverEdit_.GetText() : CString();
  const CString sender = apply ? senderEdit_.GetText() : CString();
  const CString keyword = apply ? keywordEdit_.GetText() : CString();
  const CString name = nameEdit_.GetText();
  CDBEmulator::GetInstance().UpdateMessageBox(folder_->id, name, static_cast<int>(colour_), receiver, sender, keyword);
  if (!name.isEmpty()) folder_->name = name;
  folder_->colour = colour_;
  folder_->keyReceiver = receiver;
  folder_->keySender = sender;
  folder_->keyKeyword = keyword;
  if (owner_ != nullptr && owner_->GetSafeHwnd() != 0) owner_->SendMessage(UM_MSGBOX_TREE_REPAINT, 0, 0);
  ShowWindow(SW_HIDE);
}

void CMessageGroupEditor::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
  SetFocus();
}

// ---- painting ----

void CMessageGroupEditor::PaintLabel(CDC& dc, CUFont* font, const CString& text, int x, int y, COLORREF colour) {
  if (font == nullptr) return;
  CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
  dc.SetTextColor(colour);
  const CSize size = dc.GetTextExtent(text);
  CRect box(x, y, x + size.cx + 1, y + size.cy);
  dc.DrawText(text, &box, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  dc.SelectObject(previous);
}

void CMessageGroupEditor::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(&paint, &client);
  const int w = client.Width();
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(0, kTitleHeight, w, 1, kTitleLine);
  dc.FillSolidRect(0, 0, w, kTitleHeight, kTitleBar);
  CBrush black;
  black.CreateSolidBrush(RGB(0, 0, 0));
  dc.FrameRect(&client, &black);
  if (boldFont_ != nullptr) {
    CFont* previous = dc.SelectObject(static_cast<CFont*>(boldFont_));
    const CString title = QStringLiteral(u"쪽지함 설정");
    const CSize size = dc.GetTextExtent(title);
    dc.SelectObject(previous);
    PaintLabel(dc, boldFont_, title, (w - size.cx) / 2, (33 - size.cy) / 2, RGB(255, 255, 255));
    const int labelTop = 48 + (21 - size.cy) / 2;
    PaintLabel(dc, boldFont_, QStringLiteral(u"쪽지함 이름"), 10, labelTop, RGB(0, 0, 0));
    PaintLabel(dc, boldFont_, QStringLiteral(u"글자색"), w / 2 + 5, labelTop, RGB(0, 0, 0));
  }
  const CRect swatch(w / 2 + 5, 81, w / 2 + 5 + 66, 81 + 29);
  dc.FillSolidRect(&swatch, colour_);
  dc.FrameRect(&swatch, &black);
  if (SortsIntoFolders()) {
    const COLORREF colour = RulesApply() ? RGB(0, 0, 0) : kInertLabel;
    PaintLabel(dc, boldFont_, QStringLiteral(u"분류 키워드 설정"), 10, 134, colour);
    PaintLabel(dc, normalFont_, QStringLiteral(u"수신자"), 10, 163, colour);
    PaintLabel(dc, normalFont_, QStringLiteral(u"발신자"), w / 2 + 5, 163, colour);
    PaintLabel(dc, normalFont_, QStringLiteral(u"키워드"), 10, 224, colour);
  }
  dc.CopyToTarget();
}
