#pragma once
// The reader of the older messenger's note archives (RecvMsg.oqd, SendMsg.oqd): text
// in the ANSI code page, a sequence of records of a "[date]" header, a "|" line of
// attributes, a TAB line of sender and recipient data and "key=value" body lines.
// The reader cuts the decoded text into records and takes the fields out of each;
// what becomes of them is the import's concern. It keeps no state between archives.
#include <functional>

#include "platform/win_types.h"

// One note as the archive holds it.
struct OldNoteRecord {
  CString date;            // the header with every "[" and "]" removed
  bool kept = false;       // line 1 field 1 is "2": stored bookmarked
  CString attributeField;  // line 1 field 2: the sender id, or in the sent archive the short recipient list
  CString senderName;
  CString senderPosition;
  CString senderDepartment;
  CString receivers;       // "id\name/..." with "{GROUP_MY}-1\name" and "{GROUP}-1\name" pieces
  CString text;            // the body's values, each with the line end it had
  CString code;            // line 2 field 3 up to its first "|"
  bool sent = false;
};

// What a hostile archive may not pass: a record's characters, and the records.
struct OldNoteArchiveLimits {
  qsizetype maxRecordChars = 1024 * 1024;
  qsizetype maxRecords = 200000;
};

enum class OldNoteArchiveResult { kRead, kStopped, kRecordTooLong, kTooManyRecords };

// Each completed record in file order: its note, or null for a record dropped for
// too few fields, with the index of the record's last line feed and the text's length.
// Answering false stops the walk.
using OldNoteRecordSink = std::function<bool(const OldNoteRecord* record, qsizetype position, qsizetype length)>;

// Walks the decoded text once. A record without its closing line feed is not handed
// over. Stops at the first limit passed, or when the sink says so, and says why.
OldNoteArchiveResult ReadOldNoteArchive(const CString& text, bool sentArchive, const OldNoteRecordSink& sink,
                                        const OldNoteArchiveLimits& limits = OldNoteArchiveLimits());

// The fields of one record's buffers; nothing when line 1 or line 2 has too few fields.
bool ParseOldNoteRecord(const CString& header, const CString& line1, const CString& line2, const CString& body,
                        bool sentArchive, OldNoteRecord* record);
