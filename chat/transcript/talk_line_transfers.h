#pragma once
// The transfers of the transcript's file lines: the running ones by line id with
// their percent, the downloads to open or to pass on once they arrive, the file the
// user picker is open for, and the flag under which the chat view stores finished
// attachment lines but announces none.
#include <QHash>

#include "platform/win_types.h"

struct TalkLineTransfers {
  // The percent of a line's running transfer by line id; -1 when none runs.
  void SetPercent(const CString& chatId, int percent) { percents[chatId] = QString::number(percent); }
  int Percent(const CString& chatId) const {
    const auto state = percents.constFind(chatId);
    return state == percents.constEnd() ? -1 : state->toInt();
  }
  void Forget(const CString& chatId) { percents.remove(chatId); }
  // The line ids of the running transfers.
  CStringArray Keys() const {
    CStringArray keys;
    for (auto it = percents.cbegin(); it != percents.cend(); ++it) keys << it.key();
    return keys;
  }

  // line id -> percent in decimal
  QHash<QString, QString> percents;
  bool sendBlocked = false;
  CStringArray pendingDownloads;  // to run once they arrive
  CStringArray pendingPassOn;     // to hand to the user picker once they arrive
  CString pendingFileRequest;     // "FILETRANSFER\t<path>" while the user picker is open
};
