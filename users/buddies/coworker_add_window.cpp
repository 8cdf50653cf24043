// The co-worker registration window (coworker_add_window.h).
#include "users/buddies/coworker_add_window.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/screen_geometry.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "platform/file_dialogs.h"
#include "platform/open_file_dialog.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_menu.h"
#include "users/buddies/coworker_messages.h"
#include "users/buddies/coworker_requests.h"

namespace {

constexpr UINT_PTR kFocusTimer = 1000;
constexpr UINT kFocusDelayMs = 100;
constexpr int kBandHeight = 34;
constexpr COLORREF kBandColour = RGB(0x19, 0x76, 0xB3);
constexpr int kMenuWidth = 400;
const CString kTitle = QStringLiteral(u"협업사용자 추가");
const CString kDocumentFilter = QStringLiteral("Image Files (bmp,jpg,png,pdf)|*.bmp;*.jpg;*.jpeg;*.png;*.pdf||");
const CString kFormFilter = QStringLiteral("Document Files (hwp)|*.hwp||");

CUFont* DefaultFaceFont(int size) {
  return CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// Qt's own save dialog (alike everywhere, and answerable in tests) for a blank form.
CString ChooseFormSavePath(CWnd* owner, const CString& suggestedName) {
  QWidget* parent = owner->GetWidget() != nullptr ? owner->GetWidget()->window() : nullptr;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(QtNameFilters(kFormFilter));
  dialog.setDefaultSuffix(QStringLiteral("hwp"));
  if (qv::ExecFileDialog(dialog, suggestedName) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().first();
}

// Tab from a control (the message's wParam) moves the focus to the one after it.
void FocusNext(WPARAM from, std::initializer_list<std::pair<CWnd*, CWnd*>> order) {
  for (const auto& [control, next] : order)
    if (from == reinterpret_cast<WPARAM>(control)) next->SetFocus();
}

Gdiplus::Color Opaque(BYTE r, BYTE g, BYTE b) { return Gdiplus::Color(255, r, g, b); }

}  // namespace

BEGIN_MESSAGE_MAP(CDoDazoUserAddWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(CDoDazoUserAddWindow::kClose, &CDoDazoUserAddWindow::OnCloseCommand)
  ON_COMMAND(CDoDazoUserAddWindow::kCancel, &CDoDazoUserAddWindow::OnCloseCommand)
  ON_COMMAND(CDoDazoUserAddWindow::kRegister, &CDoDazoUserAddWindow::OnRegister)
  ON_COMMAND(CDoDazoUserAddWindow::kNameLookup, &CDoDazoUserAddWindow::OnNameLookup)
  ON_COMMAND(CDoDazoUserAddWindow::kEmailLookup, &CDoDazoUserAddWindow::OnEmailLookup)
  ON_COMMAND_RANGE(CDoDazoUserAddWindow::kConsentBrowse, CDoDazoUserAddWindow::kPledgeBrowse,
                   &CDoDazoUserAddWindow::OnBrowse)
  ON_COMMAND_RANGE(CDoDazoUserAddWindow::kConsentForm, CDoDazoUserAddWindow::kPledgeForm,
                   &CDoDazoUserAddWindow::OnFormDownload)
  ON_MESSAGE(UM_EDIT_KEY, &CDoDazoUserAddWindow::OnEditTab)
  ON_MESSAGE(UM_BUTTON_TAB, &CDoDazoUserAddWindow::OnButtonTab)
  ON_MESSAGE(UM_UPLOAD_PROGRESS, &CDoDazoUserAddWindow::OnUploadProgress)
  ON_MESSAGE(UM_TRANSFER_DONE, &CDoDazoUserAddWindow::OnUploadDone)
  ON_MESSAGE(UM_ALERT_CLOSED, &CDoDazoUserAddWindow::OnAlertClosed)
  ON_MESSAGE(UM_DODAZO_REPLY, &CDoDazoUserAddWindow::OnReply)
  ON_MESSAGE(UM_FORM_DOWNLOAD_FAILED, &CDoDazoUserAddWindow::OnFormDownloadFailed)
END_MESSAGE_MAP()

CDoDazoUserAddWindow::~CDoDazoUserAddWindow() = default;

BOOL CDoDazoUserAddWindow::Create(CWnd* parent) {
  nameAddress_ = ReadConfigTable("DODAZO_DUPLICATE_NAME");
  emailAddress_ = ReadConfigTable("DODAZO_DUPLICATE_EMAIL");
  submitAddress_ = ReadConfigTable("DODAZO_DUPLICATE_SUBMIT");
  const CString cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          GetStockObject(WHITE_BRUSH));
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  const int x = (area.right - area.left - kWidth) / 2;
  const int y = (area.bottom - area.top - kFullHeight) / 2;
  return CreateEx(0, cls, kTitle, WS_POPUP, x, y, kWidth, kFullHeight, qv::SafeHwnd(parent), 0);
}

int CDoDazoUserAddWindow::OnCreate(LPCREATESTRUCT) {
  titleFont_ = DefaultFaceFont(17);
  textFont_ = DefaultFaceFont(16);
  CreateControls();
  loading_.Create(this);
  SetTimer(kFocusTimer, kFocusDelayMs);
  return 0;
}

void CDoDazoUserAddWindow::MakeButton(CUSkinButton& button, Control id, const CString& caption, const char* image,
                                      COLORREF back, COLORREF text) {
  if (button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(), this, id))
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), back, text, 16, TRUE);
}

void CDoDazoUserAddWindow::MakeEdit(CUSkinEdit& edit, Control id, DWORD extraStyle, const CString& hint) {
  if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle, CRect(), this, id)) return;
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, FALSE, hint,
                  RGB(0x99, 0x99, 0x99), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
}

void CDoDazoUserAddWindow::CreateControls() {
  const COLORREF white = RGB(255, 255, 255);
  MakeButton(close_, kClose, CString(), "btn_top_close_white.png", kBandColour, white);
  MakeButton(register_, kRegister, QStringLiteral(u"등록"), "form_btn_blue.png", white,
             qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour);
  MakeButton(cancel_, kCancel, QStringLiteral(u"취소"), "form_btn_white.png", white, RGB(0x33, 0x33, 0x33));
  MakeButton(consentForm_, kConsentForm, CString(), "btn_adduser_userinfo.png", white, 0);
  MakeButton(pledgeForm_, kPledgeForm, CString(), "btn_adduser_certification.png", white, 0);
  MakeEdit(name_, kName, 0, CString());
  MakeEdit(email_, kEmail, 0, CString());
  MakeEdit(company_, kCompany, 0, CString());
  if (phonePrefix_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), this, kPhonePrefix)) {
    phonePrefix_.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                         GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
    for (const char* prefix : {"011", "013", "016", "017", "018", "019", "010"})
      phonePrefix_.AddItem(CString(), QString::fromLatin1(prefix));
    phonePrefix_.SetCurSel(phonePrefix_.GetCount() - 1);
  }
  MakeEdit(phoneMiddle_, kPhoneMiddle, ES_NUMBER, CString());
  MakeEdit(phoneLast_, kPhoneLast, ES_NUMBER, CString());
  MakeButton(nameLookup_, kNameLookup, QStringLiteral(u"검색"), "btn_msg1.png", white, white);
  MakeButton(emailLookup_, kEmailLookup, QStringLiteral(u"중복체크"), "btn_msg1.png", white, white);
  MakeEdit(consentFile_, kConsentFile, 0, QStringLiteral(u"개인정보 수집·이용 동의서"));
  MakeEdit(pledgeFile_, kPledgeFile, 0, QStringLiteral(u"보안서약서"));
  MakeButton(consentBrowse_, kConsentBrowse, QStringLiteral(u"찾아보기"), "btn_msg1.png", white, white);
  MakeButton(pledgeBrowse_, kPledgeBrowse, QStringLiteral(u"찾아보기"), "btn_msg1.png", white, white);
}

CUSkinEdit& CDoDazoUserAddWindow::Edit(Control id) {
  switch (id) {
    case kEmail: return email_;
    case kCompany: return company_;
    case kPhoneMiddle: return phoneMiddle_;
    case kPhoneLast: return phoneLast_;
    case kConsentFile: return consentFile_;
    case kPledgeFile: return pledgeFile_;
    default: return name_;
  }
}

CUSkinButton& CDoDazoUserAddWindow::Button(Control id) {
  switch (id) {
    case kClose: return close_;
    case kCancel: return cancel_;
    case kNameLookup: return nameLookup_;
    case kEmailLookup: return emailLookup_;
    case kConsentBrowse: return consentBrowse_;
    case kPledgeBrowse: return pledgeBrowse_;
    case kConsentForm: return consentForm_;
    case kPledgeForm: return pledgeForm_;
    default: return register_;
  }
}

void CDoDazoUserAddWindow::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  KillTimer(kFocusTimer);
  name_.SetFocus();
}

void CDoDazoUserAddWindow::OnSize(UINT, int cx, int cy) {
  if (register_.m_hWnd == 0) return;
  auto placeImage = [](CUSkinButton& button, int x, int y) {
    button.MoveWindow(x, y, button.GetImageWidth(), button.GetImageHeight(), TRUE);
  };
  placeImage(close_, cx - 25, 8);
  placeImage(register_, cx / 2 - register_.GetImageWidth() - 5, cy - 40);
  placeImage(cancel_, cx / 2 + 5, cy - 40);
  name_.MoveWindow(120, 47, 150, 30);
  nameLookup_.MoveWindow(280, 47, 70, 25);
  email_.MoveWindow(120, 87, 150, 30);
  emailLookup_.MoveWindow(280, 87, 70, 25);
  company_.MoveWindow(120, 127, 230, 30);
  phonePrefix_.MoveWindow(120, 167, 70, 25);
  phoneMiddle_.MoveWindow(200, 167, 70, 30);
  phoneLast_.MoveWindow(280, 167, 70, 30);
  consentFile_.MoveWindow(24, 285, 246, 27);
  pledgeFile_.MoveWindow(24, 345, 246, 27);
  consentBrowse_.MoveWindow(280, 285, 70, 25);
  pledgeBrowse_.MoveWindow(280, 345, 70, 25);
  placeImage(consentForm_, 25, 420);
  placeImage(pledgeForm_, 25 + consentForm_.GetImageWidth(), 420);
}

void CDoDazoUserAddWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  PaintWindow(mem, client.Width(), client.Height());
  mem.CopyToTarget();
}

void CDoDazoUserAddWindow::PaintWindow(CDC& dc, int w, int h) {
  Gdiplus::Graphics graphics(&dc);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::SolidBrush white(Opaque(255, 255, 255));
  Gdiplus::SolidBrush black(Opaque(0, 0, 0));
  Gdiplus::Pen line(Opaque(0xDB, 0xDB, 0xDB), 1);
  graphics.FillRectangle(&white, 0, 0, w, h);
  Gdiplus::SolidBrush band(Opaque(0x19, 0x76, 0xB3));
  graphics.FillRectangle(&band, 0, 0, w, kBandHeight);
  Gdiplus::StringFormat centred;
  centred.SetAlignment(Gdiplus::StringAlignmentCenter);
  centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const Gdiplus::Font* title = titleFont_ != nullptr ? titleFont_->GetGdiPlusFont() : nullptr;
  const Gdiplus::Font* text = textFont_ != nullptr ? textFont_->GetGdiPlusFont() : nullptr;
  if (title != nullptr)
    graphics.DrawString(kTitle, -1, title, Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(w), kBandHeight), &centred,
                        &white);
  graphics.DrawLine(&line, 0, kBandHeight, w, kBandHeight);
  Gdiplus::StringFormat leftCentred;
  leftCentred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  // A label's y is the middle of its row's field.
  auto label = [&](const CString& caption, int y) {
    if (text != nullptr)
      graphics.DrawString(caption, -1, text,
                          Gdiplus::RectF(24, static_cast<Gdiplus::REAL>(y - 15), static_cast<Gdiplus::REAL>(w - 48), 30),
                          &leftCentred, &black);
  };
  label(QStringLiteral(u"이    름"), 60);
  label(QStringLiteral(u"이 메 일"), 100);
  label(QStringLiteral(u"회 사 명"), 140);
  label(QStringLiteral(u"전화번호"), 180);
  graphics.DrawLine(&line, 0, 205, w, 205);
  if (existingMode_ == 0) {
    Gdiplus::SolidBrush area(Opaque(0xFA, 0xFA, 0xFA));
    graphics.FillRectangle(&area, 0, 206, w, 267);
    if (text != nullptr) {
      Gdiplus::SolidBrush red(Opaque(0xFF, 0, 0));
      graphics.DrawString(QStringLiteral(u"※ 개인정보 수집·이용 동의서’ 와 ‘보안 서약서’ 미흡 시 사용이 중지 될 수 있습니다."),
                          -1, text, Gdiplus::RectF(24, 216, static_cast<Gdiplus::REAL>(w - 48), 40), nullptr, &red);
    }
    label(QStringLiteral(u"개인정보 수집·이용 동의서"), 270);
    label(QStringLiteral(u"보안서약서"), 330);
    graphics.DrawLine(&line, 0, 473, w, 473);
    Gdiplus::SolidBrush box(Opaque(0xE3, 0xE3, 0xE3));
    graphics.FillRectangle(&box, 24, 390, w - 48, 30);
    if (text != nullptr) {
      Gdiplus::SolidBrush blue(Opaque(0x3A, 0x76, 0xB3));
      graphics.DrawString(QStringLiteral(":::::::::: 서식 다운로드 ::::::::::"), -1, text,
                          Gdiplus::RectF(24, 390, static_cast<Gdiplus::REAL>(w - 48), 30), &centred, &blue);
    }
    Gdiplus::Pen frame(Opaque(0x3A, 0x76, 0xB3), 1);
    graphics.DrawRectangle(&frame, 24, 390, w - 48, 30 + consentForm_.GetImageHeight());
  }
  Gdiplus::Pen border(Opaque(0, 0, 0), 1);
  graphics.DrawRectangle(&border, 0, 0, w - 1, h - 1);
}

void CDoDazoUserAddWindow::OnLButtonDown(UINT, CPoint point) {
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CDoDazoUserAddWindow::OnCloseCommand() { PostMessage(WM_CLOSE); }

LRESULT CDoDazoUserAddWindow::OnEditTab(WPARAM wParam, LPARAM) {
  FocusNext(wParam, {{&name_, &nameLookup_},
                     {&email_, &emailLookup_},
                     {&company_, &phoneMiddle_},
                     {&phoneMiddle_, &phoneLast_},
                     {&phoneLast_, &register_}});
  return 0;
}

LRESULT CDoDazoUserAddWindow::OnButtonTab(WPARAM wParam, LPARAM) {
  FocusNext(wParam, {{&nameLookup_, &email_}, {&emailLookup_, &company_}, {&register_, &cancel_}, {&cancel_, &name_}});
  return 0;
}

void CDoDazoUserAddWindow::OnNameLookup() {
  StartLookup(name_, QStringLiteral(u"이름을 입력해 주세요"), nameAddress_, "[NAME]", kCoworkerNameLookup);
}

void CDoDazoUserAddWindow::OnEmailLookup() {
  StartLookup(email_, QStringLiteral(u"이메일을 입력해 주세요"), emailAddress_, "[EMAIL]", kCoworkerEmailLookup);
}

void CDoDazoUserAddWindow::StartLookup(CUSkinEdit& field, const CString& emptyNotice, const CString& templateText,
                                       const char* placeholder, int kind) {
  const CString value = field.GetText();
  if (value.isEmpty()) {
    Notice(emptyNotice);
    field.SetFocus();
    return;
  }
  loading_.Show();
  DodazoPostThread(FillCoworkerLookupAddress(templateText, placeholder, value), m_hWnd, kind);
}

LRESULT CDoDazoUserAddWindow::OnReply(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CoworkerReply> reply = qv::TakePosted<CoworkerReply>(wParam);
  loading_.Hide();
  if (reply == nullptr) return 0;
  if (reply->kind == kCoworkerSubmit) OnSubmitReply(reply->text);
  else OnLookupReply(reply->kind, reply->text);
  return 0;
}

void CDoDazoUserAddWindow::OnSubmitReply(const CString& text) {
  const CString result = GetJsonString(text, "result");
  const CString message = GetJsonString(text, "message");
  if (result == QLatin1String("success")) {
    registered_ = 1;
    CProcessor::GetInstance().RequestMyFolder(GetUsersTabWindow());
  }
  Notice(message);
}

void CDoDazoUserAddWindow::OnLookupReply(int kind, const CString& text) {
  const CoworkerLookup lookup = ReadCoworkerLookup(text);
  if (lookup.NothingFound()) {
    Notice(lookup.message);
    SetExistingCoworkerMode(false);
    SetPersonFieldsLocked(false);
    return;
  }
  if (!lookup.entries.empty()) OfferEntries(kind, lookup.entries);
}

void CDoDazoUserAddWindow::OfferEntries(int kind, const std::vector<CoworkerEntry>& entries) {
  CMenu menu;
  menu.CreatePopupMenu();
  for (std::size_t i = 0; i < entries.size(); ++i)
    menu.AppendMenu(MF_STRING, kFirstEntry + static_cast<UINT>(i), CoworkerMenuLine(entries[i]));
  menu.AppendMenu(MF_STRING, kNewEntry, QStringLiteral(u"신규 추가"));
  CRect field;
  (kind == kCoworkerEmailLookup ? email_ : name_).GetWindowRect(&field);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, field.left, field.bottom, kMenuWidth, CString(), CString(), 15, 1);
  if (chosen == kNewEntry) StartNewEntry();
  else if (chosen >= kFirstEntry && chosen - kFirstEntry < entries.size()) TakeEntry(entries[chosen - kFirstEntry]);
}

void CDoDazoUserAddWindow::TakeEntry(const CoworkerEntry& entry) {
  name_.SetText(entry.name);
  company_.SetText(entry.company);
  email_.SetText(entry.email);
  consentFile_.SetText(entry.agreement);
  pledgeFile_.SetText(entry.promise);
  SetExistingCoworkerMode(true);
  const CoworkerPhoneFields phone = SplitCoworkerPhone(entry.phone);
  if (phone.split) {
    phoneMiddle_.SetText(phone.middle);
    phoneLast_.SetText(phone.last);
    for (int k = 0; k < phonePrefix_.GetCount(); ++k)
      if (phonePrefix_.GetItemText(k) == phone.prefix) phonePrefix_.SetCurSel(k);
  }
  SetPersonFieldsLocked(true);
}

void CDoDazoUserAddWindow::StartNewEntry() {
  for (CUSkinEdit* edit : {&company_, &email_, &consentFile_, &pledgeFile_, &phoneMiddle_, &phoneLast_})
    edit->SetText(CString());
  email_.SetFocus();
  SetExistingCoworkerMode(false);
}

void CDoDazoUserAddWindow::SetPersonFieldsLocked(bool locked) {
  for (CUSkinEdit* edit : {&company_, &email_, &consentFile_, &pledgeFile_, &phoneMiddle_, &phoneLast_})
    edit->SetEditable(locked ? FALSE : TRUE);
  phonePrefix_.EnableWindow(locked ? FALSE : TRUE);
}

void CDoDazoUserAddWindow::SetExistingCoworkerMode(bool existing) {
  existingMode_ = existing ? 1 : 0;
  for (CWnd* control : std::initializer_list<CWnd*>{&consentFile_, &pledgeFile_, &consentBrowse_, &pledgeBrowse_,
                                                    &consentForm_, &pledgeForm_})
    control->ShowWindow(existing ? SW_HIDE : SW_SHOW);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), existing ? kExistingHeight : kFullHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void CDoDazoUserAddWindow::OnBrowse(UINT id) {
  const CString path = ChooseFileToOpen(this, kDocumentFilter);
  if (path.isEmpty()) return;
  (id == kConsentBrowse ? consentFile_ : pledgeFile_).SetText(path);
}

void CDoDazoUserAddWindow::OnFormDownload(UINT id) {
  const bool consent = id == kConsentForm;
  const CString suggested = consent ? QStringLiteral(u"개인정보 수집 이용 동의서.hwp") : QStringLiteral(u"보안 서약서.hwp");
  const CString path = ChooseFormSavePath(this, suggested);
  if (path.isEmpty()) return;
  const CString address = ReadIniCached("AUTHORIZATION", consent ? "AGREEMENT" : "PROMISE", "Client.ini", CString());
  DodazoDownloadThread(address, path, m_hWnd);
}

LRESULT CDoDazoUserAddWindow::OnFormDownloadFailed(WPARAM, LPARAM) {
  Notice(QStringLiteral(u"서식 다운로드에 실패하였습니다."));
  return 0;
}

bool CDoDazoUserAddWindow::CopyDocument(const CString& sourcePath, const CString& base, CStringArray& uploads) {
  if (sourcePath.isEmpty() || !QFileInfo(sourcePath).isFile()) return true;  // nothing of this kind to send
  const CString copy = GetPhotoTempFilePath(CoworkerDocumentCopyName(base, sourcePath));
  QFile::remove(copy);
  if (!QFile::copy(sourcePath, copy)) return false;
  uploads.push_back(copy);
  return true;
}

void CDoDazoUserAddWindow::OnRegister() {
  loading_.Show();
  CStringArray uploads;
  // A document that cannot be copied would go missing from the registration: it fails as
  // its upload would.
  if (!CopyDocument(consentFile_.GetText(), "agreemen", uploads) || !CopyDocument(pledgeFile_.GetText(), "promise", uploads)) {
    loading_.Hide();
    Notice(QStringLiteral(u"파일 업로드를 실패하였습니다."));
    return;
  }
  const CString key = CoworkerUploadKey(GetMyUserId(), MakeTimeKey());
  if (uploads.isEmpty()) {
    qv::PostOwnedInLParam(m_hWnd, UM_TRANSFER_DONE, 1, std::make_unique<CString>(key));
    return;
  }
  CFileTransferMgr::GetInstance().StartFileListUpload(uploads, m_hWnd, key);
}

LRESULT CDoDazoUserAddWindow::OnUploadProgress(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  return 0;
}

CString CDoDazoUserAddWindow::PhoneText() const {
  return phonePrefix_.GetItemText(phonePrefix_.GetCurSel()) + phoneMiddle_.GetText() + phoneLast_.GetText();
}

LRESULT CDoDazoUserAddWindow::OnUploadDone(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(lParam);
  if (wParam != 1) {
    loading_.Hide();
    Notice(QStringLiteral(u"파일 업로드를 실패하였습니다."));
    return 0;
  }
  const CoworkerSubmitValues values{email_.GetText(), name_.GetText(), company_.GetText(), GetMyUserId(), key, PhoneText()};
  DodazoPostThread(FillCoworkerSubmitAddress(submitAddress_, values), m_hWnd, kCoworkerSubmit);
  return 0;
}

LRESULT CDoDazoUserAddWindow::OnAlertClosed(WPARAM, LPARAM) {
  if (registered_ == 1) PostMessage(WM_CLOSE);
  return 0;
}

void CDoDazoUserAddWindow::Notice(const CString& text) {
  lastNotice_ = text;
  ShowAlertBox(text, m_hWnd);
}

CDoDazoUserAddWindow* OpenCoworkerRegistrationWindow(CWnd* parent) {
  auto* window = new CDoDazoUserAddWindow();
  if (!window->Create(parent)) {
    delete window;
    return nullptr;
  }
  window->ShowWindow(SW_SHOW);
  window->UpdateWindow();
  window->SetForegroundWindow();
  return window;
}
