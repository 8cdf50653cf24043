/*
 * Builds, lays out, paints and saves a profile form. OnCreate reads the settings first, because
 * they decide which controls come into being. A control that isn't wanted simply has no window,
 * and OnSize, Ticked and OnOK test GetSafeHwnd to step round it. The edits report changes through
 * UM_EDIT_CHANGED, which refreshes the counters. Nothing typed leaves the controls until OnOK
 * reads and checks it and passes it on to the server, the ServerDatabaseStore keys and the session
 * values; closing the frame is the last step.
 */
#include "users/profile/profile_edit_view.h"

#include <QPainter>

#include "common/alert_box.h"
#include "common/command_field.h"
#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/command_text.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/skin_edit_messages.h"
#include "ui/skin/style_mgr.h"

namespace {

const QColor kLineColour(219, 219, 219);
const QColor kBandColour(242, 242, 242);
// Opaque: the first byte is the alpha, the rest is red 0, green 117, blue 203.
constexpr Gdiplus::ARGB kCounterColour = 0xFF0075CB;

}  // namespace

// Messages without an entry here, such as the commands of the cancel and close buttons, go on to
// the map of CProfileEditViewBase.
BEGIN_MESSAGE_MAP(CProfileEditView, CProfileEditViewBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kOk, &CProfileEditView::OnOkCommand)
  ON_COMMAND(kPersonalSettings, &CProfileEditView::OnPersonalSettings)
  ON_MESSAGE(UM_EDIT_CHANGED, &CProfileEditView::OnEditChanged)
END_MESSAGE_MAP()

CProfileEditView::CProfileEditView() : CProfileEditViewBase(1) {}

// The order matters. Settings must be read before the methods that depend on them: editMode_
// before CreateButtons, statusSetting_ before CreateStatusList, useRank_ before CreateGradeBox.
// FillInitialAbsence needs the absence edit to exist, and the nickname must be in its edit before
// CreateGradeBox looks at how it begins. Returning -1 makes Windows give up creating the window.
int CProfileEditView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  OnCreateBase();
  // Only an exact capital "Y" counts as on; a missing key falls back to "N".
  editMode_ = ReadIniCached("PROFILE_EDIT", "EDITMODE", "Client.ini", "N") == QLatin1String("Y");
  chatSection_ = CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CHAT);
  useRank_ = ReadSetting("TREE", "USE_USER_INFO_RANK", "Client.ini", "N") == QLatin1String("Y");
  statusSetting_ = ReadSetting("CLIENT", "STATUS", "Client.ini", CString());
  labelFont_ = ViewFont(16, false);
  CreatePhotoArea();
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 12, TRUE);
  SetToolTipText(&closeButton_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  CreateButtons();
  CreateStatusList();
  CreateNicknameBox();
  if (chatSection_) CreateAbsenceSection();
  FillInitialAbsence();
  nicknameEdit_.SetText(GetMyNickname());
  CreatePublicBox("form_checkbox.png");
  CreateGradeBox();
  return 0;
}

void CProfileEditView::CreateButtons() {
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  okButton_.Create(Text("ST_OK", u"확인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(51, 51, 51), 16, TRUE);
  // Outside edit mode the third button never gets a window, which OnSize tests before it places
  // that button.
  if (!editMode_) return;
  personalButton_.Create(QStringLiteral(u"개인설정"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this,
                         kPersonalSettings);
  personalButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
}

void CProfileEditView::CreateStatusList() {
  statusList_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26), this, kStatusList);
  statusList_.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                      GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
  const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString());
  const FirstStatusList list = BuildFirstStatusList(statusSetting_, custom, GetMyStatus());
  // A row's index is what OnOK later hands to FirstStatusCodeForOk, so an item that isn't present
  // still takes up an empty row. Were the second of three left out, the third would be reported as
  // index 1 instead of 2.
  for (const FirstStatusItem& item : list.items) {
    if (item.present) statusList_.AddImageItem(GetSkinImagePath(item.icon), item.text);
    else statusList_.AddItem(CString(), CString());
  }
  // A negative index leaves the list without a preselected row.
  if (list.selected >= 0) statusList_.SetCurSel(list.selected);
}

// Shared by both edits. The rectangle is a placeholder until OnSize places the edit. The limit is
// cast to an unsigned number, so it must not be negative.
void CProfileEditView::MakeEdit(CUSkinEdit& edit, UINT id, const CString& hint, int limit) {
  edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26), this, id);
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE, hint,
                  RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit.SetLimitText(static_cast<UINT>(limit));
}

void CProfileEditView::CreateNicknameBox() {
  const CString hint = ReadSetting("CLIENT", "NICKNAME_MESSAGE_HINT", "Client.ini",
                                   Text("ST_NICKNAME_MESSAGE_HINT", u"다른 사용자에게 보여줄 프로필 메시지"));
  MakeEdit(nicknameEdit_, kNickname, hint, kNicknameLimit);
  nicknameEdit_.SetNotifyOnClick(TRUE);
  nicknameCounter_.CreateLabel(CRect(0, 0, 52, 16), this, 0xFFFFFFFF, kCounterColour, 15, 2, FALSE, CString());
  // Stands until OnEditChanged writes the first real count. The same constant bounds the edit, so
  // the shown limit and the enforced one agree.
  nicknameCounter_.SetText(QStringLiteral("0/%1").arg(kNicknameLimit));
}

// The window text stays empty because the caption is handed to the skin instead. Returns the box
// it was given.
CUSkinCheckBox& CProfileEditView::MakeBox(CUSkinCheckBox& box, UINT id, const CString& caption) {
  box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 100, 18), this, id);
  box.SetSkin(GetSkinImagePath("form_checkbox.png"), caption, 0, RGB(255, 255, 255), 15, RGB(0, 0, 0));
  return box;
}

void CProfileEditView::CreateAbsenceSection() {
  MakeBox(awayBox_, kAwayBox, Text("ST_SHOW_MESSAGE_ABSENT", u"자리비움 상태일 때 부재중 메시지 보이기"));
  MakeBox(busyBox_, kBusyBox, Text("ST_SHOW_MESSAGE_OTHER", u"다른 용무중일 때 부재중 메시지 보이기"));
  // Kept as text for the label and as a number for the edit's limit and for OnEditChanged: "60"
  // gives the label "0/60" and absenceLimit_ 60.
  const CString limit = ReadIniCached("CLIENT", "ABSENT_MESSAGE_LIMIT", "Client.ini", "60");
  absenceLimit_ = limit.toInt();
  MakeEdit(absenceEdit_, kAbsence, Text("ST_ABSENT_MESSAGE_HINT", u"다른 사용자에게 보여줄 부재중 메시지"),
           absenceLimit_);
  absenceCounter_.CreateLabel(CRect(0, 0, 52, 16), this, 0xFFFFFFFF, kCounterColour, 15, 2, FALSE, CString());
  absenceCounter_.SetText("0/" + limit);
}

// The busy text wins when both keys hold one; both boxes are ticked then.
void CProfileEditView::FillInitialAbsence() {
  // Without the absence section there is neither an edit nor a box to fill. Below, a stored text
  // doubles as the on state of its box: OnOK stores an empty string for an unticked box, which is
  // read back here as off.
  if (absenceEdit_.GetSafeHwnd() == 0) return;
  CDBEmulator& store = ServerDatabaseStore();
  const CString away = store.GetConfigValue("ShowMessageWhenAbsent");
  if (!away.isEmpty()) {
    absenceEdit_.SetText(away);
    awayBox_.SetCheck(BST_CHECKED);
  }
  const CString busy = store.GetConfigValue("ShowMessageWhenOther");
  if (!busy.isEmpty()) {
    absenceEdit_.SetText(busy);
    busyBox_.SetCheck(BST_CHECKED);
  }
}

void CProfileEditView::CreateGradeBox() {
  if (!useRank_) return;
  gradeBox_.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 100, 18), this, kGradeBox);
  gradeBox_.SetSkin(GetSkinImagePath("form_checkbox.png"), QStringLiteral(u"6급 표시"), 0, RGB(255, 255, 255), 15,
                    RGB(0, 0, 0));
  // The box has no stored flag of its own; its first state is read off the nickname already in the
  // edit.
  gradeBox_.SetCheck(StartsWithGradeMark(nicknameEdit_.GetText()) ? BST_CHECKED : BST_UNCHECKED);
}

// Without the absence section its rows are gone and the boxes below move up by them;
// the public and grade boxes share their row side by side when both are shown.
void CProfileEditView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message that comes before the buttons exist has nothing to lay out.
  if (okButton_.GetSafeHwnd() == 0) return;
  closeButton_.MoveWindow(cx - 27, 8, 17, 17);
  // In edit mode the pair stands at the right, leaving the left to the personal settings button:
  // with cx = 360, OK covers 217 to 277 and cancel 282 to 342. Otherwise they stand either side of
  // the middle, 115 to 175 and 185 to 245.
  okButton_.MoveWindow(editMode_ ? cx - 143 : cx / 2 - 65, cy - 40, 60, 30);
  cancelButton_.MoveWindow(editMode_ ? cx - 78 : cx / 2 + 5, cy - 40, 60, 30);
  if (personalButton_.GetSafeHwnd() != 0) personalButton_.MoveWindow(18, cy - 40, 60, 30);
  statusList_.MoveWindow(18, RowY(207), cx - 36, 26);
  nicknameEdit_.MoveWindow(18, RowY(287), cx - 36, 26);
  nicknameCounter_.MoveWindow(cx - 65, RowY(317), 52, 16);
  if (awayBox_.GetSafeHwnd() != 0) {
    awayBox_.MoveWindow(18, RowY(385), cx - 36, 18);
    busyBox_.MoveWindow(18, RowY(405), cx - 36, 18);
    absenceEdit_.MoveWindow(18, RowY(435), cx - 36, 26);
    absenceCounter_.MoveWindow(cx - 65, RowY(463), 52, 16);
  }
  // Either row is shared with a counter at the right edge, and the 136 taken off the width keeps
  // the boxes clear of it: with cx = 360 they end at 242 and the counter starts at 295. When both
  // are shown, each is 112 wide and the grade box starts at 130.
  const int boxRow = RowY(chatSection_ ? 467 : 317);
  const bool both = publicBox_.GetSafeHwnd() != 0 && gradeBox_.GetSafeHwnd() != 0;
  const int width = both ? (cx - 136) / 2 : cx - 136;
  if (publicBox_.GetSafeHwnd() != 0) publicBox_.MoveWindow(18, boxRow, width, 18);
  if (gradeBox_.GetSafeHwnd() != 0) gradeBox_.MoveWindow(both ? 18 + width : 18, boxRow, width, 18);
}

// The fill goes first because the upper line lies on its top row; the lower one, at y + 30, falls
// just below it. The pen and font set here stay on the painter, and DrawContent's save and restore
// undo them.
void CProfileEditView::PaintSectionBand(QPainter& painter, int y, int cx, const CString& label) const {
  painter.fillRect(QRect(0, y, cx, 30), kBandColour);
  painter.setPen(kLineColour);
  painter.drawLine(0, y, cx, y);
  painter.drawLine(0, y + 30, cx, y + 30);
  painter.setPen(QColor(51, 51, 51));
  if (labelFont_ != nullptr) painter.setFont(labelFont_->ToQFont());
  painter.drawText(QRect(14, y, cx - 28, 30), Qt::AlignLeft | Qt::AlignVCenter, label);
}

void CProfileEditView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width();
  painter->save();
  painter->fillRect(QRect(0, 0, cx, 34), Qt::white);
  if (labelFont_ != nullptr) painter->setFont(labelFont_->ToQFont());
  painter->setPen(Qt::black);
  painter->drawText(QRect(0, 0, cx, 34), Qt::AlignCenter, Text("ST_PROFILE_EDIT_TITLE", u"프로필 관리"));
  painter->setPen(kLineColour);
  painter->drawLine(0, 34, cx, 34);
  // The photo area fills y 35 to 164. When it is hidden, RowY takes its height of 130 off the rows
  // that follow, so the first band moves from 166 to 36, right under the title's line at 34.
  if (!PhotoHidden()) {
    auto* style = CStyleMgr::GetInstance().GetDrawStyleAs<drawStyleProfileEdit>("PROFILEEDIT");
    const COLORREF back = style != nullptr ? style->backColour : RGB(235, 241, 247);
    painter->fillRect(QRect(0, 35, cx, 130), QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    photo_.Paint(*painter, cx);
  }
  PaintSectionBand(*painter, RowY(166), cx, Text("ST_PROFILE_EDIT_STATUS", u"현재상태 표시 설정"));
  PaintSectionBand(*painter, RowY(246), cx, Text("ST_PROFILE_EDIT_NICKNAME", u"프로필메시지"));
  if (chatSection_)
    PaintSectionBand(*painter, RowY(346), cx, Text("ST_PROFILE_EDIT_ABSENT", u"대화 요청 시 부재중 메시지 사용"));
  painter->restore();
}

LRESULT CProfileEditView::OnEditChanged(WPARAM edit, LPARAM) {
  // The first parameter carries the address of the CUSkinEdit object, not a window handle, so the
  // sender is told by comparing pointers. Five Hangul syllables in the nickname edit give "5/30".
  const bool absence = edit == reinterpret_cast<WPARAM>(&absenceEdit_);
  CUSkinEdit& box = absence ? absenceEdit_ : nicknameEdit_;
  const int limit = absence ? absenceLimit_ : kNicknameLimit;
  const CString counter = QStringLiteral("%1/%2").arg(box.GetText().size()).arg(limit);
  if (edit == reinterpret_cast<WPARAM>(&nicknameEdit_)) nicknameCounter_.SetText(counter);
  else absenceCounter_.SetText(counter);
  return 0;
}

void CProfileEditView::OnPersonalSettings() { ShowUserDetailWindow(GetMyUserId()); }

// The absence texts are checked before anything goes, so a refusal leaves the server
// and the client's own state as they were.
void CProfileEditView::OnOK() {
  // A row index has a meaning only together with statusSetting_, the same string the list was
  // built from. Without a list the code is 0.
  const int code = statusList_.GetSafeHwnd() == 0 ? 0 : FirstStatusCodeForOk(statusSetting_, statusList_.GetCurSel());
  const CString absence = absenceEdit_.GetSafeHwnd() != 0 ? absenceEdit_.GetText() : CString();
  // Ticked is false for a box that was never created, so without the absence section this can't
  // refuse.
  if ((Ticked(awayBox_) || Ticked(busyBox_)) && absence.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"부재중 메시지를 입력해주세요."), m_hWnd);
    return;
  }
  // Has to come before SetMyStatus below, while GetMyStatus still gives the old status to hand
  // over beside the new one.
  ConfirmRestartAfterOffline(QString::number(GetMyStatus()), QString::number(code));
  SendServerCommand(QStringLiteral("ICN\t%1\t%2").arg(GetMyUserId()).arg(code));
  // A tab separates the fields of a command, so one inside the nickname would split it in two.
  CString nickname = WithoutTabsAndFormFeeds(nicknameEdit_.GetText());
  // Marks are taken off before one is put on, so saving a marked nickname again doesn't pile them
  // up. SetMyNickname below gets the text without the mark; only the command carries it.
  if (useRank_) nickname = WithoutGradeMarks(nickname);
  const bool marked = useRank_ && Ticked(gradeBox_);
  SendServerCommand("Nick\t" + (marked ? WithGradeMark(nickname) : nickname));
  CDBEmulator& store = ServerDatabaseStore();
  // One edit serves both keys, so they hold the same text when both boxes are ticked.
  store.SetConfigValue("ShowMessageWhenAbsent", Ticked(awayBox_) ? absence : CString());
  store.SetConfigValue("ShowMessageWhenOther", Ticked(busyBox_) ? absence : CString());
  SetMyNickname(nickname);
  SetMyStatus(code);
  ApplyPublicFlag();
  // Closing comes last because the steps above still read the controls.
  CloseFrame();
}
