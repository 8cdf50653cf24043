#pragma once
// What a reply, a reply to all and a forward of a shown note take from it: the new
// note's recipients and the sender line of the quoted note.
#include "platform/win_types.h"

enum class NoteAnswerKind { kReply, kReplyAll, kForward };

// Reply: the sender. Reply to all: the sender once and first, then every stored
// receiver ("id\name" entries joined by "/") that is not the sender, in their order
// and with their names as stored. Forward: nobody.
void CollectAnswerRecipients(NoteAnswerKind kind, const CString& senderId, const CString& senderName,
                             const CString& receiverList, CStringArray& ids, CStringArray& names);

// "name (extra, department)" ("name (department)" without an extra text); outside
// SITE11 a "#" after the name's first character reads as a blank.
CString QuoteSenderLine(const CString& senderName, const CString& extra, const CString& department, bool site11);

// A reply's subject: every "[답장]" and "[전달]" removed, then "[답장]" in front.
CString ReplySubjectOf(const CString& subject);

// The sender line a printed note carries: "name (department)", with the position
// first when there is one, and "****" in place of what a sender who keeps the
// information private does not show (the position only when there is one).
CString PrintedSenderLine(const CString& name, const CString& department, const CString& position, bool open);

// Who a note reached, for the read-status dialog: the readers first in their order
// (their names from the receivers text when it names them, decoded) with their read
// times, then the other user receivers of the text ("id\name" entries joined by
// "/") with empty times; departments, the user and ids already listed are left out.
void OrderReadStatus(const CString& receivers, const CStringArray& readerIds, const CStringArray& readerNames,
                     const CStringArray& readerDates, CStringArray& ids, CStringArray& names, CStringArray& dates);
