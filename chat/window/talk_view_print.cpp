// Printing a range of the transcript: each row (not the system and date rows) as its
// sender's name by the presentation method, its time and its cleaned text, handed to
// the view's printable rich edit; a picture is printed as the picture, a file as its
// name and size.
#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view.h"
#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "storage/db_emulator.h"
#include "ui/list/print_edit.h"

namespace {

const QString kSystemMarker = QStringLiteral("%system%");
const QString kDateMarker = QStringLiteral("%date%");
constexpr int kPrintRight = 0x100;

CString PrintAttachment(const CString& text) {
  const CString rest = StripAttachPrefix(text);
  const int slash = rest.indexOf(QLatin1Char('/'));
  if (slash <= 0) return text;
  const CString size = rest.left(slash);
  const CString after = rest.mid(slash + 1);
  if (size.contains(QLatin1Char(':'))) return QStringLiteral("$IMAGE$") + after;
  // Local paths here use '/', so the name is taken after the last '/' or '\'.
  const int cut = std::max(after.lastIndexOf(QLatin1Char('\\')), after.lastIndexOf(QLatin1Char('/')));
  return QStringLiteral(u"파일 : %1 (%2)").arg(after.mid(cut + 1), FormatFileSize(size));
}

}  // namespace

CString CleanTalkPrintText(const CString& text) {
  CString cleaned = text.contains(kAttachPrefix) ? PrintAttachment(text) : text;
  if (cleaned.startsWith(QLatin1String("<FONT")) && cleaned.indexOf(QLatin1Char('>')) >= 0)
    cleaned = cleaned.mid(cleaned.indexOf(QLatin1Char('>')) + 1);
  if (cleaned.startsWith(kReplyStart) && cleaned.indexOf(kReplyEnd) >= 0)
    cleaned = cleaned.mid(cleaned.indexOf(kReplyEnd) + kReplyEnd.size());
  return cleaned;
}

CString TalkPrintSenderName(const CString& method, const CString& senderId, const CString& storedName,
                            const CString& nameVariants, bool senderKnown) {
  if (!senderKnown) return storedName;
  const CStringArray parts = nameVariants.split(QLatin1Char('#'));
  if (method == QLatin1String("PART NAME"))
    return parts.size() >= 3 ? QStringLiteral("%1 %2 %3").arg(parts[2], parts[0], parts[1]) : storedName + " ";
  if (method == QLatin1String("PART NAMEONLY"))
    return parts.size() >= 3 ? QStringLiteral("%1 %2").arg(parts[2], parts[0]) : storedName + " ";
  if (method == QLatin1String("NAME ID"))
    return parts.size() >= 2 ? QStringLiteral("%1 %2(%3)").arg(parts[0], parts[1], senderId)
                             : QStringLiteral("%1(%2) ").arg(storedName, senderId);
  if (method == QLatin1String("NAMEONLY")) return parts.size() >= 2 ? parts[0] : storedName + " ";
  return parts.size() >= 2 ? QStringLiteral("%1 %2").arg(parts[0], parts[1]) : storedName + " ";
}

bool CTalkView::FillPrintBuffer(int first, int last) {
  if (PrintBuffer() == nullptr || !children_.transcript) return false;
  children_.printBuffer->ClearText();
  const CString method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  for (int row = std::max(first, 0); row <= last && row < children_.transcript->GetRowCount(); ++row) {
    const CString senderId = children_.transcript->GetItemText(row, kTalkSenderId);
    if (senderId == kSystemMarker || senderId == kDateMarker) continue;
    const User* sender = CDBEmulator::GetInstance().FindUser(senderId);
    const CString name = TalkPrintSenderName(method, senderId, children_.transcript->GetItemText(row, kTalkSenderName),
                                             sender != nullptr ? sender->info : CString(), sender != nullptr);
    children_.printBuffer->AppendChatLineForPrint(name, children_.transcript->GetItemText(row, kTalkTimeKey),
                                         CleanTalkPrintText(children_.transcript->GetItemText(row, kTalkContent)));
  }
  return true;
}

LRESULT CTalkView::OnPrintLines(WPARAM first, LPARAM last) {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & kPrintRight) != 0) {
    CWnd* frame = GetParent();
    ShowAlertBox(QStringLiteral(u"해당 권한이 없습니다."), frame != nullptr ? frame->m_hWnd : m_hWnd);
    return kTalkRequestRefused;
  }
  if (!FillPrintBuffer(static_cast<int>(first), static_cast<int>(last))) return 0;
  children_.printBuffer->PrintDocument();
  return 0;
}

// The selected rows, or every row when none is selected.
void CTalkView::OnPrint() {
  if (!children_.transcript) return;
  int first = children_.transcript->GetSelectionBound(TRUE);
  int last = children_.transcript->GetSelectionBound(FALSE);
  if (first < 0 || last < first) {
    first = 0;
    last = children_.transcript->GetRowCount() - 1;
  }
  PostMessage(UM_PRINT_LINES, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
}
