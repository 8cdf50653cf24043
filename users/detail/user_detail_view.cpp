#include "users/detail/user_detail_view.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/remote_control.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_record_fields.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "net/contact_checks.h"
#include "net/extension_numbers.h"
#include "net/http_messages.h"
#include "net/phone_actions.h"
#include "net/photo_download_queue.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/web/browser_popup.h"
#include "users/detail/user_detail_calls.h"
#include "users/detail/user_detail_messages.h"
#include "users/pickers/search_result_calls.h"
#include "users/detail/user_info_submit.h"
#include "platform/draw/image.h"

namespace {

constexpr int kTitleBand = 34;
constexpr int kConfiguredBand = 130;
constexpr int kDefaultBand = 212;
constexpr int kPhotoSize = 100;
constexpr COLORREF kEditableBack = 0xD8F9FF;  // COLORREF: light yellow


Gdiplus::Font* PlusFont(CUFont* font) { return font != nullptr ? font->GetGdiPlusFont() : nullptr; }

float TextWidth(Gdiplus::Graphics* graphics, CUFont* font, const CString& text) {
  if (text.isEmpty() || PlusFont(font) == nullptr) return 0;
  Gdiplus::RectF bounds;
  graphics->MeasureString(text, -1, PlusFont(font), Gdiplus::PointF(0, 0), &bounds);
  return bounds.Width;
}

void DrawText(Gdiplus::Graphics* graphics, CUFont* font, const CString& text, const Gdiplus::RectF& box,
              Gdiplus::ARGB colour, Gdiplus::StringAlignment align) {
  if (text.isEmpty() || PlusFont(font) == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(align);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  graphics->DrawString(text, -1, PlusFont(font), box, &format, &brush);
}

void Line(Gdiplus::Graphics* graphics, int y, int width) {
  Gdiplus::Pen pen(Gdiplus::Color(0xFFDBDBDB), 1);
  graphics->DrawLine(&pen, 0, y, width, y);
}

const User* StoredUser(const CString& id) { return CDBEmulator::GetInstance().FindUser(id); }

CString DisplayName(const CString& id) {
  return CDBEmulator::GetInstance().GetUserName(id, qv::SiteValues().Get(&SiteEditionValues::nameSeparator));
}

}  // namespace

BEGIN_MESSAGE_MAP(CUserDetailView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONUP()
  ON_COMMAND_RANGE(1000, 1006, &CUserDetailView::OnCommandId)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CUserDetailView::OnPhotoReady)
  ON_MESSAGE(UM_USERINFO_SUBMIT_RESULT, &CUserDetailView::OnSubmitResult)
  ON_MESSAGE(UM_ALERT_CLOSED, &CUserDetailView::OnAlertClosed)
  ON_MESSAGE(UM_PAGE_COMPLETE, &CUserDetailView::OnIgnored)
END_MESSAGE_MAP()

CUserDetailView::CUserDetailView() = default;
CUserDetailView::~CUserDetailView() = default;

BOOL CUserDetailView::Create(CWnd* parent, const CString& userId, const CString& layoutText) {
  userId_ = userId;
  layoutText_ = layoutText;
  ReadEditableFields();
  return CUSkinView::CreateView(CRect(0, 0, 0, 0), parent, RGB(255, 255, 255), 0, FALSE);
}

// Only the own record, and only where the site lets users edit it here.
void CUserDetailView::ReadEditableFields() {
  editable_ = qv::SiteProfile().Get(&SiteProfileValues::allowOwnInfoEdit) != 0 && IsSameUserId(userId_);
  editableFields_ = ParseEditableFields(ReadConfigTable("USER_INFO_EDIT"));
}

bool CUserDetailView::PhotoHidden() const {
  return hidePhoto_ != 0 && qv::SiteProfile().Get(&SiteProfileValues::allowPhotoHiding) != 0;
}

HWND CUserDetailView::FrameHwnd() const {
  const CWnd* frame = GetParent();
  return frame != nullptr ? frame->GetSafeHwnd() : 0;
}

void CUserDetailView::Alert(const CString& text) { ShowAlertBox(text, FrameHwnd(), 1); }

CUSkinButton& CUserDetailView::Button(UINT id) {
  switch (id) {
    case kClose: return closeButton_;
    case kSubmit: return submitButton_;
    case kCancel: return cancelButton_;
    case kChat: return chatButton_;
    case kNote: return noteButton_;
    case kCall: return callButton_;
    default: return remoteButton_;
  }
}

int CUserDetailView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  hidePhoto_ = ReadInstalledClientIni("TREE", "HIDE_USER_PHOTO", "N") == QLatin1String("Y") ? 1 : 0;
  // The window is laid out in pixel sizes: its boxes (the 50-pixel label column, the
  // name line beside the department) hold their texts only at those sizes.
  titleFont_ = CGdiMgr::GetInstance().GetPixelFont(16, TRUE);
  nameFont_ = CGdiMgr::GetInstance().GetPixelFont(20, FALSE);
  rowFont_ = CGdiMgr::GetInstance().GetPixelFont(16, FALSE);
  officeFont_ = CGdiMgr::GetInstance().GetPixelFont(24, FALSE);
  DecideWebPage();
  CreateButtons();
  separator_ = qv::ReadImageFile(GetSkinImagePath("profile_vertical_line.png"));
  photo_ = qv::ReadImageFile(GetSkinImagePath("img_profile100.png"));
  LoadRecord();
  loading_.Create(this);
  return 0;
}

// The web page of USERINFO (MYINFO for the own record) replaces the native content.
void CUserDetailView::DecideWebPage() {
  webPage_.reset();
  webAddress_ = ReadInstalledClientIni("USERINFO", IsSameUserId(userId_) ? "MYINFO" : "USERINFO", "");
  webAddress_.replace(QStringLiteral("[USERID]"), userId_);
  if (webAddress_.isEmpty()) return;
  editable_ = false;
  auto page = std::make_unique<CBrowserPopup>();
  if (!page->CreateHidden(this, webAddress_, 1)) return;
  page->ShowWindow(SW_SHOW);
  page->OnInitialUpdate();
  webPage_ = std::move(page);
}

void CUserDetailView::CreateButtons() {
  const CString blue = GetSkinImagePath("form_btn_blue.png");
  const COLORREF blueText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&closeButton_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  closeButton_.SetWindowText(CString());
  submitButton_.Create(QStringLiteral(u"등록"), WS_CHILD, CRect(0, 0, 0, 0), this, kSubmit);
  submitButton_.SetSkin(blue, RGB(255, 255, 255), blueText, 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD, CRect(0, 0, 0, 0), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  const struct {
    CUSkinButton* button;
    const char16_t* text;
    UINT id;
  } actions[] = {{&chatButton_, u"대화", kChat}, {&noteButton_, u"쪽지", kNote},
                 {&callButton_, u"전화걸기", kCall}, {&remoteButton_, u"원격요청", kRemote}};
  for (const auto& a : actions) {
    a.button->Create(QString::fromUtf16(a.text), WS_CHILD, CRect(0, 0, 0, 0), this, a.id);
    a.button->SetSkin(blue, RGB(255, 255, 255), blueText, 16, TRUE);
  }
  ShowActionButtons();
}

void CUserDetailView::ShowActionButtons() {
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  const User* own = StoredUser(GetMyUserId());
  DetailButtonRights rights;
  rights.chatFunction = manager.UsesMainFunction(MAIN_FUNCTION_CHAT);
  rights.noteFunction = manager.UsesMainFunction(MAIN_FUNCTION_MESSAGE);
  rights.useUc = IsUcSwitchOn();
  rights.remoteAllowed = ReadInstalledClientIni("CLIENT", "USE_REMOTE", "") != QLatin1String("N") &&
                         !CheckAppendMark(own != nullptr ? own->info : CString()) &&
                         (ReadConfigTable("REMOTE_MANAGER_LIST").isEmpty() ||
                          CDBEmulator::GetInstance().IsMyIdInList(
                              ReadConfigTable("REMOTE_MANAGER_LIST")));
  rights.ownRecord = IsSameUserId(userId_);
  rights.ownInfoEdit = qv::SiteProfile().Get(&SiteProfileValues::allowOwnInfoEdit) != 0;
  rights.webPage = webPage_ != nullptr;
  const DetailButtons shown = DecideDetailButtons(rights);
  chatButton_.ShowWindow(shown.chat ? SW_SHOW : SW_HIDE);
  noteButton_.ShowWindow(shown.note ? SW_SHOW : SW_HIDE);
  callButton_.ShowWindow(shown.call ? SW_SHOW : SW_HIDE);
  remoteButton_.ShowWindow(shown.remote ? SW_SHOW : SW_HIDE);
  submitButton_.ShowWindow(editable_ ? SW_SHOW : SW_HIDE);
  cancelButton_.ShowWindow(editable_ ? SW_SHOW : SW_HIDE);
}

void CUserDetailView::LoadRecord() {
  const User* user = StoredUser(userId_);
  const CString record = user != nullptr ? user->info : CString();
  if (webPage_ != nullptr) {
    ::PostMessage(FrameHwnd(), UM_DETAIL_RESIZE, MAKEWPARAM(363, 600), 0);
    RequestPhoto(true);
  } else if (!record.isEmpty()) {
    ApplyUserRecord(record);
  }
}

void CUserDetailView::ShowUser(const CString& userId) {
  userId_ = userId;
  ReadEditableFields();
  DecideWebPage();
  ShowActionButtons();
  photo_ = qv::ReadImageFile(GetSkinImagePath("img_profile100.png"));
  rows_.clear();
  ClearEditRows();
  for (CString& part : nameParts_) part.clear();
  subtitle_.clear();
  office_.clear();
  LoadRecord();
  CRect client;
  GetClientRect(&client);
  PlaceButtons(client.Width(), client.Height());
  Invalidate();
}

void CUserDetailView::ApplyUserRecord(const CString& record) {
  const CStringArray items = PaddedDetailItems(record, 11);
  for (int i = 0; i < 3; ++i) nameParts_[i] = items[i];
  const User* user = StoredUser(userId_);
  subtitle_ = user != nullptr ? user->nickname.section(QLatin1Char('\t'), user->nickname.contains('\t') ? 1 : 0) : CString();
  office_ = items[3];
  if (!layoutText_.isEmpty()) {
    BuildConfiguredRows(items);
  } else {
    rows_ = DefaultDetailRows(items);
    ::PostMessage(FrameHwnd(), UM_DETAIL_RESIZE, MAKEWPARAM(kDetailWidth, DefaultRowsHeight(PhotoHidden())), 0);
  }
  RequestPhoto(true);
}

void CUserDetailView::ClearEditRows() {
  for (auto& label : rowLabels_) label->DestroyWindow();
  for (auto& edit : rowEdits_) edit->DestroyWindow();
  rowLabels_.clear();
  rowEdits_.clear();
  placeholderEdits_.clear();
}

void CUserDetailView::BuildConfiguredRows(const CStringArray& items) {
  ClearEditRows();
  const bool infoPublic = CDBEmulator::GetInstance().GetUserInfoPublic(userId_) != 0;
  CRect client;
  GetClientRect(&client);
  const int right = std::max(client.Width(), kDetailWidth - 2);
  int y = PhotoHidden() ? 36 : 166;
  const std::vector<ConfiguredRow> rows = ParseDetailLayout(layoutText_);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ConfiguredRow& row = rows[i];
    const int h = row.Height();
    const bool single = row.lines == 1;
    auto label = std::make_unique<CUSkinLabel>();
    const CRect labelRect = single ? CRect(0, y + 5, 100, y + h - 5) : CRect(0, y + 5, 100, y + 25);
    label->CreateLabel(labelRect, this, 0xFFFFFFFF, 0xFF666666, 16, 1, FALSE, CString());
    label->SetText(row.label);
    label->ShowWindow(SW_SHOW);
    auto edit = std::make_unique<CUSkinEdit>();
    const CRect editRect = single ? CRect(100, y + 10, right, y + h) : CRect(100, y + 3, right, y + row.lines * 22 + 5);
    edit->Create(WS_CHILD | WS_VISIBLE, editRect, this, 0);
    edit->CreateEdit(CString(), CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE, CString(),
                     RGB(0x99, 0x99, 0x99), 255, 1, single ? FALSE : TRUE, RGB(255, 255, 255), FALSE);
    const auto field = std::find_if(editableFields_.begin(), editableFields_.end(),
                                    [&row](const EditableField& f) { return f.label == row.label; });
    if (editable_ && field != editableFields_.end()) {
      edit->SetTextColors(kEditableBack, RGB(0, 0, 0));
      edit->SetEditable(TRUE);
      placeholderEdits_[field->placeholder] = edit.get();
    } else {
      edit->SetEditable(FALSE);
    }
    edit->SetText(ConfiguredRowValue(items, row, i == 0, infoPublic));
    rowLabels_.push_back(std::move(label));
    rowEdits_.push_back(std::move(edit));
    y += h + 5 - (single ? 0 : 17);
  }
  ::PostMessage(FrameHwnd(), UM_DETAIL_RESIZE, MAKEWPARAM(kDetailWidth, y - 5 + 30), 0);
}

void CUserDetailView::RequestPhoto(bool fresh) {
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString address =
      QStringLiteral("http://%1:%2/%3.jpg").arg(addresses.proxyHost).arg(addresses.proxyPort).arg(userId_);
  QueueUserPhotoDownload(address, userId_, GetSafeHwnd(), true, fresh);
}

LRESULT CUserDetailView::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  const CString id = wParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString();
  const CString path = lParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : CString();
  if (!IsSameUserId(id, userId_)) return 0;
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return 0;
  ApplyExifOrientation(picture);
  photo_ = MakeRoundedImage(ScaleImage(picture, kPhotoSize, kPhotoSize, true), kPhotoSize / 2, 0x00EAF1F7);
  Invalidate();
  return 0;
}

void CUserDetailView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (closeButton_.GetSafeHwnd() == 0) return;
  PlaceButtons(cx, cy);
  for (auto& edit : rowEdits_) {
    CRect r;
    edit->GetWindowRect(&r);
    ScreenToClient(&r);
    edit->MoveWindow(r.left, r.top, std::max(cx - r.left, 0), r.Height());
  }
  if (webPage_ != nullptr) webPage_->MoveWindow(0, 166, cx, std::max(cy - 166, 0));
}

void CUserDetailView::PlaceButtons(int cx, int cy) {
  const int closeWidth = closeButton_.GetImageWidth(), closeHeight = closeButton_.GetImageHeight();
  closeButton_.MoveWindow(cx - 7 - closeWidth, (kTitleBand - closeHeight) / 2, closeWidth, closeHeight);
  const auto width = [](CUSkinButton& b) { return std::max(b.GetImageWidth(), 60); };
  const int cancelWidth = width(cancelButton_), submitWidth = width(submitButton_);
  const int cancelHeight = cancelButton_.GetImageHeight();
  cancelButton_.MoveWindow(cx - 10 - cancelWidth, cy - 25 - cancelHeight / 2, cancelWidth, cancelHeight);
  submitButton_.MoveWindow(cx - 20 - cancelWidth - submitWidth, cy - 25 - cancelHeight / 2, submitWidth, cancelHeight);
  CUSkinButton* order[] = {&chatButton_, &noteButton_, &remoteButton_, &callButton_};
  std::vector<CUSkinButton*> shown;
  for (CUSkinButton* b : order)
    if (b->IsWindowVisible() || (b->GetStyle() & WS_VISIBLE) != 0) shown.push_back(b);
  if (shown.empty()) return;
  const bool callShown = (callButton_.GetStyle() & WS_VISIBLE) != 0;
  const bool remoteShown = (remoteButton_.GetStyle() & WS_VISIBLE) != 0;
  int x = cx / 2 - width(*shown.front()) - 3;
  if (callShown || remoteShown) x = cx / 4 - (callShown ? 10 : 0) - (remoteShown ? 30 : 0);
  for (CUSkinButton* b : shown) {
    const int w = width(*b), h = b->GetImageHeight();
    b->MoveWindow(x, cy - 10 - h, w, h);
    x += w + 3;
  }
}

void CUserDetailView::OnLButtonUp(UINT flags, CPoint point) {
  if (photoRect_.PtInRect(point)) ShowUserPhotoAlbum(userId_);
  CUSkinView::OnLButtonUp(flags, point);
}

void CUserDetailView::OnCommandId(UINT id) {
  switch (id) {
    case kClose:
    case kCancel: ::PostMessage(FrameHwnd(), WM_CLOSE, 0, 0); break;
    case kSubmit: Submit(); break;
    case kChat: OpenChat(); break;
    case kNote: WriteNote(); break;
    case kCall: Call(); break;
    case kRemote: RequestRemoteControl(); break;
    default: break;
  }
}

LRESULT CUserDetailView::OnAlertClosed(WPARAM, LPARAM) {
  if (closeOnAlert_ != 0) ::PostMessage(FrameHwnd(), WM_CLOSE, 0, 0);
  return 0;
}

// ---- the actions ----

void CUserDetailView::OpenChat() {
  if (IsUserRecordField23Zero(userId_)) {
    Alert(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."));
    return;
  }
  OpenTalkWithUsers(userId_, DisplayName(userId_));
}

void CUserDetailView::WriteNote() {
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(CStringArray{userId_}, CStringArray{DisplayName(userId_)}));
}

void CUserDetailView::Call() {
  closeOnAlert_ = 0;
  const User* own = StoredUser(GetMyUserId());
  if (own == nullptr || StoredUser(userId_) == nullptr) return;
  CString called, calling;
  ResolveExtensionNumbers(GetSafeHwnd(), userId_, called, calling);
  if (calling.isEmpty()) return;
  const CString question = DetailCallQuestion(own->phoneStatus == QLatin1String("3"), DisplayName(userId_),
                                              ReadInstalledClientIni("CLIENT", "CALLED_MESSAGE", ""), calling, called);
  if (ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") != QLatin1String("N")) {
    const CString caption =
        ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
    if (MessageBox(GetSafeHwnd(), question, caption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  }
  DialUser(userId_);
}

void CUserDetailView::DialUser(const CString& targetId) {
  if (!IsSite11Edition()) {
    if (const auto callPhone = LoginModuleCallEntry()) {
      const User* target = StoredUser(targetId);
      const CStringArray items = target != nullptr ? target->info.split(QLatin1Char('#')) : CStringArray();
      callPhone((items.size() >= 4 ? items[3] : CString()).toStdU16String().c_str());
      return;
    }
  }
  CString called, calling;
  ResolveExtensionNumbers(GetSafeHwnd(), targetId, called, calling);
  const User* own = StoredUser(GetMyUserId());
  const User* target = StoredUser(targetId);
  DetailCallInputs in;
  in.checkStates = (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & 2) != 0 &&
                   qv::SiteProfile().Get(&SiteProfileValues::dialWithoutStateCheck) == 0;
  in.ownRecordFound = own != nullptr;
  in.ownState = own != nullptr ? own->phoneStatus : CString();
  in.targetState = target != nullptr ? target->phoneStatus : CString();
  in.calledExtension = called;
  in.transferAllowed = ReadInstalledClientIni("CLIENT", "USE_TRANSFER", "Y") == QLatin1String("Y");
  const DetailCallKind kind = DecideDetailCall(in);
  if (kind != DetailCallKind::kNone) MakePhoneCall(called, calling, kind == DetailCallKind::kCall);
}

void CUserDetailView::RequestRemoteControl() {
  closeOnAlert_ = 0;
  if (CanStartRemoteControl(true) == 0) return;
  const User* user = StoredUser(userId_);
  RemoteRequestFacts facts;
  facts.self = userId_.isEmpty() || IsSameUserId(userId_);
  facts.barrierCleared = facts.self || IsChineseWallCleared(userId_, kContactRemoteControl) != 0;
  facts.userKnown = user != nullptr;
  facts.presence = user != nullptr ? user->status : CString();
  if (const RemoteRefusal refusal = CheckRemoteRequest(facts); refusal != RemoteRefusal::kNone) {
    Alert(RemoteRefusalText(refusal));
    return;
  }
  const CString name = DisplayName(userId_);
  const CStringArray items = user->info.split(QLatin1Char('#'));
  CString question = Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                          u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?");
  question.replace(QStringLiteral("[USERNAME]"), user->info.isEmpty() ? name : items.value(0));
  if (!items.value(1).isEmpty()) question.replace(QStringLiteral("[USERPOSITION]"), items.value(1));
  else question.replace(QStringLiteral("[[USERPOSITION]]"), CString());
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  ShowConfirmBox(question, main, CStringArray{"REMOTECONTROL_REQUESTER", userId_, name}, main,
                 Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"),
                 qv::SiteProfile().Get(&SiteProfileValues::mainColour));
}

// ---- the submit ----

CString CUserDetailView::SubmitAddress() {
  std::vector<std::pair<CString, CString>> values;
  for (const EditableField& field : editableFields_) {
    const auto edit = placeholderEdits_.find(field.placeholder);
    if (edit != placeholderEdits_.end()) values.emplace_back(field.placeholder, edit->second->GetText());
  }
  return FillSubmitAddress(ReadConfigTable("USER_INFO_SUBMIT"), GetMyUserId(), values);
}

void CUserDetailView::Submit() {
  const CString address = SubmitAddress();
  for (const EditableField& field : editableFields_) {
    const auto edit = placeholderEdits_.find(field.placeholder);
    if (edit != placeholderEdits_.end())
      WriteConfigTable("INFO_" + field.placeholder, edit->second->GetText());
  }
  loading_.Show();
  StartUserInfoSubmit(address, GetSafeHwnd());
}

LRESULT CUserDetailView::OnSubmitResult(WPARAM wParam, LPARAM) {
  const std::unique_ptr<DetailSubmitReply> reply = qv::TakePosted<DetailSubmitReply>(wParam);
  loading_.Hide();
  const DetailSubmitAnswer answer = ReadSubmitAnswer(reply->text);
  closeOnAlert_ = answer.success ? 1 : 0;
  ShowAlertBox(answer.message, FrameHwnd(), 1);
  return 0;
}

// ---- drawing ----

void CUserDetailView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  DrawTitle(graphics, width);
  if (!PhotoHidden()) DrawPhotoBand(graphics, dc, width);
  if (webPage_ != nullptr) return;
  if (!layoutText_.isEmpty()) {
    for (const auto& edit : rowEdits_) {
      CRect r;
      edit->GetWindowRect(&r);
      ScreenToClient(&r);
      Line(graphics, r.bottom + 3, width);
    }
    return;
  }
  const int top = PhotoHidden() ? 35 : 165;
  DrawNameBlock(graphics, dc, width, top);
  DrawRows(graphics, width, top + 83);
}

void CUserDetailView::DrawTitle(Gdiplus::Graphics* graphics, int width) {
  Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
  graphics->FillRectangle(&white, 0, 0, width, kTitleBand);
  Line(graphics, kTitleBand, width);
  DrawText(graphics, titleFont_, QStringLiteral(u"상세 정보"), Gdiplus::RectF(0, 0, static_cast<float>(width), kTitleBand),
           0xFF000000, Gdiplus::StringAlignmentCenter);
}

void CUserDetailView::DrawPhotoBand(Gdiplus::Graphics* graphics, CDC* dc, int width) {
  const bool configured = !layoutText_.isEmpty();
  const int band = configured ? kConfiguredBand : kDefaultBand;
  Gdiplus::SolidBrush fill{Gdiplus::Color(0xFFEBF1F7)};
  graphics->FillRectangle(&fill, 0, kTitleBand + 1, width, band);
  if (configured) Line(graphics, 165, width);
  const int centreBand = configured ? 130 : 177;
  const int top = 35 + (centreBand - kPhotoSize) / 2;
  photoRect_ = CRect((width - kPhotoSize) / 2, top, (width + kPhotoSize) / 2, top + kPhotoSize);
  if (!photo_.isNull()) dc->DrawQImage(photoRect_, photo_, photo_.rect());
}

void CUserDetailView::DrawNameBlock(Gdiplus::Graphics* graphics, CDC* dc, int width, int top) {
  const CString black = nameParts_[0] + QLatin1Char(' ') + nameParts_[1];
  const float blackWidth = TextWidth(graphics, nameFont_, black);
  const float blueWidth = TextWidth(graphics, nameFont_, nameParts_[2]);
  const float whole = TextWidth(graphics, nameFont_, black + QStringLiteral("    ") + nameParts_[2]);
  float start = (kDetailWidth - whole) / 2;
  if (start < 10) start = 20;
  DrawText(graphics, nameFont_, black, Gdiplus::RectF(start - 10, static_cast<float>(top), blackWidth + 20, 30),
           0xFF000000, Gdiplus::StringAlignmentNear);
  const float blueLeft = start + whole - blueWidth;
  DrawText(graphics, nameFont_, nameParts_[2],
           Gdiplus::RectF(blueLeft, static_cast<float>(top), std::max(width - 10 - blueLeft, 0.0f), 30), 0xFF74AFEA,
           Gdiplus::StringAlignmentNear);
  if (!separator_.isNull()) {
    const int x = static_cast<int>(start + blackWidth + 7);
    dc->DrawQImage(CRect(x, top + 5, x + separator_.width(), top + 5 + separator_.height()), separator_, separator_.rect());
  }
  const auto full = static_cast<float>(width);
  DrawText(graphics, rowFont_, subtitle_, Gdiplus::RectF(0, static_cast<float>(top + 25), full, 24), 0xFF666666,
           Gdiplus::StringAlignmentCenter);
  DrawText(graphics, officeFont_, office_, Gdiplus::RectF(0, static_cast<float>(top + 50), full, 30), 0xFF000000,
           Gdiplus::StringAlignmentCenter);
  Line(graphics, top + 82, width);
}

int CUserDetailView::DrawRows(Gdiplus::Graphics* graphics, int width, int top) {
  const Gdiplus::ARGB theme = 0xFF000000 | (GetRValue(qv::SiteProfile().Get(&SiteProfileValues::mainColour)) << 16) |
                              (GetGValue(qv::SiteProfile().Get(&SiteProfileValues::mainColour)) << 8) |
                              GetBValue(qv::SiteProfile().Get(&SiteProfileValues::mainColour));
  int y = top;
  for (const DetailRow& row : rows_) {
    const int h = row.kind == 1 ? 30 : 50;
    if (row.kind == 1) {
      Gdiplus::SolidBrush band{Gdiplus::Color(0xFFEBF1F7)};
      graphics->FillRectangle(&band, 0, y, width, h);
      Gdiplus::SolidBrush bar{Gdiplus::Color(theme)};
      graphics->FillRectangle(&bar, 0, y, 4, h);
      DrawText(graphics, rowFont_, row.label, Gdiplus::RectF(10, static_cast<float>(y), static_cast<float>(width - 20), h),
               0xFF000000, Gdiplus::StringAlignmentNear);
    } else {
      DrawText(graphics, rowFont_, row.label, Gdiplus::RectF(10, static_cast<float>(y), 50, h), 0xFF666666,
               Gdiplus::StringAlignmentNear);
      DrawText(graphics, rowFont_, row.value,
               Gdiplus::RectF(60, static_cast<float>(y), static_cast<float>(std::max(width - 70, 0)), h), 0xFF000000,
               Gdiplus::StringAlignmentNear);
    }
    Line(graphics, y + h, width);
    y += h + 1;
  }
  return y;
}
