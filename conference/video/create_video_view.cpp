/*
 * Builds, paints and runs the create-room form, from the first member row to the start of the
 * video program. Window messages drive it: WindowProc turns button commands, posted replies and
 * mouse events into calls on the other methods. OnComplete makes the room code,
 * StartThumbnailUpload either launches at once or waits for UM_TRANSFER_DONE, and LaunchRoom then
 * reads the controls, so the frame closes only after it. The member list has the signed-in user in
 * row 0, which the removal code relies on. Much of the form's text is painted by the view itself,
 * including the member count, so changes to that state need an Invalidate.
 */
#include "conference/video/create_video_view.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/meetcast_program.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/video_tab_messages.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "conference/video/sub_video_view_messages.h"
#include "conference/video/video_invitation.h"
#include "net/transfer_done_message.h"
#include "platform/open_file_dialog.h"
#include "platform/path_util.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kButtonBack = RGB(243, 243, 243);
constexpr Gdiplus::ARGB kBorder = 0xFFDDDDDD;
constexpr int kTitleBarHeight = 32;
constexpr int kLabelAbove = 24;
const char kThumbnailFilter[] = "Image Files (bmp,jpg,png,gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||";

// The position in this table is the kind index used by SetRoomKind and by the rows of the
// drop-down, so reordering it changes what callers' indexes select. Except for "1", the type code
// is also the largest number of members OnUsersPicked accepts.
const VideoRoomKind kKinds[CCreateVideoView::kKindCount] = {
    {u"개인 방송", "1"}, {u"영상통화", "2"}, {u"4인 영상회의", "4"}, {u"6인 영상회의", "6"}, {u"토킹클럽", "30"}};

// The fonts belong to the CGdiMgr instance; the view keeps plain pointers to them and does not
// delete them.
CUFont* FormFont(int weight) {
  return CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// GDI+ hands back an Image object even when the file can't be read, and such an object reports a
// width of 0. Testing the width turns that case into null, which callers take as "no picture".
std::unique_ptr<Gdiplus::Image> LoadPicture(const CString& path) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(qv::NativePath(path)));
  if (image && image->GetWidth() == 0) image.reset();
  return image;
}

// The label of a user the cache knows: the "#"-separated name record formatted; empty
// when the record is missing or short.
CString KnownUserLabel(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return CString();
  const CStringArray fields = user->info.split(QLatin1Char('#'));
  return fields.size() > 3 ? FormatUserNameList(fields) : CString();
}

// GDI+ draws the right and bottom edges at x + width and y + height, so one is taken off each to
// stay inside the box. The kind box spans 20 to 380: its width of 360 becomes 359 and the right
// edge lands on pixel 379.
void DrawBorder(Gdiplus::Graphics* graphics, const CRect& box) {
  if (graphics == nullptr) return;
  Gdiplus::Pen pen{Gdiplus::Color(kBorder)};
  graphics->DrawRectangle(&pen, box.left, box.top, box.Width() - 1, box.Height() - 1);
}

}  // namespace

const CRect CCreateVideoView::kKindBox(20, 74, 380, 104);
const CRect CCreateVideoView::kThumbnailBox(20, 461, 80, 521);
const char CCreateVideoView::kDefaultThumbnail[] = "btn_input_img.png";
const char CCreateVideoView::kClearReply[] = "CLEARUSER";

// An index outside the table is clamped to its nearest end: -1 gives the first kind, 9 gives the
// last.
const VideoRoomKind& CCreateVideoView::Kind(int index) { return kKinds[std::clamp(index, 0, kKindCount - 1)]; }

CCreateVideoView::CCreateVideoView() {
  // The file dialog is reached through a replaceable function; OnLeftUp calls whatever is
  // installed and treats an empty path as a cancelled choice.
  chooseThumbnailFile = [](CWnd* owner) { return ChooseFileToOpen(owner, QString::fromLatin1(kThumbnailFilter)); };
}

CCreateVideoView::~CCreateVideoView() { upload_.reset(); }

BOOL CCreateVideoView::CreateWithUploadServer(const RECT& rect, CWnd* parent, COLORREF backColour, const CString& host,
                                              int port, int kindIndex) {
  // Stored before the window is created, because CreateControls selects the kind from kindIndex_.
  // The host and port are read only when a thumbnail upload starts.
  uploadHost_ = host;
  uploadPort_ = port;
  kindIndex_ = kindIndex;
  return CUSkinView::CreateView(rect, parent, backColour, 0, TRUE);
}

// ---- kinds and members ----

void CCreateVideoView::SetRoomKind(int index) {
  // Index, label and type code change together here, so the painted text, the member limit and the
  // launched room agree. Nothing is repainted; a caller with a visible form has to invalidate it.
  kindIndex_ = std::clamp(index, 0, kKindCount - 1);
  kindLabel_ = QString::fromUtf16(Kind(kindIndex_).label);
  roomType_ = QString::fromLatin1(Kind(kindIndex_).typeCode);
}

// Has to run on an empty list, since RemoveAllButSelf keeps row 0 whoever is in it. A name record
// with fewer than four "#"-separated fields can't be formatted, so the label falls back to name
// plus position.
void CCreateVideoView::AddSelf() {
  const CStringArray own = GetMyNameRecord().split(QLatin1Char('#'));
  const CString label = own.size() >= 4 ? FormatUserNameList(own) : GetMyName() + GetMyPosition();
  members_.AddEntry(GetMyUserId(), label, FALSE, TRUE, -1, TRUE);
}

// An id the user cache does not know is labelled with the id itself.
void CCreateVideoView::SetMembers(const CStringArray& ids) {
  // The signed-in user goes in before the others to get row 0. Rows already in the list stay, so a
  // refill needs ClearMembers first.
  AddSelf();
  for (const CString& id : ids) {
    if (id.isEmpty()) continue;
    const CString known = KnownUserLabel(id);
    members_.AddEntry(id, known.isEmpty() ? id : known, TRUE, FALSE, -1, TRUE);
  }
  members_.RequestRedraw(FALSE);
}

// Takes the signed-in user's row away too; SetMembers puts it back.
void CCreateVideoView::ClearMembers() { members_.ClearAllItems(FALSE); }

// Takes two comma-separated lists matched by position. The limit is tested before anything is
// added, so a selection that is too large is refused whole and the list stays as it was.
void CCreateVideoView::OnUsersPicked(const CString& idText, const CString& nameText) {
  const CStringArray ids = idText.split(QLatin1Char(','));
  const CStringArray names = nameText.split(QLatin1Char(','));
  CStringArray listed;
  members_.GetUserIds(listed);
  // Counts the rows there would be afterwards: those listed now plus picked ids not yet among
  // them. With type "4", three listed and two new ids make 5, and 4 < 5 brings up the alert. Type
  // "1" has no limit.
  qsizetype count = listed.size();
  for (const CString& id : ids)
    if (!id.isEmpty() && !members_.ContainsId(id)) ++count;
  if (!roomType_.isEmpty() && roomType_ != QLatin1String("1") && roomType_.toInt() < count) {
    CString text = QStringLiteral(u"화상회의 인원(<MAX_COUNT>명)을 초과하였습니다.");
    ShowAlertBox(text.replace(QLatin1String("<MAX_COUNT>"), roomType_), FrameHandle());
    return;
  }
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const CString& id = ids[i];
    // Splitting an empty text yields one empty string, so this also covers an empty selection.
    // Skipping inside the loop, rather than filtering the ids first, keeps i in step with the
    // names.
    if (id.isEmpty()) continue;
    const CString known = KnownUserLabel(id);
    // The cached label wins, then the name sent at the same position, and the bare id when the
    // name list is shorter.
    const CString label = !known.isEmpty() ? known : i < names.size() ? names[i] : id;
    members_.AddEntry(id, EscapeReservedChars(label, 15, true), TRUE, IsSameUserId(id) ? TRUE : FALSE, -1, TRUE);
  }
  members_.RequestRedraw(FALSE);
  Invalidate();
}

void CCreateVideoView::RemoveAllButSelf() {
  // Runs from the bottom up because removing a row shifts those below it. With four rows it
  // removes 3, 2 and 1 and leaves row 0; with one row or none it does nothing.
  for (int row = members_.GetRowCount() - 1; row > 0; --row) members_.removeItem(row);
  members_.RequestRedraw(FALSE);
  Invalidate();
}

// ---- the thumbnail ----

void CCreateVideoView::SetThumbnail(const CString& path) {
  std::unique_ptr<Gdiplus::Image> picture = LoadPicture(path);
  // A file that can't be read as a picture leaves the earlier picture and path in place, so what
  // is shown and what would be uploaded still match.
  if (!picture) return;
  thumbnail_ = std::move(picture);
  thumbnailPath_ = path;
  Invalidate();
}

void CCreateVideoView::RemoveThumbnail() {
  // An empty path means the default picture is already showing. Clearing the path below is what
  // makes OnComplete go ahead without an upload.
  if (thumbnailPath_.isEmpty()) return;
  thumbnail_ = LoadPicture(GetSkinImagePath(kDefaultThumbnail));
  thumbnailPath_.clear();
  Invalidate();
}

// The button picture is a strip of four equal frames side by side, so one frame is a quarter of
// its width. A strip 72 pixels wide gives 18, and the button spans 85 to 103, five pixels right of
// the thumbnail. Without the picture an 18 by 18 area stands in. Painting, hit testing and the
// cursor share this rectangle.
CRect CCreateVideoView::ThumbnailDeleteRect() const {
  const int w = deleteButtonImage_ ? static_cast<int>(deleteButtonImage_->GetWidth()) / 4 : 18;
  const int h = deleteButtonImage_ ? static_cast<int>(deleteButtonImage_->GetHeight()) : 18;
  return CRect(kThumbnailBox.right + 5, kThumbnailBox.top, kThumbnailBox.right + 5 + w, kThumbnailBox.top + h);
}

// ---- completing ----

HWND CCreateVideoView::FrameHandle() {
  CWnd* frame = GetParent();
  return frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd();
}

void CCreateVideoView::OnComplete() {
  // A live upload_ serves as the busy flag: pressing the button or Enter again during the upload
  // would otherwise make a second room code and start over.
  if (upload_) return;  // already on its way
  if (title_.GetText().isEmpty()) {
    ShowAlertBox(QStringLiteral(u"방송 이름을 입력하세요."), FrameHandle(), title_.GetSafeHwnd());
    title_.SetFocus();
    return;
  }
  // The code is made before the upload because the upload job carries it; LaunchRoom later uses
  // the same value for the invitation, the stored room and the program's argument.
  roomCode_ = QStringLiteral("{MCU}_%1_%2").arg(GetMyUserId(), MakeTimeKey(14));
  StartThumbnailUpload(thumbnailPath_);
}

// Without a picture of the user's own the room starts right here. Otherwise this returns with the
// upload under way, and the UM_TRANSFER_DONE case in WindowProc does the same two steps later.
// LaunchRoom comes before CloseFrame because it still reads the title, secret, check boxes and
// member rows.
void CCreateVideoView::StartThumbnailUpload(const CString& path) {
  if (path.isEmpty() || path == GetSkinImagePath(kDefaultThumbnail)) {
    LaunchRoom();
    CloseFrame();
    return;
  }
  upload_ = std::make_unique<CThumbnailUpload>(
      ThumbnailUploadJob{GetSafeHwnd(), path, uploadHost_, uploadPort_, roomCode_});
}

void CCreateVideoView::LaunchRoom() {
  VideoRoomInvitation invitation;
  for (int row = 0; row < members_.GetRowCount(); ++row) {
    // Column 0 tells the kind of row; only "USER" rows hold an id in column 1 and a name in column
    // 2. Both are appended together, so ids and names stay matched by position.
    if (members_.GetItemText(row, 0) != QLatin1String("USER")) continue;
    invitation.ids << members_.GetItemText(row, 1);
    invitation.names << members_.GetItemText(row, 2);
  }
  const CString title = title_.GetText();
  const CString secret = secret_.GetText();
  invitation.roomCode = roomCode_;
  // The secret code travels inside the room name: secret "1234" and title "Demo" give
  // "{P:1234}Demo". The invitation, the stored room and the program's argument all take this
  // combined form.
  invitation.roomName = secret.isEmpty() ? title : QStringLiteral("{P:%1}%2").arg(secret, title);
  invitation.typeCode = roomType_;
  // The check box forbids recording, so its sense is reversed: ticked gives "N", clear gives "Y".
  invitation.record = noRecording_.GetCheck() == BST_CHECKED ? QStringLiteral("N") : QStringLiteral("Y");
  SendVideoRoomInvitation(invitation);
  CDBEmulator::GetInstance().SaveMcuRoom(roomCode_, invitation.roomName, roomType_, MakeTimeKey(14), GetMyName(),
                                         invitation.record == QLatin1String("Y"), 1, 0, true);
  // The creator's own list shows the room at once; the video server tells only about
  // rooms the program has opened there.
  ::PostMessage(GetVideoTabWindow(), UM_VIDEO_RELOAD_ROOMS, 0, 0);
  meetcast::RoomArgument room;
  room.typeCode = roomType_;
  room.roomCode = roomCode_;
  room.roomName = invitation.roomName;
  room.userId = GetMyUserId();
  room.userName = GetMyName();
  room.record = invitation.record;
  meetcast::StartMeetcast(meetcast::CreateRoomArgument(room, public_.GetCheck() == BST_CHECKED));
  // The string's ownership goes with the posted message, since this form may be gone by the time
  // the video tab handles it.
  qv::PostOwned(GetVideoTabWindow(), UM_VIDEO_ROOM_JOIN, std::make_unique<CString>(roomCode_));
}

// ---- the kind list ----

CRect CCreateVideoView::KindListAnchor() {
  CRect button;
  kindButton_.GetWindowRect(&button);
  return CRect(button.left - 334, button.top - 6, button.right + 6, button.bottom + 4);
}

// The click that closed the list on the kind box does not open it again.
void CCreateVideoView::OpenKindList() {
  // The flag is set before the list opens, and UM_POPUP_LIST_DEACTIVATED rewrites it to whether
  // the cursor was over the kind box. If it was, the click that follows ends up here, only clears
  // the flag, and the next click opens the list again.
  if (kindBoxClicked_) {
    kindBoxClicked_ = false;
    return;
  }
  kindBoxClicked_ = true;
  kindButton_.SetDrawState(2);
  CStringArray labels;
  for (const VideoRoomKind& kind : kKinds) labels << QString::fromUtf16(kind.label);
  const CRect anchor = KindListAnchor();
  const int chosen = CPopupList::TrackList(labels, kKindCount, this, kKindRowHeight, &anchor, kindLabel_, 10);
  // A result outside the table, such as a negative one, leaves the kind unchanged.
  if (chosen >= 0 && chosen < kKindCount) {
    SetRoomKind(chosen);
    Invalidate();
  }
  kindButton_.SetDrawState(1);
}

// ---- controls ----

void CCreateVideoView::MakeEdit(CUSkinEdit2& box, UINT id, const CString& hint, bool password, bool multiLine) {
  // Created with an empty rectangle, as the other controls are; Layout gives them their places.
  box.Create(WS_CHILD | WS_VISIBLE | (multiLine ? ES_MULTILINE | ES_AUTOVSCROLL : 0), CRect(0, 0, 0, 0), this, id);
  box.CreateEdit(kWhite, RGB(0, 0, 0), CString(), 16, 0, password ? TRUE : FALSE, 255, multiLine ? 0 : 1,
                 multiLine ? TRUE : FALSE, kWhite, FALSE);
  box.m_borderSides = 15;
  box.m_borderColours[0] = RGB(0xDE, 0xDE, 0xDE);
  box.m_borderColours[1] = RGB(0x00, 0x70, 0xC0);
  box.m_borderColours[2] = RGB(0x88, 0x88, 0x88);
  box.m_borderColours[3] = RGB(0xF5, 0x08, 0x5A);
  box.SetLeftMargin(10);
  box.SetRightMargin(10);
  box.SetHint(hint, RGB(0x88, 0x88, 0x88), RGB(0xDE, 0xDE, 0xDE));
}

// Loads fonts and pictures, then creates the controls. A picture that fails to load stays null,
// and the drawing code and ThumbnailDeleteRect allow for that.
int CCreateVideoView::CreateControls() {
  textFont_ = FormFont(FW_NORMAL);
  boldFont_ = FormFont(FW_BOLD);
  thumbnail_ = LoadPicture(GetSkinImagePath(kDefaultThumbnail));
  deleteButtonImage_ = LoadPicture(GetSkinImagePath("btn_circle_del_all.png"));
  const struct {
    CUSkinCheckBox& box;
    UINT id;
    const char* windowText;
    const char16_t* caption;
  } checks[] = {{public_, kPublic, "Public", u"공개"}, {noRecording_, kNoRecording, "P2P", u"녹화방지"}};
  for (const auto& check : checks) {
    check.box.Create(QString::fromLatin1(check.windowText), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0),
                     this, check.id);
    check.box.SetSkin(GetSkinImagePath("form_checkbox15.png"), QString::fromUtf16(check.caption),
                      static_cast<int>(check.id), kWhite, 16, RGB(0, 0, 0));
  }
  MakeEdit(title_, kTitleBox, QStringLiteral(u"방송 이름을 입력해주세요"), false, false);
  SetImeNativeMode(this);
  MakeEdit(secret_, kSecretBox, QStringLiteral(u"방송을 비공개로 설정하려면 비밀코드를 입력하세요"), true, false);
  secret_.SetLimitText(kSecretLimit);
  secret_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  secret_.SetViewButtonImage(GetSkinImagePath("login_btn_view_inactive.png"), 14);
  MakeEdit(description_, kDescriptionBox, QStringLiteral(u"방송 설명글을 입력해주세요"), false, true);
  kindButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kKindButton);
  kindButton_.SetSkin(GetSkinImagePath("msg_btn_dropdown2.png"), kWhite, RGB(0, 0, 0), 12, TRUE);
  complete_.Create(Text("ST_COMPLETE", u"완료"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kComplete);
  complete_.SetSkin(GetSkinImagePath("form_btn_blue3.png"), kButtonBack, kWhite, 16, TRUE, CString(), TRUE);
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("form_btn_gray3.png"), kButtonBack, kWhite, 16, TRUE, CString(), TRUE);
  add_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kAddButton);
  add_.SetSkin(GetSkinImagePath("btn_circle_add.png"), kWhite, RGB(0, 0, 0), 12, TRUE);
  SetToolTipText(&add_, QStringLiteral(u"참여 인원 추가"));
  removeAll_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kRemoveAllButton);
  removeAll_.SetSkin(GetSkinImagePath("btn_circle_del_all.png"), kWhite, RGB(0, 0, 0), 12, TRUE);
  SetToolTipText(&removeAll_, QStringLiteral(u"참여 인원 전체 제거"));
  members_.Create(QStringLiteral(u"목록"), CRect(0, 0, 0, 0), this, kMemberList, kWhite,
                       "scrollbar_white.png", TRUE, FALSE, FALSE, TRUE, 16);
  members_.SetAcceptedDrops(0, 0, 0);
  members_.OnInitialUpdate();
  // Sets the label and type code from the index given at creation; until then both are empty.
  SetRoomKind(kindIndex_);
  return 0;
}

void CCreateVideoView::Layout(int cx, int cy) {
  // A size message can come before CreateControls has run; the missing button window shows that
  // there is nothing to place yet.
  if (complete_.GetSafeHwnd() == 0) return;
  public_.MoveWindow(20, 109, 70, 20);
  // Its right edge at cx - 20; as wide as its caption needs in the face at hand.
  const int noRecordingWidth = std::max(77, noRecording_.GetFitWidth() + 8);
  noRecording_.MoveWindow(cx - 20 - noRecordingWidth, 109, noRecordingWidth, 20);
  title_.MoveWindow(20, 197, cx - 40, 33);
  secret_.MoveWindow(20, 269, cx - 40, 33);
  description_.MoveWindow(20, 341, cx - 40, 83);
  const int dropW = kindButton_.GetImageWidth(), dropH = kindButton_.GetImageHeight();
  kindButton_.MoveWindow(kKindBox.right - 6 - dropW, kKindBox.top + 5, dropW, dropH);
  const int buttonW = complete_.GetImageWidth(), buttonH = complete_.GetImageHeight();
  // The pair sits around the middle with a five-pixel gap: with cx 400 and buttons 100 wide, the
  // first covers 97 to 197 and the second 202 to 302. The second button takes the size of the
  // first one's image.
  complete_.MoveWindow(cx / 2 - buttonW - 3, cy - buttonH - 18, buttonW, buttonH);
  cancel_.MoveWindow(cx / 2 + 2, cy - buttonH - 18, buttonW, buttonH);
  add_.MoveWindow(cx - 58, 544, 18, 18);
  removeAll_.MoveWindow(cx - 38, 544, 18, 18);
  members_.MoveWindow(20, 565, cx - 40, 70);
}

// ---- drawing ----

void CCreateVideoView::DrawThumbnail(Gdiplus::Graphics* graphics) {
  if (graphics == nullptr) return;
  if (thumbnail_) {
    const int w = static_cast<int>(thumbnail_->GetWidth()), h = static_cast<int>(thumbnail_->GetHeight());
    // Cuts the largest centred square out of the picture and scales it into the 60 by 60 box, so
    // it is cropped but not distorted. A 640 by 480 picture has side 480 and is read from x 80, y
    // 0.
    const int side = std::min(w, h);
    graphics->DrawImage(thumbnail_.get(),
                        Gdiplus::Rect(kThumbnailBox.left, kThumbnailBox.top, kThumbnailBox.Width(),
                                      kThumbnailBox.Height()),
                        (w - side) / 2, (h - side) / 2, side, side, Gdiplus::UnitPixel);
  }
  if (deleteButtonImage_) {
    const CRect button = ThumbnailDeleteRect();
    graphics->DrawImage(deleteButtonImage_.get(), Gdiplus::Rect(button.left, button.top, button.Width(), button.Height()),
                        deleteFrame_ * button.Width(), 0, button.Width(), button.Height(), Gdiplus::UnitPixel);
  }
}

void CCreateVideoView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  DrawTitleBar(dc, graphics);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CFont* previous = dc->SelectObject(boldFont_);
  dc->TextOut(20, 50, QStringLiteral(u"구분"));
  DrawBorder(graphics, kKindBox);
  dc->SelectObject(textFont_);
  // The text area ends 30 pixels before the box's right side to leave room for the drop-down
  // button.
  CRect kind(kKindBox.left + 10, kKindBox.top, kKindBox.right - 30, kKindBox.bottom);
  dc->DrawText(kindLabel_, &kind, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The ids are fetched only to show their number against the type code, as in "(3/4)".
  CStringArray ids;
  members_.GetUserIds(ids);
  const struct {
    int controlTop;
    CString text;
    bool bold;
  } labels[] = {{197, QStringLiteral(u"방송 소개"), true},
                {197, QStringLiteral(u"방송 제목"), false},
                {269, QStringLiteral(u"비밀코드"), false},
                {341, QStringLiteral(u"방송 설명(필수 아님)"), false},
                {kThumbnailBox.top, QStringLiteral(u"방송 섬네일 이미지"), false},
                {565, QStringLiteral(u"참여 인원 (%1/%2)").arg(ids.size()).arg(roomType_), false}};
  for (const auto& label : labels) {
    dc->SelectObject(label.bold ? boldFont_ : textFont_);
    // A label stands 24 pixels above its control, and the bold heading another 24 above that: for
    // the title box at 197 the label is at 173 and the heading at 149.
    dc->TextOut(20, label.controlTop - kLabelAbove - (label.bold ? kLabelAbove : 0), label.text);
  }
  dc->SelectObject(previous);
  DrawThumbnail(graphics);
  DrawBorder(graphics, client);
}

// ---- mouse ----

void CCreateVideoView::OnLeftDown(CPoint point) {
  if (ThumbnailDeleteRect().PtInRect(point)) {
    deletePressed_ = true;
  } else if (kThumbnailBox.PtInRect(point)) {
    thumbnailArmed_ = true;
  } else if (kKindBox.PtInRect(point)) {
    OpenKindList();
  }
}

void CCreateVideoView::OnLeftUp(CPoint point) {
  // Both flags are cleared on any release, wherever it happens, so a press dragged off its target
  // is forgotten. Clearing them first also means that no armed state is left while the file dialog
  // is open.
  const bool pressed = std::exchange(deletePressed_, false);
  const bool armed = std::exchange(thumbnailArmed_, false);
  if (pressed && ThumbnailDeleteRect().PtInRect(point)) {
    RemoveThumbnail();
    Invalidate();
  } else if (armed && kThumbnailBox.PtInRect(point)) {
    const CString path = chooseThumbnailFile ? chooseThumbnailFile(this) : CString();
    if (!path.isEmpty()) SetThumbnail(path);
  }
}

void CCreateVideoView::OnMouseMoved(CPoint point) {
  // The value is the frame of the button strip that DrawThumbnail copies: with frames 18 pixels
  // wide, frame 3 starts at x 54. Repainting only on a change avoids a redraw for each mouse move.
  const int frame = ThumbnailDeleteRect().PtInRect(point) ? 3 : 0;
  if (frame == deleteFrame_) return;
  deleteFrame_ = frame;
  InvalidateRect(ThumbnailDeleteRect(), FALSE);
}

// Returns true when the hand cursor has been set; WindowProc then answers TRUE without calling the
// base, which could put another cursor in its place.
bool CCreateVideoView::OnSetCursor() {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  if (!ThumbnailDeleteRect().PtInRect(cursor) && !kKindBox.PtInRect(cursor) && !kThumbnailBox.PtInRect(cursor))
    return false;
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  return true;
}

void CCreateVideoView::PrepareTitleBar() {
  SetTitleText(QStringLiteral(u"방 만들기"));
  SetTitleHeight(kTitleBarHeight);
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), "btn_top_close.png");
  SetTitleTextColour(RGB(0, 0, 0));
  SetTitleBackColour(kWhite);
  SetTitleFont(FormFont(FW_BOLD));
}

LRESULT CCreateVideoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kComplete: OnComplete(); return 0;
        case kCancel: CloseFrame(); return 0;
        case kKindButton: OpenKindList(); return 0;
        case kAddButton:
          OpenSelectUserWindow(QStringLiteral(u"참여 인원 추가"), FrameHandle(), GetSafeHwnd());
          return 0;
        case kRemoveAllButton:
          ShowConfirmBox(QStringLiteral(u"참여 인원을 모두 제거하시겠습니까?"), FrameHandle(),
                         CStringArray{QString::fromLatin1(kClearReply)}, GetSafeHwnd(), CString(), CString());
          return 0;
        default: break;
      }
      break;
    case UM_EDIT_ENTER:
      OnComplete();
      return 0;
    case UM_PEER_ANSWER: {
      // The reply is taken before the answer is looked at, so the posted array is freed even when
      // the user declines.
      const std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
      if (wParam != 0 && replies && replies->size() == 1 && replies->front() == QLatin1String(kClearReply))
        RemoveAllButSelf();
      return 0;
    }
    case kUsersPicked: {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      OnUsersPicked(users.ids, users.names);
      return 0;
    }
    case UM_TRANSFER_DONE:
      // Dropped first to end the busy state OnComplete checks; the room code made there is still
      // in roomCode_ for LaunchRoom.
      upload_.reset();
      LaunchRoom();
      CloseFrame();
      return 0;
    case UM_EDIT_CHANGED:
      if (reinterpret_cast<CUSkinEdit2*>(wParam) == &title_) Invalidate();
      return 0;
    case UM_ROUND_USER_COUNT:
      // The text itself isn't used, but it has to be taken so that it is freed. The repaint
      // refreshes the member count drawn by DrawContent.
      qv::TakePosted<CString>(wParam);
      Invalidate();
      return 0;
    case UM_POPUP_LIST_DEACTIVATED: {
      CPoint cursor;
      ::GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      kindBoxClicked_ = kKindBox.PtInRect(cursor) != FALSE;
      return 0;
    }
    // The mouse cases break rather than return, so the base class sees these messages too. The
    // GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, which matters for points left of or
    // above the view.
    case WM_LBUTTONDOWN: OnLeftDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_LBUTTONUP: OnLeftUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_MOUSEMOVE: OnMouseMoved(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_DESTROY:
      // The upload was given this window's handle, so it is dropped while the handle still exists.
      upload_.reset();
      thumbnail_.reset();
      break;
    default: break;
  }
  return CRoomFormView::WindowProc(message, wParam, lParam);
}
