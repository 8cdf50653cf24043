#pragma once
// Passing a chat line, a picture or a file on to a room or to people: one job per
// item. The share pickers start the jobs; the worker that carries an item into its
// target room is installed at start-up (SetChatForwardWorkers). The started jobs
// are kept in the forward job map under "<own id>_<time>".
#include <functional>
#include <map>

#include "platform/win_types.h"

// What a job is given: the item (a chat id of the source room, or a local path when
// the source is "NULL"), the source room, and either the target room or the users.
struct CHAT_FORWARD_JOB {
  CString item;
  CString sourceKey;
  CString roomId;
  CStringArray userIds;
  CStringArray userNames;
  int oneToOne = 0;
  int mode = 0;
};

struct ChatForwardWorkers {
  std::function<void(const CHAT_FORWARD_JOB&)> toRoom;
  std::function<void(const CHAT_FORWARD_JOB&)> toUsers;
};
void SetChatForwardWorkers(const ChatForwardWorkers& workers);

void StartChatForward(const CString& item, const CString& sourceKey, const CString& roomId, int mode);
void StartChatForwardToUsers(const CString& item, const CString& sourceKey, const CStringArray& ids,
                             const CStringArray& names, int oneToOne, int mode);

// The jobs started so far, by key (tests and the workers read it).
std::map<QString, CHAT_FORWARD_JOB> ForwardJobs();
void ClearForwardJobs();
