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
