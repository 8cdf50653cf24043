#include "notes/write/message_edit2.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "common/alert_box.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_escapes.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "notes/box/note_markup.h"
#include "notes/write/note_attachments.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

constexpr qsizetype kLongestName = 100;
constexpr int kAttachBlockedBit = 0x10;


}  // namespace

BEGIN_MESSAGE_MAP(CMessageEdit2, CURichEditCtrl)
  ON_MESSAGE(WM_DROPFILES, &CMessageEdit2::OnDroppedFiles)
END_MESSAGE_MAP()

CStringArray CMessageEdit2::GetLocalAttachments() const { return LocalAttachments(*this); }

qint64 CMessageEdit2::GetLocalAttachmentsSize() const {
  qint64 total = 0;
  for (const CString& path : GetLocalAttachments()) total += QFileInfo(path).size();
  return total;
}

void CMessageEdit2::Notice(const CString& text) {
  if (IsSite11Edition()) ShowAlertBox(text, GetSafeHwnd());
  else MessageBox(GetSafeHwnd(), text, GetApplicationName(), MB_OK | MB_ICONERROR);
}

bool CMessageEdit2::AcceptFile(const CString& path, CStringArray* refusedExtensions) {
  return PassesFileChecks(path, refusedExtensions) && WithinTotalSize(QFileInfo(path).size());
}

bool CMessageEdit2::PassesFileChecks(const CString& path, CStringArray* refusedExtensions) {
  const QFileInfo file(path);
  if (file.fileName().size() > kLongestName) {
    Notice(QStringLiteral(u"파일명은 100자를 넘길 수 없습니다(확장자 포함)."));
    return false;
  }
  if (!file.isFile() || file.size() == 0) {
    Notice(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."));
    return false;
  }
  if (IsBlockedExtension(path, QStringLiteral("MSG"))) {
    if (refusedExtensions != nullptr) *refusedExtensions << file.fileName();
    else Notice(QStringLiteral(u"해당 확장자는 전송하실 수 없습니다."));
    return false;
  }
  return WithinTotalSize(file.size());
}

bool CMessageEdit2::WithinTotalSize(qint64 size) {
  if (skipSizeLimit != 0) return true;
  CString setting = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_FILE_MSG"));
  if (setting.isEmpty()) setting = QStringLiteral("1024");
  bool number = false;
  const qint64 limit = setting.toLongLong(&number);
  if (!number || limit <= 0) return true;
  if (GetLocalAttachmentsSize() + size <= (limit << 20)) return true;
  CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
  text.replace("[FILE_LENGTH]", setting);
  Notice(text);
  return false;
}

void CMessageEdit2::AddDroppedFiles(const CStringArray& paths) {
  if (dropsDisabled != 0) return;
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kAttachBlockedBit) != 0) {
    Notice(QStringLiteral(u"해당 권한이 없습니다."));
    return;
  }
  CStringArray refused;
  bool first = true;
  for (const CString& path : paths) {
    if (path.endsWith(QLatin1String(".desktop")) || path.contains(QLatin1String(".lnk"), Qt::CaseInsensitive)) {
      // A cloud forwarder's shortcut brings its entries; any other shortcut nothing.
      CStringArray entries;
      ParseCloudShortcut(path, entries);
      for (const CString& entry : entries) {
        InsertFileObject(entry, TRUE, first ? TRUE : FALSE, CString(), CString());
        first = false;
      }
      continue;
    }
    if (!PassesFileChecks(path, &refused)) continue;
    CString used = path;
    if (!UnpackDrmDocument(path, used)) continue;
    if (!WithinTotalSize(QFileInfo(used).size())) continue;
    // The first goes where the caret last was, the others follow it in drop order.
    InsertAttachment(used, TRUE, first ? TRUE : FALSE, QString::number(QFileInfo(used).size()));
    first = false;
  }
  if (!refused.isEmpty())
    Notice(QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.") + QLatin1Char('\n') + refused.join(QLatin1Char('\n')));
}

// With document protection on, a protected file goes in as its readable copy; the
// failures that leave nothing readable refuse it with their notice.
bool CMessageEdit2::UnpackDrmDocument(const CString& path, CString& used) {
  used = path;
  if (CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("USE_WRAPSODY_UNPACK")) != QLatin1String("Y")) return true;
  CString copy;
  const auto result = static_cast<unsigned int>(DecryptDrmDocument(path, copy));
  if (result == 0x8000001FU) {
    Notice(QStringLiteral(u"복호화에 실패하였습니다.\r\n관리자에게 문의해주세요."));
    return false;
  }
  if (result == 0x8200000AU) {
    Notice(QStringLiteral(u"객체 생성에 실패하였습니다.\r\n관리자에게 문의해주세요."));
    return false;
  }
  // -1 (not protected) keeps the file itself; any other answer names the file to use.
  if (result != 0xFFFFFFFFU && !copy.isEmpty()) used = copy;
  return true;
}

LRESULT CMessageEdit2::OnDroppedFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  CStringArray files;
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr);
  for (UINT i = 0; i < count; ++i) files << DragQueryFile(drop, i);
  DragFinish(drop);
  AddDroppedFiles(files);
  return 0;
}

BOOL CMessageEdit2::PasteClipboardBitmap() {
  const QImage image = qv::GetClipboardImage();
  if (image.isNull()) return FALSE;
  const CString folder = pasteFolder_.isEmpty() ? GetTalkTempFolder() : pasteFolder_;
  QDir().mkpath(folder);
  const CString path = QDir(folder).filePath(MakeTimeKey(18) + QStringLiteral(".jpg"));
  // A picture that was not written is no attachment: nothing goes into the body.
  if (!image.save(path, "JPEG")) {
    Notice(QStringLiteral(u"그림을 저장하지 못했습니다."));
    return FALSE;
  }
  const QString html = qv::GetClipboardHtml();
  InsertAttachment(path, TRUE, FALSE, QString::number(QFileInfo(path).size()));
  // The page's HTML stays with the object of this file, wherever it went in.
  if (!html.isEmpty())
    SetObjectHtml(QStringLiteral("FILE:") + QLatin1String(kCurrentNoteIdPlaceholder) + QLatin1Char(':') +
                      UrlEncodeAnsi(path),
                  html.toUtf8());
  SetFocus();
  return TRUE;
}
