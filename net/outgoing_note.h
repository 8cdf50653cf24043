#pragma once
// A note as the note windows hand it to the connection once its attachments are up.
#include "platform/win_types.h"

struct OutgoingNote {
  CString deliveryIds;   // the ids the server delivers to, joined by ","
  CString subject;
  CString noteId;
  CString pictureName;
  CString attachments;   // "/"-joined, as the note window builds them
  CString receivers;     // "/"-joined receiver list
  CString body;
  CString richText;      // the rich-text form; empty for a plain note
  bool reserved = false;
  CString reservedTime;  // used only for a reserved note
  bool hideReceivers = false;
  bool important = false;
  bool toMobile = false;
};
