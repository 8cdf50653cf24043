// The road of a written note in the first-generation view: the composing form filled
// from the open record, the send question, the checks in their fixed order, the
// information barrier's department answer, the pictures of the body saved as PNG
// attachments, the upload through the frame's pop-up and the note's assembly, local
// copy and hand-off to the server.
#include <QDir>
#include <algorithm>
#include <array>
#include <QFileInfo>
#include <memory>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/startup_switches.h"
#include "common/debug_log.h"
#include "platform/window/owned_post.h"
#include "storage/dept_send_rule.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/paste_refused.h"
#include "common/resident_number.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "files/documents/decrypt_mgr.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "notes/write/note_content_limit.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// The bit of the blocked-permission flags that forbids sending. The two words below it mark
// questions whose answers OnPeerAnswer tells apart by their first word.
constexpr int kSendBlockedBit = 0x1;
constexpr const char* kSendAnswer = "SEND";
constexpr const char* kResidentAnswer = "CHECKRESIDENT";

CString UserSetting(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

bool SiteIs(const char* code) { return GetSiteCode() == QLatin1String(code); }

// Two sites have fixed levels; elsewhere the site profile decides. A result of 0 or less switches
// the department check off in ValidateAndPrepare.
int DepartmentSendLevel() {
  if (SiteIs("SITE23")) return 1;
  if (SiteIs("SITE31")) return 2;
  return qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
}

CString PickerTitle() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault)) +
         QStringLiteral(" Picker");
}

bool IsCloudReference(const CString& cell) {
  return cell.startsWith(QLatin1String("[CLOUDFILE]")) || cell.startsWith(QLatin1String("[CLOUDFOLDER]"));
}

qint64 AttachLimitMegabytes(bool& limited) {
  // The note's own limit comes first, then the general one, then 1024. A value of 0, a negative
  // one or text that is not a number leaves limited false, so no limit applies.
  CString text = UserSetting("MAX_FILE_MSG");
  if (text.isEmpty()) text = UserSetting("MAX_FILE");
  if (text.isEmpty()) text = QStringLiteral("1024");
  const qint64 limit = text.toLongLong();
  limited = limit > 0;
  return limit;
}

}  // namespace

// ---- the composing form ----

void CMessageView::FillComposeForm() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray unknown;
  for (qsizetype i = 0; i < record_.recipientIds.size(); ++i) {
    const CString& id = record_.recipientIds[i];
    // The names may be fewer than the ids; a recipient without one is added with an empty name
    // instead of reading past the end.
    const CString name = i < record_.recipientNames.size() ? record_.recipientNames[i] : CString();
    if (id.contains(QLatin1String("{GROUP}")) && record_.groupKey.isEmpty()) {
      // The key is what follows the first closing brace, so "{GROUP}D1" is added as group D1.
      receiverList_.AddGroupEntry(id.mid(id.indexOf(QLatin1Char('}')) + 1), name, TRUE, FALSE);
      continue;
    }
    receiverList_.AddEntry(id, name, TRUE, FALSE, -1, TRUE);
    // Ids missing from the local store are collected so that their details can be requested
    // together once the form is filled.
    if (store.FindUser(id) == nullptr) unknown << id;
  }
  if (!record_.groupKey.isEmpty()) {
    if (record_.perPosition != 0)
      receiverList_.AddPositionGroupEntries(record_.groupKey, record_.groupName, TRUE, FALSE);
    else
      receiverList_.AddGroupEntry(record_.groupKey, record_.groupName, TRUE, FALSE);
  }
  const CString& bodyText = record_.body;
  const qsizetype rtf = bodyText.indexOf(QLatin1String("{RTF}"));
  // SendNote stores a body as plain text, "{RTF}" and rich text, both taken from the same editor.
  // Only the part after the five-character marker is loaded, otherwise the text would appear
  // twice. For "hi{RTF}x" the marker is at 2 and loading starts at 7.
  if (rtf > 0) {
    body_.AppendRtfOrText(bodyText.mid(rtf + 5));
  } else if (const qsizetype middle = bodyText.indexOf(QLatin1String("{MIDDLERTF}")); middle >= 0) {
    // Here the text before the marker is content of its own and is kept, followed by the rich part
    // after the eleven characters of the marker.
    body_.AppendTextWithEmoticons(bodyText.left(middle));
    body_.AppendRtfOrText(bodyText.mid(middle + 11));
  } else if (!bodyText.isEmpty()) {
    body_.AppendTextWithEmoticons(bodyText);
  }
  bool limited = false;
  const qint64 limit = AttachLimitMegabytes(limited);
  const CString tokens = body_.GetTextWithObjectTokens();
  qint64 total = 0;
  for (const CString& path : record_.attachPaths) {
    const QFileInfo file(path);
    CString name = file.isFile() ? file.fileName() : CString();
    qint64 size = file.isFile() ? file.size() : 0;
    // A document described by the record's JSON takes its name and size from there, because its
    // path need not be a file on this machine.
    if (!record_.docFileId.isEmpty() && IsJsonText(record_.docFileId) &&
        GetJsonString(record_.docFileId, "filename") == path) {
      name = GetJsonString(record_.docFileId, "filename");
      Json::Value document;
      ParseJsonText(record_.docFileId, document);
      size = document.get("fileLength", 0).asInt64();
    }
    // A file is a picture of the body if its name has the picture prefix or if the body's tokens
    // contain "/" and the first three characters of the name. It is tied to its token, without the
    // extension, and neither listed as an attachment nor counted in the total.
    if (name.startsWith(QStringLiteral(u"(그림")) || (!name.isEmpty() && tokens.contains(QLatin1Char('/') + name.left(3)))) {
      body_.AddPictureToken(name.left(name.indexOf(QLatin1Char('.'))), path);
      continue;
    }
    if (name.isEmpty()) continue;
    total += size;
    // The limit is in megabytes: 1024 allows exactly 1073741824 bytes, and one more stops the
    // loop. Rows added before that stay, while the file that crossed the limit and those after it
    // are not added.
    if (limited && total > limit * 1048576) {
      CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
      text.replace("[FILE_LENGTH]", QString::number(limit));
      SystemMessageBox(text, MB_ICONERROR);
      break;
    }
    attachList_.AddFileEntry(path, name, QString::number(size), CString(), FALSE, CString(), CString(), CString());
  }
  if (UserSetting("CHINESS_WALL") == QLatin1String("Y") && !unknown.isEmpty())
    RequestUserInfoList(unknown, GetSafeHwnd());
  if (!record_.picturePath.isEmpty()) SetPicture(record_.picturePath);
  CRect client;
  GetClientRect(&client);
  // Filling the form does not resize the window, so the layout is run by hand with the current
  // client size.
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  body_.SetSel(0, 0);
  body_.SetFontRecord(TRUE);
}

// ---- Send and its questions ----

void CMessageView::OnSend() {
  // A configured count takes precedence over the ini switch: with "3", three receiver rows bring
  // the question and two do not. Rows are counted, so a group entry counts as one. Without a
  // count, the ini value must be "Y".
  const CString count = UserSetting("QUESTION_SEND_MESSAGE_USER_COUNT");
  const bool ask = !count.isEmpty() ? receiverList_.GetRowCount() >= count.toInt()
                                    : ReadIniCached("MESSAGE", "USE_MESSAGE_QUESTION_ALERT", "Client.ini", "N") ==
                                          QLatin1String("Y");
  if (!ask) {
    ValidateAndPrepare();
    return;
  }
  CString text = Text("ST_QUESTION_SEND", u"오프라인 사용자가 수신자에 포함된 경우\r\n서버를 경유해 쪽지가 전송됩니다.");
  text.replace("[COUNT]", count);
  CWnd* frame = GetParent();
  ShowConfirmBox(text, frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), CStringArray{kSendAnswer},
                 GetSafeHwnd(), CString(), CString());
}

LRESULT CMessageView::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  // The words are taken over before anything else, so they are released on every return path.
  std::unique_ptr<CStringArray> words = qv::TakePosted<CStringArray>(lParam);
  if (!words || words->isEmpty()) return 0;
  const bool accepted = wParam == 1;
  const CString& first = words->front();
  // The resident-number answer is handled before the general refusal below, because a "no" has
  // work to do as well: the remembered positions are dropped and the next Send asks afresh. A
  // "yes" goes through OnSend again, so the text is scanned once more before it is masked.
  if (first == QLatin1String(kResidentAnswer)) {
    residentChecked_ = accepted ? 1 : 0;
    if (accepted) OnSend();
    else residentPositions_.clear();
    return 0;
  }
  if (!accepted) return 0;
  // Each branch checks the number of words as well as the first, so the indexes used in it exist.
  // A question added elsewhere must keep its word count in step with this list.
  if (words->size() == 1 && first == QLatin1String(kSendAnswer)) {
    ValidateAndPrepare();
  } else if (words->size() == 2 && first == QLatin1String("OPENLINKFILE")) {
    OpenConfirmedFile((*words)[1]);
  } else if (words->size() == 5 && first == QLatin1String("DOWNLOADAS")) {
    // The overwrite was accepted: the file the question was about goes to its target.
    if (!pendingSaveKey_.isEmpty()) StartSaveDownload(pendingSaveKey_, (*words)[1]);
    pendingSaveKey_.clear();
  } else if (words->size() == 1 && first == QLatin1String("CLEARATTACH")) {
    attachList_.ClearAllItems(TRUE);
  } else if (words->size() == 1 && first == QLatin1String("CLEARRECEIVER")) {
    receiverList_.ClearAllItems(TRUE);
    // Each message gets a string of its own, because a posted value belongs to the one handler
    // that takes it.
    for (UINT message : {UM_ROUND_USER_COUNT, UM_ROUND_GROUP_COUNT})
      qv::PostOwned(GetSafeHwnd(), message, std::make_unique<CString>(QStringLiteral("0")));
  } else if (words->size() > 2 && first == QLatin1String("DELETE")) {
    // The server is told about the deletion only when mobile use is on and the view is reading a
    // note. The local copy is deleted in either case, and then the frame is asked to close.
    if (Switches().useMobile.load() != 0 && Reads())
      CProcessor::GetInstance().SendDeleteMessage(GetMyUserId(), (*words)[2]);
    CDBEmulator::GetInstance().DeleteMessage((*words)[2], CString(), true);
    if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
  }
  return 0;
}

// ---- the checks ----

void CMessageView::CollectBodyPictures() {
  bodyPictures_.clear();
  std::vector<QImage> bitmaps;
  CStringArray links;
  body_.GetObjectFiles(bitmaps, links);
  // Images and names are matched by index, and the loop stops at the shorter list. Only objects
  // with the picture prefix and a real image are kept; Prepare later saves them as files.
  for (size_t i = 0; i < bitmaps.size() && i < static_cast<size_t>(links.size()); ++i) {
    const CString& name = links[static_cast<qsizetype>(i)];
    if (!name.startsWith(QStringLiteral(u"(그림")) || bitmaps[i].isNull()) continue;
    bodyPictures_.emplace_back(bitmaps[i], name);
  }
}

// Every refusal returns before Prepare, so until then no note key exists and sending stays
// enabled. Two questions leave this method and resume elsewhere: the resident-number box, which
// runs it again from the start, and the department request, which continues in OnPartAvailability.
void CMessageView::ValidateAndPrepare() {
  if (!Composes()) return;
  if (receiverList_.GetRowCount() == 0) {
    NoticeOverFrame(QStringLiteral(u"수신자를 선택하세요"));
    return;
  }
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kSendBlockedBit) != 0) {
    NoticeOverFrame(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
    return;
  }
  CStringArray departments;
  receiverList_.GetGroupIds(departments);
  if (const int level = DepartmentSendLevel(); level > 0) {
    for (const CString& department : departments) {
      if (!IsDeptSendRefused(CDBEmulator::GetInstance().Directory(), department, level)) continue;
      CString text = Text("ST_ENABLE_DEPT_MESSAGE", u"수신처는 [DEPT]단계 이하만 가능합니다");
      // The number shown is one more than the level used in the check: level 1 is reported as 2.
      text.replace("[DEPT]", QString::number(level + 1));
      SystemMessageBox(text, MB_ICONINFORMATION);
      return;
    }
  }
  // The pictures are collected before the barrier checks, because a body picture counts as a file
  // there just as an attachment does.
  CollectBodyPictures();
  CString tokens = body_.GetTextWithObjectTokens();
  if (!IsSite11Edition()) {
    const CString refusal = NoteContentLimitRefusal(NoteContentLength(tokens, body_.GetRtfText()));
    if (!refusal.isEmpty()) {
      SystemMessageBox(refusal, MB_ICONERROR);
      return;
    }
  }
  if (SiteIs("SITE34")) {
    // Each Send scans the text it is about to send; a masking the user accepted
    // applies only to the very text that was scanned.
    std::vector<std::int32_t> positions;
    FindNumberPatterns(tokens, positions, QStringLiteral("\r"));
    // The positions found now are compared with those the user was asked about. If an edit has
    // moved, added or removed a match, the earlier consent no longer fits and the question is
    // asked again.
    const bool sameText = !residentPositions_.empty() &&
                          std::vector<int>(positions.begin(), positions.end()) == residentPositions_;
    if (!positions.empty() && (residentChecked_ == 0 || !sameText)) {
      residentChecked_ = 0;
      residentPositions_.assign(positions.begin(), positions.end());
      CWnd* frame = GetParent();
      ShowConfirmBox(QStringLiteral(u"주민등록패턴이 감지되었습니다.\n주민등록번호 뒤 6자리를 *로 변환하여 전송하시겠습니까?"),
                     frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), CStringArray{kResidentAnswer},
                     GetSafeHwnd(), CString(), CString());
      return;
    }
    if (!positions.empty()) {
      // Every remembered position becomes "*" in the copied text, which then replaces the body, so
      // the upload and the note both work on the masked text. The consent is cleared afterwards
      // and serves for one send only.
      for (const int at : residentPositions_)
        if (at >= 0 && at < tokens.size()) tokens[at] = QLatin1Char('*');
      body_.SetTextWithEmoticons(tokens);
    }
    residentPositions_.clear();
    residentChecked_ = 0;
  }
  // An empty body is accepted when something is attached; Prepare then puts a placeholder text
  // into it.
  if (tokens.isEmpty() && attachList_.GetRowCount() == 0) {
    NoticeOverFrame(QStringLiteral(u"쪽지 내용을 입력하세요"));
    return;
  }
  // The times are compared as text, which gives the order in time only while both keys have the
  // same digit layout. The test applies only to a reserved note with a time set.
  if (reserved_ != 0 && !reserveTime_.isEmpty() && reserveTime_ < MakeTimeKey(12)) {
    NoticeOverFrame(QStringLiteral(u"예약 전송 시간이 현재 시간보다 이전입니다."));
    return;
  }
  if (UserSetting("CHINESS_WALL") == QLatin1String("Y")) {
    CStringArray users;
    receiverList_.GetUserIds(users);
    CDBEmulator& store = CDBEmulator::GetInstance();
    const bool files = !bodyPictures_.empty() || attachList_.GetRowCount() > 0;
    // A note without files is refused here only if no department is among the receivers; with
    // departments it goes on to the checks below. A note with files is refused as soon as one
    // listed user lacks the availability asked for.
    if (!files && !users.isEmpty() && store.AllUsersHaveAvailability(users, 2, 0) && departments.isEmpty()) {
      NoticeOverFrame(Text("ST_CHINESS_WALL_CANNOT_MESSAGE_USER", u"해당 부서의 사용자에게는 쪽지를 보낼 수 없습니다."));
      return;
    }
    if (files && !users.isEmpty() && !store.AllUsersHaveAvailability(users, 2, 2)) {
      NoticeOverFrame(Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
      return;
    }
    if (UserSetting("CHINESS_WALL_TYPE") == QLatin1String("PART CHECK") && !departments.isEmpty()) {
      // Departments can be judged only by the server, so the method ends here and the answer
      // decides whether Prepare runs.
      CProcessor::GetInstance().RequestPartAvailable(departments, GetSafeHwnd());
      return;
    }
  }
  Prepare(false);
}

LRESULT CMessageView::OnPartAvailable(WPARAM wParam, LPARAM lParam) {
  OnPartAvailability(qv::TakePostedValue<CString>(wParam), static_cast<int>(lParam));
  return 0;
}

void CMessageView::OnPartAvailability(const CString& departments, int level) {
  // The answer comes some time after the request, so the view must first prove to be composing
  // still.
  if (!Composes()) return;
  CStringArray names;
  for (const CString& key : departments.split(QLatin1Char(','), Qt::SkipEmptyParts))
    names << receiverList_.GetGroupName(key);
  const CString joined = names.join(QStringLiteral(", "));
  // Files need level 2 and text alone needs level 1: at level 1 a plain note goes out, while the
  // same note with an attachment is refused. The department names are listed in the notice so that
  // the user knows whom to remove.
  const bool files = !bodyPictures_.empty() || attachList_.GetRowCount() > 0;
  if (files) {
    const CString text = Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.");
    if (level < 2) {
      NoticeOverFrame(text + QStringLiteral(u"\n해당부서 : ") + joined);
      return;
    }
    CStringArray users;
    // The individual receivers are read afresh and checked again, since the department answer says
    // nothing about them and the list may have changed since the request.
    receiverList_.GetUserIds(users);
    if (!users.isEmpty() && !CDBEmulator::GetInstance().AllUsersHaveAvailability(users, 2, 2)) {
      NoticeOverFrame(text);
      return;
    }
  } else if (level < 1) {
    NoticeOverFrame(Text("ST_CHINESS_WALL_CANNOT_MESSAGE_USER", u"해당 부서의 사용자에게는 쪽지를 보낼 수 없습니다.") +
                    QStringLiteral(u"\n해당부서 : ") + joined);
    return;
  }
  Prepare(true);
}

// ---- preparing and uploading ----

void CMessageView::Prepare(bool shortForm) {
  // Sending is disabled first so that a second click cannot start the same note twice. The ways
  // out that send nothing, a document that cannot be read and a failed SendNote, enable it again.
  DisableSend();
  if (body_.GetTextWithObjectTokens().isEmpty()) body_.AppendTextWithEmoticons(QStringLiteral(u"내용 없음"));
  timeKey_ = MakeTimeKey(18);
  // The user id and time key form the note's key. It names the picture folder and identifies the
  // local copy, the upload and the outgoing note, so it must be set before any of them.
  record_.key = GetMyUserId() + QLatin1Char('_') + timeKey_;
  if (!bodyPictures_.empty()) {
    const CString folder = GetMessageDownloadFolder() + QLatin1Char('/') + record_.key;
    QDir().mkpath(folder);
    for (const auto& [image, name] : bodyPictures_) {
      const CString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
      // A picture that cannot be written is left out of the attachments, and the others go on.
      if (!image.save(path, "PNG")) continue;
      attachList_.AddFileEntry(path, name + QStringLiteral(".png"), QString::number(QFileInfo(path).size()),
                               record_.key, FALSE, CString(), CString(), CString());
    }
  }
  CStringArray uploads;
  for (int row = 0; row < attachList_.GetRowCount(); ++row) {
    if (attachList_.GetItemText(row, 0) != QLatin1String("FILE")) continue;
    CString path = attachList_.GetItemText(row, 1);
    if (IsCloudReference(path)) continue;
    // The short form, used after a department answer, takes each FILE row's path as it stands
    // unless it is a cloud reference. Otherwise each document must first be made readable, which
    // may change the local path, and one failure stops the whole send.
    if (!shortForm) {
      if (!TakeReadableDocument(path, m_hWnd)) {
        EnableSend();
        return;
      }
      const CString server = attachList_.GetItemText(row, 6);
      // A row is already on the server if it has both an address and an end date, as
      // ApplyCoeditAnswer writes them, or if its address cell holds JSON. Such a row is not
      // uploaded again.
      if ((!server.isEmpty() && !attachList_.GetItemText(row, 7).isEmpty()) || IsJsonText(server)) continue;
    }
    uploads << path;
  }
  // The note's picture travels with the upload too, so the note goes out directly only when there
  // is neither a file nor a picture.
  if (uploads.isEmpty() && picturePath_.isEmpty()) {
    SendNote(1, CString());
    return;
  }
  auto* frame = dynamic_cast<CMessageWindow*>(GetParent());
  if (frame == nullptr) {
    SendNote(0, CString());
    return;
  }
  frame->ShowUploadProgress(uploads, picturePath_, record_.key, TRUE);
}

// ---- the note ----

void BuildFirstGenerationReceivers(const std::vector<std::array<CString, 3>>& rows, bool perPosition, bool myGroup,
                                   CString& keys, CString& labels) {
  CStringArray keyList, labelList;
  struct Merged {
    CString department;
    CString key;
  };
  std::vector<Merged> merged;
  const CString groupPrefix = myGroup ? QStringLiteral("{GROUP_MY}") : QStringLiteral("{GROUP}");
  for (const auto& [kind, key, name] : rows) {
    const bool group = kind == QLatin1String("GROUP");
    if (!perPosition) {
      CString sent = key;
      // A key may carry an addition after "@^^@" that is not sent: "D1@^^@x" becomes "D1", and for
      // a group "{GROUP}D1". A separator at the very start is left alone, since cutting there
      // would leave an empty key.
      if (const qsizetype at = sent.indexOf(QLatin1String("@^^@")); at > 0) sent = sent.left(at);
      if (group) sent = groupPrefix + sent;
      keyList << sent;
      labelList << sent + QLatin1Char('\\') + name;
      continue;
    }
    if (!group) {
      keyList << key;
      labelList << key + QLatin1Char('\\') + name;
    } else if (!key.contains(QLatin1Char('|'))) {
      keyList << QStringLiteral("{GROUP}") + key;
      labelList << QStringLiteral("{GROUP}") + key + QLatin1Char('\\') + name;
    } else {
      const qsizetype bar = key.indexOf(QLatin1Char('|'));
      const CString department = key.left(bar);
      // Positions of one department are joined into one key. "D1|P1" starts the entry "D1^P1", and
      // a later "D1|P2" adds its part with the bar, giving "D1^P1|P2". Entries stay in order of
      // first appearance and follow all other keys in the result.
      auto found = std::find_if(merged.begin(), merged.end(), [&](const Merged& m) { return m.department == department; });
      if (found == merged.end()) merged.push_back({department, department + QLatin1Char('^') + key.mid(bar + 1)});
      else found->key += key.mid(bar);
    }
  }
  for (const Merged& m : merged) keyList << groupPrefix + m.key;
  // Keys are separated by commas and labels by slashes, with a backslash between key and name
  // inside a label. Two plain users give "a,b" and "a\A/b\B".
  keys = keyList.join(QLatin1Char(','));
  labels = labelList.join(QLatin1Char('/'));
}

void CMessageView::SendNote(int success, const CString& errorText) {
  auto closePicker = [] {
    if (const HWND picker = ::FindWindow(CString(), PickerTitle()); picker != 0) ::PostMessage(picker, WM_CLOSE, 0, 0);
  };
  // Zero means that the transfer failed: nothing is stored or sent, and the composed note stays
  // open for another try. Any other value goes on to the assembly.
  if (success == 0) {
    NoticeOverFrame(errorText.isEmpty() ? QStringLiteral(u"파일 전송을 실패하였습니다.") : errorText);
    EnableSend();
    closePicker();
    return;
  }
  std::vector<std::array<CString, 3>> rows;
  for (int row = 0; row < receiverList_.GetRowCount(); ++row)
    rows.push_back({receiverList_.GetItemText(row, 0), receiverList_.GetItemText(row, 1),
                    receiverList_.GetItemText(row, 2)});
  CString keys, labels;
  BuildFirstGenerationReceivers(rows, record_.perPosition != 0, record_.isMyGroup != 0, keys, labels);
  const CString plain = body_.GetTextWithObjectTokens();
  const CString rich = body_.GetRtfText();
  const CString content = plain + QStringLiteral("{RTF}") + rich;
  // Two attachment lists are built side by side. The local one keeps the full path so that the
  // sender's copy can find the file again, while the wire list carries the name only.
  CString localList, wireList;
  for (int row = 0; row < attachList_.GetRowCount(); ++row) {
    if (attachList_.GetItemText(row, 0) != QLatin1String("FILE")) continue;
    const CString separator = row > 0 ? QStringLiteral("/") : CString();
    const CString server = attachList_.GetItemText(row, 6);
    // A server address stands for the whole item in both lists, without a name or size added.
    if (!server.isEmpty()) {
      localList += separator + server;
      wireList += separator + server;
      continue;
    }
    const CString path = attachList_.GetItemText(row, 1);
    const CString size = attachList_.GetItemText(row, 3);
    const CString escaped = EscapeReservedChars(path, 15, true);
    localList += separator + escaped + QLatin1Char('\\') + size;
    // The name is escaped as well: a "\" or "/" in it would break the item apart.
    const CString name = path.startsWith(QLatin1String("[CLOUD")) ? escaped
                                                                   : EscapeReservedChars(attachList_.GetItemText(row, 2), 15, true);
    wireList += separator + name + QLatin1Char('\\') + size;
  }
  const CString subject = subjectCreated_ ? subject_.GetText() : CString();
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool stored = store.InsertMessage(record_.key, GetMyUserId(), GetMyName() + QLatin1Char(' ') + GetMyPosition(), GetMyDeptName(),
                      timeKey_, 1, subject, picturePath_, content, localList, labels, reserveTime_, CString(), 0, 0, 0,
                      0, hideReceivers_);
  // A failed local copy is only logged; the note is still sent to the server.
  if (!stored) DebugLog("note view: the local copy of %s was not stored\n", record_.key);
  if (readNotify_ != 0) {
    // The receivers tracked for reading are the sent keys, so a group is recorded as one entry
    // under its group key.
    const CStringArray receivers = keys.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!receivers.isEmpty()) store.InsertMessageReadNotify(record_.key, receivers);
  }
  if (important_ != 0) store.InsertImportantMessage(record_.key, keys, timeKey_, 1);
  OutgoingNote note;
  note.deliveryIds = keys;
  note.subject = subject;
  note.noteId = record_.key;
  // The note carries a fixed picture name whenever a picture is set, so the local path does not
  // leave this machine.
  note.pictureName = picturePath_.isEmpty() ? CString() : QStringLiteral("default.png");
  note.attachments = wireList;
  note.receivers = labels;
  note.body = plain;
  note.richText = rich;
  note.reserved = reserved_ != 0;
  note.reservedTime = reserveTime_;
  note.hideReceivers = hideReceivers_ != 0;
  note.important = important_ != 0;
  note.toMobile = false;
  CProcessor::GetInstance().SendMessageFromPc(note);
  sent_ = true;
  CWnd* frame = GetParent();
  // The setting is a negative: "N" shows the completion box and leaves the frame open here, while
  // "Y", also the default, closes the frame without a message.
  if (ReadIniCached("MESSAGE", "DO_NOT_USE_MESSAGE_ALERT", "Client.ini", "Y") == QLatin1String("N"))
    ShowAlertBox(Text("ST_FILE_COMPLETE", u"전송을 완료하였습니다."), frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(),
                 0, TRUE);
  else if (frame != nullptr)
    frame->PostMessage(WM_CLOSE);
  closePicker();
}

// ---- the barrier guards of dropped files and captures ----

bool CMessageView::BarrierAllowsFiles(const CStringArray& userIds) const {
  if (UserSetting("CHINESS_WALL") != QLatin1String("Y")) return true;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // Each user except the sender must have availability of exactly 2, and one who does not refuses
  // the files for all. An empty list passes.
  for (const CString& id : userIds)
    if (!IsSameUserId(id) && store.GetUserMessageAvailability(id) != 2) return false;
  return true;
}

bool CMessageView::FileBarrierSet() const { return fileBarrier_ != 0; }

LRESULT CMessageView::OnCheckFileBarrier(WPARAM, LPARAM) {
  // The field holds the verdict of the latest check and is cleared first, so an earlier refusal
  // does not outlive a change of receivers. A refusal also sets the shared paste flag, which is
  // not reset here.
  fileBarrier_ = 0;
  CStringArray users;
  receiverList_.GetUserIds(users);
  if (!BarrierAllowsFiles(users)) {
    fileBarrier_ = 1;
    qv::PasteRefused() = true;
    NoticeOverFrame(Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
  }
  return 0;
}

LRESULT CMessageView::OnCaptureReady(WPARAM wParam, LPARAM) {
  // The path is taken over before the barrier check, so the posted value is released even when the
  // capture is refused.
  const CString path = qv::TakePostedValue<CString>(wParam);
  CStringArray users;
  receiverList_.GetUserIds(users);
  if (!BarrierAllowsFiles(users)) {
    NoticeOverFrame(Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
    return 0;
  }
  if (body_.GetTextLength() == 0) body_.AppendTextWithEmoticons(CString());
  body_.InsertPictureFile(path);
  return 0;
}
