// The chat view's setting up when its window is made: its children and their skins,
// the room picture, the background over the view and the transcript, the frame's
// caption, the files queued before the window opened and the read-only mode of a
// deleted room. The SITE11 conference room keeps its notice lines ("$NOTIFICATION$"
// lines) apart from the transcript, in a chat-text edit with a skinned scroll bar
// beside it; both start hidden.
#include "chat/window/talk_view_setup.h"

#include "chat/window/talk_view.h"

#include "chat/window/conference_info_view.h"
#include "chat/extras/chat_notice_preview.h"
#include "chat/rooms/room_delete.h"
#include "net/directory_messages.h"
#include "net/info_barrier_checks.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "storage/note_messages.h"

#include <QFileInfo>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_window_messages.h"
#include "chat/window/talk_attachment_messages.h"
#include "chat/window/talk_edit.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_view_title.h"
#include "chat/window/user_list_window.h"
#include "chat/window/user_select_window.h"
#include "common/add_file_switch.h"
#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/room_line_receivers.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/picture_processing.h"
#include "common/queued_talk_files.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/file_transfer_mgr.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "ui/list/print_edit.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/slider_ctrl.h"

namespace {

constexpr int kPictureEdge = 50;
constexpr int kPictureRadius = 12;  // a 25-pixel rounding
constexpr int kThirdConferenceVariant = 3;

CString ConfigValue(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

// A missing file gives null rather than an error, so the image slots in LoadRoomPicture may stay
// empty, and whatever reads them has to allow for that.
std::unique_ptr<Gdiplus::Image> SkinImageIfPresent(const char* name) {
  const CString path = GetSkinImagePath(QString::fromLatin1(name));
  if (!QFileInfo(path).isFile()) return nullptr;
  return qv::LoadSkinImageFile(path);
}

// The factory is asked on each call and nothing is cached. CreateConferenceStrip uses the answer
// for the invite rule, HideToolsTheSettingsLeaveOut for the tools.
bool IsThirdConferenceVariant() {
  return GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == kThirdConferenceVariant;
}

// Null when the room list does not hold the room. The callers here treat that as "no picture yet"
// or "not deleted" rather than as a failure.
const CRoomInfo* FindRoom(const CString& roomId) { return CRoomInfoMgr::GetInstance().FindRoom(roomId); }

constexpr COLORREF kConferenceTextBackground = RGB(255, 255, 255);

// The strip goes with its window.
class CConferenceStrip final : public CConferenceInfoView {
 protected:
  // Because the object frees itself when its window ends, it must be made with new, and no owning
  // pointer may hold it once Create has succeeded.
  void PostNcDestroy() override { delete this; }
};

}  // namespace

// Gives null when the file cannot be read as a picture, which lets the caller fall back to a skin
// image. The EXIF turn comes first so that the scaling and the rounding work on the upright
// picture.
std::unique_ptr<Gdiplus::Image> TalkRoundedRoomPicture(const CString& path, bool turnByExif) {
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return nullptr;
  if (turnByExif) ApplyExifOrientation(picture);
  picture = ScaleImage(picture, kPictureEdge, kPictureEdge, false);
  picture = MakeRoundedImage(picture, kPictureRadius, qRgb(255, 255, 255));
  return std::make_unique<Gdiplus::Bitmap>(picture);
}

// The strip shows the stored room's creator name, creation time, subject and content
// (not in SITE11); the third variant lets only the creator invite.
void TalkViewSetup::CreateConferenceStrip() {
  // Without a stored row the method ends here: no strip is made and room_.mayInvite keeps the
  // value it had.
  CStringTable rows;
  if (!CDBEmulator::GetInstance().SelectConferenceRooms(rows, 0, 1, CString(), CString(), room_.id) ||
      rows.GetSize() == 0)
    return;
  // SITE11 skips only the strip. The row is still needed there, because the invite rule at the end
  // applies to that edition too.
  if (!IsSite11Edition()) {
    auto* strip = new CConferenceStrip();
    if (strip->Create(&view_, CRect(0, 0, 400, 0), ID_TALKVIEW_CONFERENCE_STRIP)) {
      // The strip is created with height 0 and gets its texts first. Its needed height is asked
      // for afterwards, and it then takes that height at the same width of 400.
      strip->SetInfo(rows.GetCell(0, 2), rows.GetCell(0, 3), rows.GetCell(0, 4), rows.GetCell(0, 5));
      strip->MoveWindow(0, 0, 400, strip->GetNeededHeight(), FALSE);
    } else {
      delete strip;
    }
  }
  // The flag is only ever cleared here, never set. CreateAddMemberButton reads it once, while
  // making its button, so this method has to run before that one for the button to start hidden.
  if (IsThirdConferenceVariant() && rows.GetCell(0, 1) != GetMyUserId()) room_.mayInvite = FALSE;
}


// The bar is offered the current title. The pointer and the shown flag are set together and only
// after Create succeeds, so a failed bar leaves neither behind. OnSendTalk later closes the bar by
// posting WM_CLOSE when the user sends a line.
void TalkViewSetup::CreateRoomNameBar() {
  auto* bar = new CRoomNameSettingView();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_ROOM_NAME_BAR,
                   room_.title)) {
    delete bar;
    return;
  }
  children_.roomNameBar = bar;
  layout_.roomNameBarShown = true;
}


// Fills the picture slots of looks_. The room's own picture is tried first and the skin's default
// takes its place if that gives nothing.
void TalkViewSetup::LoadRoomPicture() {
  const CRoomInfo* room = FindRoom(room_.id);
  const CString path = room != nullptr ? room->GetPicturePath() : CString();
  if (!path.isEmpty()) {
    looks_.roomPicture = TalkRoundedRoomPicture(path, false);
    // This must stay a synchronous send: both parameters point into string buffers owned by this
    // side, and path is gone when the block's method returns. A posted message would reach the
    // room list with dangling pointers.
    if (const HWND list = RegisteredWindowHandle(RegisteredWindow::kRoomList)) {
      ::SendMessage(list, UM_TALK_ROOM_PICTURE, reinterpret_cast<WPARAM>(room_.id.utf16()),
                    reinterpret_cast<LPARAM>(path.utf16()));
    }
  }
  // One test covers both cases, a room without a picture path and a path whose file could not be
  // read, since each leaves roomPicture null.
  if (!looks_.roomPicture) looks_.roomPicture = SkinImageIfPresent("img_profile50.png");
  looks_.defaultPicture = SkinImageIfPresent("img_profile_50_class_01.png");
  looks_.sectionLineImage = SkinImageIfPresent("chat_section_line.png");
  looks_.topLineImage = SkinImageIfPresent("img_top_line.png");
  if (IsSite11Edition()) {
    looks_.site11LogoImage = SkinImageIfPresent("img_toplogo.png");
    looks_.site11TitleBackImage = SkinImageIfPresent("img_title_bg.png");
    looks_.site11TitleLineImage = SkinImageIfPresent("img_title_line.png");
  }
}


// Queues a download only where a picture can still be missing: conferences, large group rooms and
// rooms that already have a picture path are left out. A room unknown to the room list is still
// asked for.
void TalkViewSetup::RequestRoomPicture() {
  if (room_.conference || IsLargeGroupRoomId(room_.id)) return;
  const CRoomInfo* room = FindRoom(room_.id);
  if (room != nullptr && !room->GetPicturePath().isEmpty()) return;
  const ServerAddresses servers = qv::GetServerAddresses();
  const bool group = room_.id.contains(QLatin1String("GROUP_"));
  const CString url = TalkPictureUrl(servers.proxyHost, servers.proxyPort, room_.memberKey, GetMyUserId(), group);
  // ROOM_PICTURE_URL only chooses the queue here; the address itself was built from the proxy
  // above. For example, a room whose id contains "GROUP_" uses the room picture queue when that
  // value is set and the user photo queue when it is empty. Other rooms take the user photo queue
  // either way.
  if (group && !ConfigValue("ROOM_PICTURE_URL").isEmpty()) {
    // The room picture queue gets the user's own id as its key when the room has no member key.
    CString key = room_.memberKey.isEmpty() ? GetMyUserId() : room_.memberKey;
    QueueRoomPictureDownload(url, room_.id, key, view_.m_hWnd, false, false);
  } else {
    QueueUserPhotoDownload(url, room_.id, view_.m_hWnd, false, false);
  }
}


// On failure the pointer is reset, so the null checks on children_.transcript elsewhere are enough
// to tell that there is no transcript. ApplyBackgroundImage hands its picture to the transcript
// only if this has already run.
void TalkViewSetup::CreateTranscript() {
  children_.transcript = std::make_unique<CUTalkView>();
  // Only SITE11 replaces an empty title, using the name passed for the room; other editions pass
  // the empty title on.
  const CString title = IsSite11Edition() && room_.title.isEmpty() ? room_.passedName : room_.title;
  if (!children_.transcript->CreateTranscript(&view_, CRect(0, 0, 0, 0), ID_TALKVIEW_TRANSCRIPT,
                                              looks_.colours.background, room_.id, room_.memberIds, title,
                                              "scrollbar_alpha.png", room_.conference != 0, room_.kind)) {
    children_.transcript.reset();
    return;
  }
  // Creation took the member ids but not their names, so both lists are given here, before the
  // first update runs.
  children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  children_.transcript->ShowWindow(SW_SHOW);
  children_.transcript->OnInitialUpdate();
}


// The buttons are made with empty rectangles and get their places later. One whose Create fails
// gets no skin or tip, and its handle stays 0, which is what later code tests before touching it.
void TalkViewSetup::CreateToolButtons() {
  const bool site11 = IsSite11Edition();
  const COLORREF text = site11 ? RGB(255, 255, 255) : looks_.colours.title;
  const TalkViewOptions options = TalkViewSwitches().Get();
  auto make = [&](CUSkinButton& button, UINT id, const char* image, const CString& tip) {
    if (!button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &view_, id)) return;
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), looks_.colours.title, text, 14, TRUE);
    view_.SetToolTipText(&button, tip);
  };
  make(tools_.folder, ID_TALKVIEW_FOLDER, "chat_btn_folder.png",
       CResourceMgr::GetInstance().GetString("ST_SUMVIEW_TALK_FILE_PATH",
                                             QStringLiteral(u"대화중 받은 파일 폴더 열기")));
  make(tools_.search, ID_TALKVIEW_SEARCH, "chat_btn_search.png", QStringLiteral(u"검색"));
  // SITE11 makes this button here, with its own picture. CreateAddMemberButton returns at once in
  // that edition, so the same member is not created twice.
  if (site11) make(tools_.addMember, ID_TALKVIEW_ADD_MEMBER, "msg_btn_adduser.png", QStringLiteral(u"사용자 추가"));
  make(tools_.font, ID_TALKVIEW_FONT, "chat_btn_font.png", QStringLiteral(u"글꼴"));
  // Two switches work differently: offerPrint decides whether the button exists at all, while
  // USE_PRINT in Client.ini hides an existing one. Exactly "N" hides it; any other value leaves it
  // visible.
  if (options.offerPrint) {
    make(tools_.print, ID_TALKVIEW_PRINT, "chat_btn_print.png", QStringLiteral(u"인쇄"));
    if (ReadSetting("CLIENT", "USE_PRINT", "Client.ini", "Y") == QLatin1String("N") && tools_.print.m_hWnd != 0)
      tools_.print.ShowWindow(SW_HIDE);
  }
  if (options.offerExport)
    make(tools_.exportText, ID_TALKVIEW_EXPORT, "chat_btn_saveastxt.png", QStringLiteral(u"내보내기"));
}


// Makes the slider and restores the stored opacity through the same handler that serves the user's
// own moves, so both take one path to the frame.
void TalkViewSetup::CreateOpacitySlider() {
  children_.opacitySlider = std::make_unique<CUSliderCtrl>();
  if (!children_.opacitySlider->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_OPACITY)) {
    children_.opacitySlider.reset();
    return;
  }
  children_.opacitySlider->SetSkin(GetSkinImagePath("chat_opacity_slider_point.png"),
                          GetSkinImagePath("chat_opacity_slider_bar.png"), looks_.colours.title);
  children_.opacitySlider->SetRange(30, 100, FALSE);
  const CString stored = ConfigValue("TALK_TRANSPARENT");
  // Nothing stored means 100, fully opaque. Text that is not a number becomes 0 through toInt and
  // is raised to the minimum only in OnTransparencyChanged.
  const int position = stored.isEmpty() ? 100 : stored.toInt();
  children_.opacitySlider->SetPosition(position);
  // The handle in lParam is how OnTransparencyChanged recognises the slider. It limits the value
  // to 30 to 100, passes it to the frame and stores it again: a stored "20" is posted as 20,
  // applied as 30 and saved as "30".
  view_.PostMessage(UM_TALK_TRANSPARENCY, static_cast<WPARAM>(position),
              static_cast<LPARAM>(children_.opacitySlider->GetSafeHwnd()));
  // Hiding the slider does not turn the opacity off. The message above is already posted, and its
  // handler needs the slider's window but not its visibility.
  if (ReadSetting("TALK", "USE_TRANSPARENT", "Client.ini", "Y") == QLatin1String("N"))
    children_.opacitySlider->ShowWindow(SW_HIDE);
}


// If creation fails the panel is reset to null, and the hot keys, the font change and the paste
// then do nothing. The links and the read-only mode are applied afterwards because they need a
// panel that exists.
void TalkViewSetup::CreateInputPanel() {
  children_.sendPanel = std::make_unique<CTalkSendPanel>();
  if (!children_.sendPanel->Create(QStringLiteral("UTalkSendPanel"), QStringLiteral("UTalkSendPanel"),
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), &view_,
                          ID_TALKVIEW_INPUT_PANEL, room_.memberIds, room_.conference, room_.id)) {
    children_.sendPanel.reset();
    return;
  }
  children_.sendPanel->SetTalkWindowLinks(links_);
  if (room_.readOnly) children_.sendPanel->EnterReadOnlyMode();
}


// Makes the search row on first need. A call before the view has a window returns without marking
// the row as made, so a later call can still make it.
void TalkViewSetup::EnsureSearchRow() {
  if (search_.rowMade || view_.m_hWnd == 0) return;
  // Set before the work, so a row that was made only in part is not made a second time over the
  // buttons that already exist.
  search_.rowMade = true;
  CreateSearchRow();
  // ApplyBackgroundImage registers only the windows that exist when it runs, so buttons made after
  // it are registered here. If the row comes first, this flag is still false and
  // ApplyBackgroundImage registers them itself. Either order therefore adds them once.
  if (!layout_.backgroundManaged) return;
  for (CWnd* window : std::initializer_list<CWnd*>{&tools_.searchGo, &tools_.searchClose, &tools_.searchUp,
                                                   &tools_.searchDown}) {
    if (window->m_hWnd != 0) view_.AddManagedWindow(window);
  }
}


// The row's windows are created without WS_VISIBLE, unlike the tool buttons, and stay hidden until
// the search is opened. If the box fails, its pointer is reset to null while the buttons are still
// made.
void TalkViewSetup::CreateSearchRow() {
  const bool site11 = IsSite11Edition();
  children_.searchBox = std::make_unique<CUSearchTextInput>();
  if (children_.searchBox->Create(WS_CHILD, CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_SEARCH_BOX)) {
    const char* disabled = site11 ? "form_input_disable2.png" : "form_input_disable.png";
    const char* active = site11 ? "form_input_active2.png" : "form_input_active.png";
    const char* normal = site11 ? "form_input_normal2.png" : "form_input_normal.png";
    children_.searchBox->Setup(GetSkinImagePath(disabled), GetSkinImagePath(active), GetSkinImagePath(normal),
                      RGB(255, 255, 255), RGB(0, 0, 0), 16, GetSkinImagePath("icon_search_normal.png"),
                      GetSkinImagePath("icon_search_active.png"), GetSkinImagePath("icon_search_normal.png"),
                      QStringLiteral(u"검색어를 입력하세요"), CString(), ID_TALKVIEW_SEARCH_BOX, CString());
    if (site11) children_.searchBox->SetRightMargin(125);
  } else {
    children_.searchBox.reset();
  }
  auto make = [&](CUSkinButton& button, UINT id, const char* image, const CString& caption, COLORREF text) {
    if (!button.Create(caption, WS_CHILD, CRect(0, 0, 0, 0), &view_, id)) return;
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), search_.rowBackColour, text, 14, TRUE);
  };
  make(tools_.searchGo, ID_TALKVIEW_SEARCH_GO, "form_btn_search_normal.png", QStringLiteral(u"검색"),
       RGB(0x66, 0x66, 0x66));
  make(tools_.searchClose, ID_TALKVIEW_SEARCH_CLOSE, "chat_btn_search_close.png", CString(), 0);
  make(tools_.searchUp, ID_TALKVIEW_SEARCH_UP, "chat_btn_up.png", CString(), 0);
  make(tools_.searchDown, ID_TALKVIEW_SEARCH_DOWN, "chat_btn_down.png", CString(), 0);
  if (tools_.searchUp.m_hWnd != 0) view_.SetToolTipText(&tools_.searchUp, QStringLiteral(u"위로 검색"));
  if (tools_.searchDown.m_hWnd != 0) view_.SetToolTipText(&tools_.searchDown, QStringLiteral(u"아래로 검색"));
}


// hideAddMember means that no button is made at all, whereas the conditions at the end make it and
// then hide it.
void TalkViewSetup::CreateAddMemberButton() {
  const TalkViewOptions options = TalkViewSwitches().Get();
  if (options.hideAddMember || IsSite11Edition()) return;
  if (!tools_.addMember.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_ADD_MEMBER))
    return;
  tools_.addMember.SetSkin(GetSkinImagePath("chat_btn_adduser.png"), looks_.colours.title, looks_.colours.title, 14,
                           TRUE);
  view_.SetToolTipText(&tools_.addMember, QStringLiteral(u"사용자 추가"));
  // Any one of the three conditions hides the button. Its window still exists, so
  // ApplyBackgroundImage goes on to register it with the others.
  if (!room_.mayInvite || IsLargeGroupRoomId(room_.id) || IsUserRecordField12One(CString()))
    tools_.addMember.ShowWindow(SW_HIDE);
}


// Call this after the transcript and the tool buttons are made: it acts on those that exist and
// does not come back for later ones, apart from the search row, which EnsureSearchRow handles.
void TalkViewSetup::ApplyBackgroundImage() {
  if (looks_.backgroundPath.isEmpty()) return;
  // When the file is gone, only the path is dropped and the chosen colours stay. This differs from
  // the next case, a file that exists but is no picture, where the colours go back to row 0 as
  // well.
  if (!QFileInfo(looks_.backgroundPath).isFile()) {
    looks_.backgroundPath.clear();
    return;
  }
  // The decoded picture is used only for this test and then dropped; the view and the transcript
  // are given the path.
  if (LoadPictureFile(looks_.backgroundPath).isNull()) {
    looks_.colours = TalkColourRow(0);
    looks_.backgroundPath.clear();
    view_.SetBackColor(looks_.colours.background);
    view_.SetTitleBackColour(looks_.colours.title);
    return;
  }
  // Stretch and fit have their own base modes; any other stored mode, known or not, is drawn as
  // tiles.
  const int baseMode = looks_.backgroundMode == TALK_DRAW_STRETCH ? BACKGROUND_STRETCH
                       : looks_.backgroundMode == TALK_DRAW_FIT   ? BACKGROUND_COVER
                                                            : BACKGROUND_TILE;
  view_.SetBackgroundImage(looks_.backgroundPath, baseMode, nullptr);
  if (children_.transcript) children_.transcript->SetBackgroundImage(looks_.backgroundPath, 0, 0, baseMode);
  // SITE11 has the picture behind the view and the transcript but registers no child windows. As
  // backgroundManaged stays false, EnsureSearchRow registers none there either.
  if (IsSite11Edition()) return;
  layout_.backgroundManaged = true;
  for (CWnd* window : std::initializer_list<CWnd*>{&tools_.folder, &tools_.search, &tools_.font, &tools_.print,
                                                   &tools_.exportText, &tools_.addMember, children_.opacitySlider.get(),
                                                   &tools_.searchGo, &tools_.searchClose, &tools_.searchUp,
                                                   &tools_.searchDown}) {
    // The null test is for the opacity slider, the one entry that comes from an owning pointer.
    // The others are addresses of members and can only lack a window.
    if (window != nullptr && window->m_hWnd != 0) view_.AddManagedWindow(window);
  }
}


// Outside SITE11 the caption is the bare title, even when empty. SITE11 wraps the title in a
// prefix and a closing bracket, and builds one from the member names if there is no title.
void TalkViewSetup::SetFrameCaption() {
  CWnd* frame = view_.GetParent();
  if (frame == nullptr) return;
  if (!IsSite11Edition()) {
    frame->SetWindowText(room_.title);
    return;
  }
  const CString prefix = room_.conference ? QStringLiteral(u"대화방(") : QStringLiteral("1:N(");
  if (!room_.title.isEmpty()) {
    frame->SetWindowText(prefix + room_.title + ")");
    return;
  }
  CStringArray names;
  for (const CString& name : room_.memberNames.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // Cuts a name at its first '#', so "A#12" becomes "A". A name that starts with '#' is kept
    // whole, because cutting it would leave nothing.
    const int hash = name.indexOf(QLatin1Char('#'));
    names << (hash > 0 ? name.left(hash) : name);
  }
  // At most two names are shown and the rest are counted. Four members "A#1,B#2,C#3,D#4" outside a
  // conference give "1:N(A,B 외 2명)", the count being 4 - 2. With no names at all the user's own
  // name is used.
  CString shown = names.mid(0, 2).join(QLatin1Char(','));
  if (shown.isEmpty()) shown = GetMyName();
  CString caption = prefix + shown;
  if (names.size() > 2) caption += QStringLiteral(u" 외 %1명").arg(names.size() - 2);
  frame->SetWindowText(caption + ")");
}


// Files dropped on the room before its window was open go now, each with its size
// (0 when it cannot be opened: the upload then fails and shows as failed).
void TalkViewSetup::SendQueuedFiles() {
  for (const CString& path : TakeQueuedTalkFiles(room_.id)) {
    QFileInfo file(path);
    const qulonglong size = file.isFile() && file.isReadable() ? static_cast<qulonglong>(file.size()) : 0;
    const CString attach = QStringLiteral("ATTACH://%1/").arg(size) + path;
    // Posting hands the record over to OnSendTalk, which takes it back with TakePostedValue. The
    // files thus pass the same rights, barrier and document checks as any sent line, once the
    // message loop reaches them. The path in the second field is what marks the line as an
    // attachment.
    qv::PostOwned(view_.GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{attach, path}));
  }
}


// The two tests are independent. A deleted room turns read-only without a word, while a short
// group room id, if the option is on, also brings the message asking the user to open the room
// again. A room missing from the room list does not count as deleted.
void TalkViewSetup::EnterReadOnlyWhenDeleted() {
  const CRoomInfo* room = FindRoom(room_.id);
  if (room != nullptr && room->IsDeleted()) view_.EnterReadOnlyMode();
  if (TalkViewSwitches().Get(&TalkViewOptions::shortRoomIdsReadOnly) && IsShortGroupRoomId(room_.id)) {
    view_.EnterReadOnlyMode();
    ShowAlertBox(
        CResourceMgr::GetInstance().GetString(
            "ST_OLD_ROOMID_MESSAGE",
            QStringLiteral(u"본 대화방은 대화방 병합 가능성이 있어 읽기전용으로 전환됩니다.\r\n대화방 좌측 상단의 "
                           u"MEMBERS 버튼을 눌러 대화상대를 확인 후\r\n대화방을 다시 개설하여 주세요.")),
        view_.m_hWnd);
  }
}


void TalkViewSetup::CreateConferenceText() {
  if (!room_.conference || !IsSite11Edition()) return;
  children_.conferenceText = std::make_unique<CUTalkEdit>();
  if (!children_.conferenceText->Create(CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_CONFERENCE_TEXT,
                                        kConferenceTextBackground)) {
    children_.conferenceText.reset();
    return;
  }
  children_.conferenceText->ShowWindow(SW_HIDE);
  children_.conferenceTextBar = std::make_unique<CURichEditScrollBar>();
  // The bar is given a plain pointer to the edit, so the edit has to be made first and must not be
  // freed while the bar still uses it. If only the bar fails, the edit stays and works without
  // one.
  if (!children_.conferenceTextBar->Create(&view_, children_.conferenceText.get(),
                                           QStringLiteral("scrollbar_alpha.png"),
                                           CRect(0, 0, 0, 0), kConferenceTextBackground, FALSE)) {
    children_.conferenceTextBar.reset();
    return;
  }
  children_.conferenceTextBar->ShowWindow(SW_HIDE);
}

void TalkViewSetup::HideToolsTheSettingsLeaveOut() {
  // The conference test comes first, so an ordinary room passes false without asking the window
  // factory for its variant.
  tools_.HideWhatTheSettingsLeaveOut(room_.conference && IsThirdConferenceVariant());
}
