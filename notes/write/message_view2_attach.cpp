// One file attached to a note being written: the checks of its name, size,
// extension and the note's total size, then the file object in the body.
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/retention_limits.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/web_link_values.h"
#include "notes/write/message_view2.h"
#include "notes/write/note_attachments.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

constexpr qsizetype kLongestName = 100;

}  // namespace

bool CMessageView2::AttachFile(const CString& path) {
  const QFileInfo file(path);
  // Alerts are owned by the frame when the view has one, otherwise by the view itself.
  const HWND owner = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd();
  // A folder or a missing path also gets size 0, so the empty-file refusal below turns both away
  // without a check of their own.
  const qint64 size = file.isFile() ? file.size() : 0;
  if (file.fileName().size() >= kLongestName) {
    ShowAlertBox(QStringLiteral(u"파일명은 100자를 넘길 수 없습니다(확장자 포함)."), owner);
    return false;
  }
  if (size == 0) {
    ShowAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), owner);
    return false;
  }
  if (IsBlockedExtension(path, QStringLiteral("MSG"))) {
    ShowAlertBox(QStringLiteral(u"해당 확장자는 전송하실 수 없습니다."), owner);
    return false;
  }
  // A checked huge-attachment box skips the total-size limit altogether; a window without that box
  // is treated as unchecked.
  CUSkinCheckBox* huge = CheckBox(kHugeAttachment);
  if (huge == nullptr || huge->GetCheck() != BST_CHECKED) {
    CString limitText = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_FILE_MSG"));
    if (limitText.isEmpty()) limitText = QStringLiteral("1024");
    bool number = false;
    const qint64 limit = limitText.toLongLong(&number);
    // The limit is in megabytes and shifted to bytes: "1024" becomes 1073741824. What the body
    // already holds counts too, and a total exactly at the limit still passes. A configured value
    // that is not a number, or is zero or negative, turns the check off.
    if (number && limit > 0 && body_.GetLocalAttachmentsSize() + size > (limit << 20)) {
      CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
      text.replace("[FILENAME]", file.fileName());
      text.replace("[FILE_LENGTH]", limitText);
      if (IsSite11Edition()) ShowAlertBox(text, owner);
      else MessageBox(GetSafeHwnd(), text, GetApplicationName(), MB_OK | MB_ICONERROR);
      return false;
    }
  }
  body_.InsertAttachment(path, TRUE, FALSE, QString::number(size));
  return true;
}
