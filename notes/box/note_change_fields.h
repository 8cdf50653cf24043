#pragma once
// How the note tab and the notes box read a note change record: its sixteen fields,
// numbered from 1 in the order the record keeps them, and the key lists some
// changes carry.
#include "platform/win_types.h"

enum NoteChangeFieldNumber : int {
  kFieldId = 1, kFieldSenderId, kFieldSenderName, kFieldReceivers, kFieldBody, kFieldAttachments, kFieldLink,
  kFieldBookmark, kFieldReadComplete, kFieldFolders, kFieldDate, kFieldRead, kFieldDeleted, kFieldSent, kFieldImage,
  kFieldReserved
};

// "'a','b'" or "a,b" into the keys.
inline CStringArray KeysOfChangeList(CString text) {
  text.remove(QLatin1Char('\''));
  CStringArray keys;
  for (const QString& key : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) keys << key;
  return keys;
}
