#include "notes/box/note_row_helpers.h"

#include "common/message_markup.h"
#include "notes/box/note_markup.h"
#include "storage/db_emulator.h"

bool ReadStoredNote(const CString& id, CStringTable& rows) {
  return CDBEmulator::GetInstance().SelectMessages(rows, -1, id, 0, 0, 1, CString(), CString(), 0, CString()) &&
         rows.GetSize() > 0;
}

void SplitReceiverEntries(const CString& receivers, CStringArray& ids, CStringArray& names) {
  for (const QString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash <= 0) continue;
    ids << entry.left(slash);
    names << entry.mid(slash + 1);
  }
}

CString RecallPreviewText(const CString& subject, const CString& content) {
  const CString stripped = StripSizeInfoPrefix(subject);
  if (!stripped.isEmpty()) return stripped;
  CString body = content.left(100);
  const qsizetype rtf = body.indexOf(QLatin1String("{RTF}"));
  if (rtf >= 0) body = body.left(rtf);
  return ExtractCoEditFileLinks(body);
}

bool NoteOtherParty(const CStringTable& note, CString& id, CString& name) {
  if (note.GetCell(0, kNoteIsSend) == QLatin1String("Y")) {
    const CString receivers = note.GetCell(0, kNoteReceivers);
    if (receivers.contains(QLatin1String("{GROUP")) || receivers.indexOf(QLatin1Char('/'), 1) > 0) return false;
    const qsizetype slash = receivers.indexOf(QLatin1Char('\\'));
    if (slash <= 0) return false;
    id = receivers.left(slash);
    name = receivers.mid(slash + 1);
    return true;
  }
  id = note.GetCell(0, kNoteSenderId);
  name = note.GetCell(0, kNoteSenderName);
  return !id.isEmpty();
}
