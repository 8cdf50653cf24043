#pragma once
// CSDBMgr: fetches the long texts that server rows left out ("[$CLOBKEY$]..." keys in
// their cells), one at a time, with "SDBGETCLOB\t<key>\f", and hands each answer to the
// store, which writes it into its cell. Notes, rooms and the note header and footer
// (the first queue) go before chat lines (the second queue). When every request is
// answered, the owner's "CLOB_COMPLETE\<owner>" setting becomes "Y".
//
// The worker sleeps until the outstanding answer arrives or its time runs out
// (Client.ini [SETTING] SDB_CLOB_TIMEOUT_MS, 30,000 ms unless set); a timed-out request
// is given up (its marker stays in the cell, the next sweep asks again, and the
// completion setting stays "N" until that key has been answered). The waiting
// flag and the pending list are reset when the connection is lost or the user logs out,
// and the worker is joined when it is restarted and at exit.
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include "platform/win_types.h"

class CDBEmulator;

inline constexpr const char kClobKeyMarker[] = "[$CLOBKEY$]";
inline constexpr const char kLastOrderKey[] = "999999999999999999";

struct CLOB_REQUEST {
  CString table;
  CString rowKey;
  CString column;
  CString key;      // the cell's text as stored, marker included
  CString context;  // passed on to the store's writer (second key)
  CString orderKey = kLastOrderKey;
};

// True when the text begins with the long-text marker.
bool IsClobKey(const CString& text);
// "CLOB_COMPLETE\<owner id>"
CString ClobCompleteSettingKey();

class CSDBMgr {
 public:
  static CSDBMgr& GetInstance();
  CSDBMgr() = default;
  ~CSDBMgr();
  CSDBMgr(const CSDBMgr&) = delete;
  CSDBMgr& operator=(const CSDBMgr&) = delete;

  // The store answers are written to: the client's store unless one is given.
  void SetStore(CDBEmulator* store);

  void PushFirstQueue(const CLOB_REQUEST& request);
  void PushSecondQueue(const CLOB_REQUEST& request);
  // Starts the worker unless one is running.
  void StartFetch();
  // An "SDBCLOB" answer: the oldest pending request with that key goes to the store.
  void OnClobReceived(const CString& key, const CString& text);

  void SetSyncRoom(const CString& roomId);
  CString SyncRoom() const;
  void OnChatSyncComplete();
  LRESULT OnMessageSyncComplete();

  // Logout: empties both queues and forgets what was sent.
  void ClearQueues();
  // The connection went away: answers to what was sent will not come.
  void OnConnectionLost();
  // Stops and joins the worker (exit).
  void Shutdown();

  size_t QueuedCount() const;
  size_t PendingCount() const;
  bool IsWaiting() const;

 private:
  void FetchThreadProc();
  bool TakeNextLocked(CLOB_REQUEST& request);
  void StoreCompletionIfDoneLocked(std::unique_lock<std::mutex>& lock);
  void JoinWorker();
  CDBEmulator& Store();

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<CLOB_REQUEST> first_;
  std::deque<CLOB_REQUEST> second_;
  std::list<CLOB_REQUEST> pending_;
  // Keys of requests given up (time-out, lost connection) and not answered since: their
  // cells still hold the key, so the fetch is not complete while any is left.
  std::set<CString> givenUp_;
  bool waiting_ = false;
  bool stopping_ = false;
  bool running_ = false;
  CString syncRoom_;
  CDBEmulator* store_ = nullptr;
  std::thread worker_;
};
