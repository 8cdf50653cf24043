/*
 * Asks where a dragged group goes relative to a target group (above, into or below it) and posts
 * the answer to the tree. The frame is created once and then reused: each Ask stores the two keys,
 * resets the choice and shows the window, and closing only hides it. The view holds the keys and
 * the choice. OK posts the answer and then closes, while Cancel just closes.
 */
#include "org/move_group_window.h"

#include <memory>

#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "org/tree_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

CUFont* DefaultFaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The index here is also the radio's offset from kAbove, its place in kRadioTops and the choice
// number sent to the tree, so all of them must keep the same order.
const char16_t* const kChoiceTexts[3] = {u"위로", u"안으로", u"아래로"};
constexpr int kRadioTops[3] = {80, 105, 130};

}  // namespace

BEGIN_MESSAGE_MAP(CMoveGroupView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(CMoveGroupView::kAbove, CMoveGroupView::kBelow, &CMoveGroupView::OnCommandId)
  ON_COMMAND_RANGE(CMoveGroupView::kOk, CMoveGroupView::kCancel, &CMoveGroupView::OnCommandId)
END_MESSAGE_MAP()

BOOL CMoveGroupView::CreateView(CWnd* frame, HWND tree) {
  tree_ = tree;
  SetTitleText(QStringLiteral(u"조직도 이동"));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), CString("pop_btn_top_close.png"));
  CRect client;
  frame->GetClientRect(&client);
  // Leaves a one-pixel border of the frame visible, as the frame's OnSize does.
  client.DeflateRect(1, 1);
  return CUSkinView::CreateView(client, frame, RGB(255, 255, 255), 0, TRUE);
}

int CMoveGroupView::OnCreate(LPCREATESTRUCT cs) {
  boldFont_ = DefaultFaceFont(16, FW_BOLD);
  normalFont_ = DefaultFaceFont(16, FW_NORMAL);
  SetTitleFont(boldFont_);
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  const COLORREF white = RGB(255, 255, 255);
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  for (int choice = 0; choice < 3; ++choice) {
    const UINT id = kAbove + static_cast<UINT>(choice);
    CUSkinCheckBox& radio = radios_[choice];
    // The controls start with empty rectangles; OnSize gives them their places.
    radio.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, id);
    radio.SetSkin(GetSkinImagePath("form_radiobtn15.png"), QString::fromUtf16(kChoiceTexts[choice]),
                  static_cast<int>(id), white, 16, RGB(0, 0, 0));
  }
  ok_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
             CRect(0, 0, 0, 0), this, kOk);
  ok_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), white, style.buttonTextColour, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), white, style.buttonTextColour, 16, TRUE);
  Choose(kChoiceInto);
  return 0;
}

void CMoveGroupView::SetMoveItems(const CString& draggedKey, const CString& targetKey) {
  draggedKey_ = draggedKey;
  targetKey_ = targetKey;
  // Every question starts at "into", whatever was chosen the time before.
  Choose(kChoiceInto);
}

void CMoveGroupView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // WM_SIZE can arrive before OnCreate has made the buttons, and then there is nothing to place.
  if (ok_.GetSafeHwnd() == 0) return;
  const int okWidth = ok_.GetImageWidth(), okHeight = ok_.GetImageHeight();
  // The buttons stand on either side of the middle, five pixels apart: at a width of 300, OK ends
  // at 148 and Cancel starts at 153.
  ok_.MoveWindow(cx / 2 - 2 - okWidth, cy - 10 - okHeight, okWidth, okHeight);
  const int cancelWidth = cancel_.GetImageWidth(), cancelHeight = cancel_.GetImageHeight();
  cancel_.MoveWindow(cx / 2 + 3, cy - 10 - cancelHeight, cancelWidth, cancelHeight);
  for (int choice = 0; choice < 3; ++choice) radios_[choice].MoveWindow(10, kRadioTops[choice], cx - 20, 25);
}

void CMoveGroupView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  DrawTitleBar(dc, graphics);
  if (normalFont_ == nullptr || normalFont_->GetGdiPlusFont() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // The prompt moves with the title height, but the radios have fixed tops. With a title of 40 it
  // fills 60 to 80 and ends just where the first radio begins.
  const auto top = static_cast<Gdiplus::REAL>(GetTitleHeight() + 20);
  const Gdiplus::RectF band(10, top, static_cast<Gdiplus::REAL>(client.right - 10), 20);
  Gdiplus::StringFormat format;
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush black{Gdiplus::Color(0, 0, 0)};
  graphics->DrawString(QStringLiteral(u"이동할 위치를 선택하세요."), -1, normalFont_->GetGdiPlusFont(), band, &format,
                       &black);
}

void CMoveGroupView::Choose(int choice) {
  choice_ = choice;
  // The radios are separate check boxes that do not exclude one another, so all three are set on
  // every choice.
  for (int c = 0; c < 3; ++c) radios_[c].SetCheck(c == choice ? BST_CHECKED : BST_UNCHECKED);
}

void CMoveGroupView::AnswerTree() {
  // The tree may have been destroyed while the question was open. The keys travel as
  // "dragged#target", for example "12#7", with the choice as the second message parameter.
  if (!::IsWindow(tree_)) return;
  qv::PostOwned(tree_, UM_MOVE_TO_GROUP, std::make_unique<CString>(draggedKey_ + QLatin1Char('#') + targetKey_),
                static_cast<LPARAM>(choice_));
}

void CMoveGroupView::OnCommandId(UINT id) {
  if (id >= kAbove && id <= kBelow) {
    Choose(static_cast<int>(id - kAbove));
    return;
  }
  if (id == kOk) AnswerTree();
  // OK and Cancel both end here. The close is posted, so this handler finishes before the frame
  // hides itself.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

BEGIN_MESSAGE_MAP(CMoveGroupWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CMoveGroupWindow::~CMoveGroupWindow() {
  // The window has to go while view_ still exists, because members are destroyed after this body
  // has run.
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CMoveGroupWindow::Create(const RECT& rect, HWND tree) {
  // Stored first because OnCreate runs during CreateFrame and passes the tree on to the view.
  tree_ = tree;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

int CMoveGroupWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(this, tree_)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CMoveGroupWindow::Ask(const RECT& rect, const CString& draggedKey, const CString& targetKey) {
  // The keys are set and the window is placed before it is shown, so it appears with the new
  // question. Create must have succeeded before.
  view_.SetMoveItems(draggedKey, targetKey);
  MoveWindow(&rect);
  KeepInWorkArea();
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
}

void CMoveGroupWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // The size test keeps the view from getting an empty or negative size inside the one-pixel
  // border.
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

// The base handler is not called, so the window and its controls remain for the next Ask.
void CMoveGroupWindow::OnClose() { ShowWindow(SW_HIDE); }
