#include "notes/lists/old_note_archive.h"

namespace {

constexpr QChar kFeed = u'\n';
constexpr QChar kReturn = u'\r';
constexpr QChar kHeaderStart = u'[';
constexpr QChar kDepartmentSeparator = QChar(0x0F);
constexpr int kDepartmentField = 31;
constexpr int kLineOneFields = 3;
constexpr int kLineTwoFields = 9;
constexpr int kRecipientsField = 11;
constexpr int kLineTwoIdLength = 6;

CString WithoutBrackets(CString header) {
  header.remove(u'[');
  header.remove(u']');
  return header;
}

// "name[position]": a "[" and a "]" at position 1 or later, else the whole is the name.
void SplitNameAndPosition(const CString& field, CString* name, CString* position) {
  const qsizetype open = field.indexOf(u'[');
  const qsizetype close = field.indexOf(u']');
  if (open < 1 || close < 1) {
    *name = field;
    position->clear();
    return;
  }
  *name = field.left(open);
  *position = field.mid(open + 1);
  if (position->endsWith(u']')) position->chop(1);
}

CString DepartmentOf(const CString& field) {
  const QStringList parts = field.split(kDepartmentSeparator);
  return parts.size() > kDepartmentField ? parts[kDepartmentField] : CString();
}

CString CodeOf(const CString& field) {
  const qsizetype bar = field.indexOf(u'|');
  return bar > 0 ? field.left(bar) : field;
}

// Line 2's list: "name(id)" entries whose id is the six characters after "(".
// Whether it held any entry at all; an entry without "(" only leaves its "/".
bool AppendLineTwoRecipients(const CString& field, CString* out) {
  bool anyEntry = false;
  for (const QString& entry : field.split(u',', Qt::SkipEmptyParts)) {
    anyEntry = true;
    if (!out->isEmpty()) out->append(u'/');
    const qsizetype open = entry.indexOf(u'(');
    if (open < 0) continue;
    out->append(entry.mid(open + 1, kLineTwoIdLength) + u'\\' + entry.left(open));
  }
  return anyEntry;
}

// The sent archive's short form: "name(id)", "#own group", "%organisation group";
// every entry, also a skipped one, keeps its "/".
void AppendShortFormRecipients(const CString& field, CString* out) {
  for (const QString& entry : field.split(u',')) {
    if (!out->isEmpty()) out->append(u'/');
    const qsizetype open = entry.indexOf(u'(');
    if (open >= 1) {
      const qsizetype close = entry.indexOf(u')');
      const CString id = close > open ? entry.mid(open + 1, close - open - 1) : CString();
      out->append(id + u'\\' + entry.left(open));
    } else if (entry.startsWith(u'#')) {
      out->append(QStringLiteral("{GROUP_MY}-1\\") + entry.mid(1));
    } else if (entry.startsWith(u'%')) {
      out->append(QStringLiteral("{GROUP}-1\\") + entry.mid(1));
    }
  }
}

// Each body line whose first "=" stands after its first character gives what follows
// the "=", with the line feed it ends with.
CString BodyText(const CString& body) {
  CString text;
  qsizetype start = 0;
  while (start < body.size()) {
    qsizetype end = body.indexOf(kFeed, start);
    end = end < 0 ? body.size() : end + 1;
    const QStringView line = QStringView(body).mid(start, end - start);
    const qsizetype equals = line.indexOf(u'=');
    if (equals >= 1) text.append(line.mid(equals + 1));
    start = end;
  }
  return text;
}

// The walk's state: the line feeds seen in the current record and its four buffers.
struct RecordBuffers {
  int k = 0;
  CString header, line1, line2, body;
  qsizetype Chars() const { return header.size() + line1.size() + line2.size() + body.size(); }
  void Clear() {
    k = 0;
    header.clear();
    line1.clear();
    line2.clear();
    body.clear();
  }
};

}  // namespace

bool ParseOldNoteRecord(const CString& header, const CString& line1, const CString& line2, const CString& body,
                        bool sentArchive, OldNoteRecord* record) {
  const QStringList attributes = line1.split(u'|');
  if (attributes.size() < kLineOneFields) return false;
  const QStringList data = line2.split(u'\t');
  if (data.size() < kLineTwoFields) return false;
  *record = OldNoteRecord();
  record->sent = sentArchive;
  record->date = WithoutBrackets(header);
  record->kept = attributes[1] == QLatin1String("2");
  record->attributeField = attributes[2];
  SplitNameAndPosition(data[5], &record->senderName, &record->senderPosition);
  record->senderDepartment = DepartmentOf(data[8]);
  record->code = CodeOf(data[3]);
  const bool lineTwoNamed =
      data.size() > kRecipientsField && AppendLineTwoRecipients(data[kRecipientsField], &record->receivers);
  if (sentArchive && !lineTwoNamed) AppendShortFormRecipients(attributes[2], &record->receivers);
  record->text = BodyText(body);
  return true;
}

namespace {

// A run of characters without a line feed, with its carriage returns left out.
void AppendWithoutReturns(CString& to, QStringView run) {
  qsizetype from = 0;
  for (qsizetype at = run.indexOf(kReturn); at >= 0; at = run.indexOf(kReturn, from)) {
    to.append(run.sliced(from, at - from));
    from = at + 1;
  }
  to.append(run.sliced(from));
}

}  // namespace

// The characters between two line feeds go in as one run: only a line feed changes
// where the next characters go.
OldNoteArchiveResult ReadOldNoteArchive(const CString& text, bool sentArchive, const OldNoteRecordSink& sink,
                                        const OldNoteArchiveLimits& limits) {
  RecordBuffers r;
  qsizetype records = 0;
  const qsizetype n = text.size();
  const QStringView all(text);
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype feed = text.indexOf(kFeed, i);
    const qsizetype runEnd = feed < 0 ? n : feed;
    if (runEnd > i) {
      const QStringView run = all.sliced(i, runEnd - i);
      if (r.k == 3) r.body.append(run);
      else AppendWithoutReturns(r.k == 0 ? r.header : r.k == 1 ? r.line1 : r.line2, run);
      if (r.Chars() > limits.maxRecordChars) return OldNoteArchiveResult::kRecordTooLong;
      i = runEnd;
      if (i == n) break;
    }
    // text[i] is a line feed.
    const bool last = i + 1 == n;
    const QChar next = last ? QChar() : text[i + 1];
    if (r.k == 0) {
      if (last || (next != kReturn && next != kHeaderStart)) r.k = 1;
    } else if (r.k == 1) {
      r.k = 2;
    } else {
      // The line feed ending line 2 or a body line: it closes the record before a
      // header or at the end, else it belongs to the body.
      r.k = 3;
      if (!last && next != kHeaderStart) {
        r.body.append(kFeed);
      } else {
        if (++records > limits.maxRecords) return OldNoteArchiveResult::kTooManyRecords;
        OldNoteRecord record;
        const bool parsed = ParseOldNoteRecord(r.header, r.line1, r.line2, r.body, sentArchive, &record);
        if (!sink(parsed ? &record : nullptr, i, n)) return OldNoteArchiveResult::kStopped;
        r.Clear();
        continue;
      }
    }
    if (r.Chars() > limits.maxRecordChars) return OldNoteArchiveResult::kRecordTooLong;
  }
  return OldNoteArchiveResult::kRead;
}
