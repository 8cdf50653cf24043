/*
 * Derives the texts for answering a note and for showing who has read it. The subject and the
 * sender line depend on their arguments alone. The read status merges the stored receiver string
 * with three parallel reader lists into three parallel output lists, readers first.
 */
#include "common/id_list.h"
#include "common/message_markup.h"
#include "notes/write/note_answer.h"

// Marks are removed wherever they stand before one is put in front, so repeated answers do not
// pile them up: "[답장][전달]A" becomes "[답장]A".
CString ReplySubjectOf(const CString& subject) {
  CString rest = subject;
  rest.remove(QStringLiteral(u"[답장]"));
  rest.remove(QStringLiteral(u"[전달]"));
  return QStringLiteral(u"[답장]") + rest;
}

CString PrintedSenderLine(const CString& name, const CString& department, const CString& position, bool open) {
  CString shownPosition = position;
  if (!open && !shownPosition.isEmpty()) shownPosition = QStringLiteral("****");
  CString line = name + QStringLiteral(" (");
  if (!shownPosition.isEmpty()) line += shownPosition + QStringLiteral(", ");
  return line + (open ? department : QStringLiteral("****")) + QLatin1Char(')');
}

namespace {

CString WithoutSuffix(const CString& id) {
  // An id that begins with the marker stays whole, since cutting at 0 would leave an empty id.
  const qsizetype at = id.indexOf(QLatin1String("@^^@"));
  return at > 0 ? id.left(at) : id;
}

}  // namespace

void OrderReadStatus(const CString& receivers, const CStringArray& readerIds, const CStringArray& readerNames,
                     const CStringArray& readerDates, CStringArray& ids, CStringArray& names, CStringArray& dates) {
  // The outputs are emptied before the inputs are read, so they must not be the same lists.
  ids.clear();
  names.clear();
  dates.clear();
  CStringArray entryIds, entryNames;
  for (const QString& entry : receivers.split(QLatin1Char('/'))) {
    if (entry.isEmpty()) continue;
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    entryIds << (slash >= 0 ? entry.left(slash) : entry);
    entryNames << (slash >= 0 ? entry.mid(slash + 1) : CString());
  }
  CStringArray listed;
  for (qsizetype r = 0; r < readerIds.size(); ++r) {
    // The name comes from the receivers only on an exact id match, suffix included; otherwise the
    // reader's own name is used.
    const qsizetype at = entryIds.indexOf(readerIds[r]);
    const CString name = at >= 0 ? entryNames[at] : readerNames.value(r);
    ids << readerIds[r];
    names << EscapeReservedChars(name, 15, true);
    dates << readerDates.value(r);
    listed << WithoutSuffix(readerIds[r]);
  }
  for (qsizetype i = 0; i < entryIds.size(); ++i) {
    const CString& id = entryIds[i];
    // Ids are compared without suffix, so the reader "kim@^^@1" also covers the receiver "kim".
    // The list grows here too, which enters a repeated receiver once.
    if (id.startsWith(QLatin1String("{GROUP}")) || IsSameUserId(id) || listed.contains(WithoutSuffix(id))) continue;
    ids << id;
    names << EscapeReservedChars(entryNames[i], 15, true);
    // The empty date keeps the three lists the same length for someone who has not read the note.
    dates << CString();
    listed << WithoutSuffix(id);
  }
}
