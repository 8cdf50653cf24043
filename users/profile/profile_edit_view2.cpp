/*
 * Runs a profile form that draws most of its frames and texts itself instead of leaving them to
 * child controls. OnCreate loads the status texts and codes; the selection is then one index, with
 * its text kept beside it for painting. A press on the status box or its button opens a list, and
 * a choice goes through ChooseStatus, which only changes that state and repaints. OnOK turns the
 * index into a code, stores and sends the entries and closes the frame. Status texts may hold
 * picture markers, which SplitStatusText takes apart for the painting and for the plain list rows.
 */
#include "users/profile/profile_edit_view2.h"

#include <QPainter>
#include <QPainterPath>

#include "common/command_field.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "net/command_text.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/profile/profile_status.h"

namespace {

const QColor kOutline(221, 221, 221);
const QColor kBlue(0, 117, 203);
// Used as a diameter: PaintOutline halves it, so the corners have a radius of 7.5.
constexpr int kOutlineRadius = 15;

// Leaves its grey pen on the painter, so a caller that wants black text must set the pen again
// afterwards. Without a brush the inside isn't filled, and what was painted there before stays
// visible.
void PaintOutline(QPainter& painter, const QRect& area) {
  painter.setPen(kOutline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(area, kOutlineRadius / 2.0, kOutlineRadius / 2.0);
}

}  // namespace

// Walks from marker to marker, keeping the order of the text. For "A!IMG:b.png!C" the marker is at
// 1 and its closing "!" at 11, so the pieces are the text "A", the picture "b.png" (5 characters
// from 6) and, going on from 12, the text "C". An empty text gives no pieces.
std::vector<StatusTextPiece> SplitStatusText(const CString& text) {
  std::vector<StatusTextPiece> pieces;
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype marker = text.indexOf(QStringLiteral("!IMG:"), from);
    const qsizetype end = marker < 0 ? -1 : text.indexOf(QLatin1Char('!'), marker + 5);
    // With no marker left, or one that is never closed, the whole rest is plain text, an unclosed
    // "!IMG:" included.
    if (marker < 0 || end < 0) {
      pieces.push_back({false, text.mid(from)});
      break;
    }
    if (marker > from) pieces.push_back({false, text.mid(from, marker - from)});
    pieces.push_back({true, text.mid(marker + 5, end - marker - 5)});
    from = end + 1;
  }
  return pieces;
}

// Trimming removes the blanks that stood between a picture and its text: "!IMG:b.png! Away"
// becomes "Away". A text made of pictures alone becomes empty.
CString StatusTextWithoutPictures(const CString& text) {
  CString plain;
  for (const StatusTextPiece& piece : SplitStatusText(text))
    if (!piece.picture) plain += piece.text;
  return plain.trimmed();
}

BEGIN_MESSAGE_MAP(CProfileEditView2, CProfileEditViewBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kOk, &CProfileEditView2::OnOkCommand)
  ON_COMMAND(kStatusButton, &CProfileEditView2::OnStatusButton)
  ON_MESSAGE(UM_EDIT_CHANGED, &CProfileEditView2::OnEditChanged)
END_MESSAGE_MAP()

CProfileEditView2::CProfileEditView2() : CProfileEditViewBase(2) {}

int CProfileEditView2::OnCreate(LPCREATESTRUCT cs) {
  // The title settings are made ahead of CUSkinView::OnCreate, so they are already in place while
  // it runs.
  SetTitleText(Text("ST_PROFILE_EDIT_TITLE", u"프로필 관리"));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
  SetTitleTextColour(RGB(0, 0, 0));
  SetTitleBackColour(RGB(255, 255, 255));
  SetTitleFont(ViewFont(16, true));
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  OnCreateBase();
  textFont_ = ViewFont(16, false);
  smallFont_ = ViewFont(14, false);
  CreatePhotoArea();
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  okButton_.Create(Text("ST_OK", u"확인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
  statusButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), this, kStatusButton);
  statusButton_.SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), RGB(255, 255, 255), RGB(0, 0, 0), 12, TRUE);
  // selectedIndex_ counts in both statusTexts_ and statusCodes_, so the two must keep the same
  // order. value() gives an empty text for an index outside the list instead of failing.
  statusTexts_ = qv::SiteProfile().Get(&SiteProfileValues::presenceStatusLabels);
  statusCodes_ = SecondStatusCodes(ReadSetting("CLIENT", "STATUS", "Client.ini", CString()));
  selectedIndex_ = SecondSelectedIndex(statusCodes_, GetMyStatus());
  currentText_ = statusTexts_.value(selectedIndex_);
  MakeEdit(nicknameEdit_, kNickname, QStringLiteral(u"프로필메시지(한글5자)"), kNicknameLimit);
  nicknameCounter_ = QStringLiteral("/%1").arg(kNicknameLimit);
  MakeBox(awayBox_, kAwayBox, QStringLiteral(u"자리비움"));
  MakeBox(busyBox_, kBusyBox, QStringLiteral(u"다른용무중"));
  MakeEdit(absenceEdit_, kAbsence, Text("ST_ABSENT_MESSAGE_HINT", u"다른 사용자에게 보여줄 부재중 메시지"),
           kAbsenceLimit);
  absenceCounter_ = QStringLiteral("/%1").arg(kAbsenceLimit);
  CDBEmulator& store = ServerDatabaseStore();
  // The on state of each box has its own "Y"/"N" key here, apart from the text, so the message
  // survives while both boxes are off. A missing or different value leaves the box unticked.
  awayBox_.SetCheck(store.GetConfigValue("CheckShowMessageWhenAbsent") == QLatin1String("Y") ? BST_CHECKED : BST_UNCHECKED);
  busyBox_.SetCheck(store.GetConfigValue("CheckShowMessageWhenOther") == QLatin1String("Y") ? BST_CHECKED : BST_UNCHECKED);
  const CString absence = store.GetConfigValue("ShowMessageWhenAbsent");
  if (!absence.isEmpty()) absenceEdit_.SetText(absence);
  nicknameEdit_.SetText(GetMyNickname());
  CreatePublicBox("form_checkbox.png");
  return 0;
}

// The edits get no pictures of their own; DrawContent paints the outline round them. An edit is 22
// high inside an outline of 30, 4 below its top, so moving one in OnSize means moving the outline
// too.
void CProfileEditView2::MakeEdit(CUSkinEdit& edit, UINT id, const CString& hint, int limit) {
  edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 22), this, id);
  edit.CreateEdit(CString(), CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE, hint,
                  RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit.SetLimitText(static_cast<UINT>(limit));
}

void CProfileEditView2::MakeBox(CUSkinCheckBox& box, UINT id, const CString& caption) {
  box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 80, 15), this, id);
  box.SetSkin(GetSkinImagePath("form_checkbox15.png"), caption, 0, RGB(255, 255, 255), 15, RGB(0, 0, 0));
}

// The public box sits under the absence row, above the buttons of the 410-high view.
void CProfileEditView2::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (okButton_.GetSafeHwnd() == 0) return;
  // The buttons take the size of their picture but never less than 60 x 30. Cancel uses OK's size,
  // which keeps the pair even: with cx = 300 and 60 wide, OK covers 88 to 148 and cancel 153 to
  // 213.
  const int bw = std::max(okButton_.GetImageWidth(), 60), bh = std::max(okButton_.GetImageHeight(), 30);
  okButton_.MoveWindow(cx / 2 - bw - 2, cy - bh - 20, bw, bh);
  cancelButton_.MoveWindow(cx / 2 + 3, cy - bh - 20, bw, bh);
  const int sw = std::max(statusButton_.GetImageWidth(), 10), sh = std::max(statusButton_.GetImageHeight(), 10);
  const CRect box = StatusBoxRect();
  // The box is fixed at 80 to 185, whatever the view's width. DrawContent ends the status text at
  // 155, so a button up to 24 wide stays clear of it.
  statusButton_.MoveWindow(box.right - sw - 6, box.top + 5, sw, sh);
  nicknameEdit_.MoveWindow(192, 204, cx - 222, 22);
  awayBox_.MoveWindow(20, 272, 80, 15);
  busyBox_.MoveWindow(115, 272, 100, 15);
  // Ends at cx - 70, which leaves room for the count that DrawContent paints up to cx - 30 inside
  // the same outline.
  absenceEdit_.MoveWindow(25, 301, cx - 95, 22);
  if (publicBox_.GetSafeHwnd() != 0) publicBox_.MoveWindow(18, 337, cx - 136, 18);
}

// Lays the pieces out from left to right, x being where the next one starts, and stops once the
// area is used up. The metrics are taken after the font is set, so the measured widths match the
// drawn text.
void CProfileEditView2::PaintStatusText(QPainter& painter, const QRect& area) const {
  int x = area.left();
  if (textFont_ != nullptr) painter.setFont(textFont_->ToQFont());
  painter.setPen(Qt::black);
  const QFontMetrics metrics(painter.font());
  for (const StatusTextPiece& piece : SplitStatusText(currentText_)) {
    if (x >= area.right()) break;
    if (piece.picture) {
      const QImage icon(GetSkinImagePath(piece.text));
      // A picture that can't be loaded is passed over and takes no room.
      if (icon.isNull()) continue;
      // Centred in height: a picture 14 high in an area of 30 starts 8 down. The next piece
      // follows 4 after its right edge.
      painter.drawImage(QPoint(x, area.top() + (area.height() - icon.height()) / 2), icon);
      x += icon.width() + 4;
      continue;
    }
    const QRect rest(x, area.top(), area.right() - x, area.height());
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
    x += metrics.horizontalAdvance(piece.text);
  }
}

void CProfileEditView2::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  photo_.Paint(*painter, cx);
  if (textFont_ != nullptr) painter->setFont(textFont_->ToQFont());
  painter->setPen(Qt::black);
  painter->drawText(QRect(0, 153, cx, 20), Qt::AlignCenter, GetMyName());
  CString line = QStringLiteral("[POSITION/PART]");
  line.replace("POSITION", GetMyPosition());
  line.replace("PART", GetMyDeptName());
  if (smallFont_ != nullptr) painter->setFont(smallFont_->ToQFont());
  painter->setPen(QColor(102, 102, 102));
  painter->drawText(QRect(0, 169, cx, 20), Qt::AlignCenter, line);
  if (textFont_ != nullptr) painter->setFont(textFont_->ToQFont());
  painter->setPen(Qt::black);
  // The label's place ends where the status box begins: the short label fits it.
  painter->drawText(QRect(20, 210, 60, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"현재상태"));
  const CRect box = StatusBoxRect();
  PaintOutline(*painter, QRect(box.left, box.top, box.Width(), box.Height()));
  PaintStatusText(*painter, QRect(box.left + 10, box.top, box.Width() - 40, box.Height()));
  PaintOutline(*painter, QRect(191, 200, cx - 20 - 191, 30));
  if (textFont_ != nullptr) painter->setFont(textFont_->ToQFont());
  // PaintOutline and PaintStatusText have changed the pen and font on the way, so both are set
  // anew before this text.
  painter->setPen(Qt::black);
  painter->drawText(QRect(20, 250, cx - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    Text("ST_PROFILE_EDIT_ABSENT", u"대화 요청 시 부재중 메시지 사용"));
  PaintOutline(*painter, QRect(20, 297, cx - 40, 30));
  if (smallFont_ != nullptr) painter->setFont(smallFont_->ToQFont());
  const QFontMetrics metrics(painter->font());
  // The count is laid out from the right: the limit ends at cx - 30 and the length is put directly
  // before it. With cx = 300, a limit 20 wide and a length 14 wide, they start at 250 and 236. The
  // limit keeps the grey pen of the outline before it, the length is blue.
  const int limitWidth = metrics.horizontalAdvance(absenceCounter_);
  const int limitLeft = cx - 30 - limitWidth;
  painter->drawText(QRect(limitLeft, 297, limitWidth, 30), Qt::AlignLeft | Qt::AlignVCenter, absenceCounter_);
  const CString length = QString::number(absenceEdit_.GetText().size());
  const int lengthWidth = metrics.horizontalAdvance(length);
  painter->setPen(kBlue);
  painter->drawText(QRect(limitLeft - lengthWidth, 297, lengthWidth, 30), Qt::AlignLeft | Qt::AlignVCenter, length);
  painter->restore();
}

LRESULT CProfileEditView2::OnEditChanged(WPARAM, LPARAM) {
  // The count is painted by DrawContent, not held in a label, so a changed edit needs a repaint to
  // show its new length.
  Invalidate();
  return 0;
}

void CProfileEditView2::OnOtherPress(CPoint point) {
  // Makes the whole box act like its button. PtInRect leaves out the right and bottom edges, so x
  // = 185 is already outside.
  if (StatusBoxRect().PtInRect(point)) OnStatusButton();
}

// The open flag alternates with every press: only a press that finds it clear opens
// the list (the press that closes an open list only clears it).
void CProfileEditView2::OnStatusButton() {
  if (listOpen_) {
    listOpen_ = false;
    return;
  }
  listOpen_ = true;
  statusButton_.FlipImage(TRUE);
  CRect anchor;
  statusButton_.GetWindowRect(&anchor);
  // Widens the button's rectangle, in screen coordinates, to about the status box. In the view's
  // terms a button of 20 x 20 lies at 159 to 179 and 205 to 225; the anchor becomes 80 to 185 and
  // 199 to 229.
  anchor.left -= 79;
  anchor.top -= 6;
  anchor.right += 6;
  anchor.bottom += 4;
  CStringArray rows;
  // Rows keep the order of statusTexts_, so the chosen row is directly an index into it. The
  // current text is stripped in the same way, which gives it the same form as its row.
  for (const CString& text : statusTexts_) rows << StatusTextWithoutPictures(text);
  const int chosen =
      CPopupList::TrackList(rows, 3, this, 25, &anchor, StatusTextWithoutPictures(currentText_), 0, 16);
  // A negative result means no choice, and the selection stays as it was.
  if (chosen >= 0) ChooseStatus(chosen);
  statusButton_.FlipImage(FALSE);
}

// Nothing is sent or stored here; the new status takes effect only in OnOK, so leaving the view
// another way drops it.
void CProfileEditView2::ChooseStatus(int index) {
  selectedIndex_ = index;
  currentText_ = statusTexts_.value(index);
  Invalidate();
}

void CProfileEditView2::OnOK() {
  const CString absence = absenceEdit_.GetText();
  CDBEmulator& store = ServerDatabaseStore();
  // The text is stored whether or not a box is ticked, since the two flags below say when it
  // applies.
  store.SetConfigValue("ShowMessageWhenAbsent", absence);
  store.SetConfigValue("CheckShowMessageWhenAbsent", awayBox_.GetCheck() == BST_CHECKED ? "Y" : "N");
  store.SetConfigValue("CheckShowMessageWhenOther", busyBox_.GetCheck() == BST_CHECKED ? "Y" : "N");
  // The store keeps the text as it was typed, while the command carries what CommandFieldText
  // makes of it, in both of its message fields.
  const CString field = CommandFieldText(absence);
  SendServerCommand("AbsentMsg\t" + GetMyUserId() + "\t" + field + "\t" + field);
  // Reads the present status as well, so it has to come before SetMyStatus.
  const int code = SecondStatusCodeForOk(statusCodes_, selectedIndex_, GetMyStatus());
  SendServerCommand(QStringLiteral("ICN\t%1\t%2").arg(GetMyUserId()).arg(code));
  // Tabs separate the command's fields and must not come in with the nickname. The same cleaned
  // text goes to the server and into the session.
  const CString nickname = WithoutTabsAndFormFeeds(nicknameEdit_.GetText());
  SendServerCommand("Nick\t" + nickname);
  SetMyNickname(nickname);
  SetMyStatus(code);
  ApplyPublicFlag();
  CloseFrame();
}
