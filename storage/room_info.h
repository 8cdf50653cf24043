#pragma once
// The in-memory room list: one CRoomInfo per chat room of the signed-in user, a
// cached copy of its tblChatRoomInfo row, held by CRoomInfoMgr in display order.
// The local store is the only writer of room contents; the room tab, the pickers
// and the chat windows read it from any thread.
//
// Records are never freed before exit: a record that leaves the live list goes to
// the removed list, so a pointer handed out stays valid for the whole run and needs
// no reference count. Lock order is the manager's lock, then a record's lock; no
// code asks for the manager's lock while it holds a record's.
#include <mutex>
#include <vector>

#include "common/singleton.h"
#include "platform/win_types.h"

class CRoomInfo {
 public:
  CRoomInfo() = default;
  CRoomInfo(const CRoomInfo&) = delete;
  CRoomInfo& operator=(const CRoomInfo&) = delete;

  CString GetRoomId() const { return Read(roomId_); }
  CString GetRoomName() const { return Read(roomName_); }
  CString GetUserIds() const { return Read(userIds_); }
  CString GetUserNames() const { return Read(userNames_); }
  CString GetLastTalkContent() const { return Read(lastTalkContent_); }
  CString GetLastTalkDate() const { return Read(lastTalkDate_); }
  CString GetSkinPath() const { return Read(skinPath_); }
  CString GetPicturePath() const { return Read(picturePath_); }
  CString GetOriginalRoomName() const { return Read(originalRoomName_); }
  CString GetPinKey() const { return Read(pinKey_); }
  BOOL IsNotify() const { return Read(notify_); }
  BOOL IsAlwaysTop() const { return Read(alwaysTop_); }
  BOOL IsFavorite() const { return Read(favorite_); }
  BOOL IsDeleted() const { return Read(deleted_); }
  int GetUnreadCount() const { return Read(unreadCount_); }
  // The record's fields as read by one who holds its lock: no getter takes it again
  // (a row of the room tab reads ten of them, for each of thousands of rooms).
  class Held {
   public:
    explicit Held(const CRoomInfo& room) : room_(room) {}
    const CString& GetRoomId() const { return room_.roomId_; }
    const CString& GetRoomName() const { return room_.roomName_; }
    const CString& GetUserIds() const { return room_.userIds_; }
    const CString& GetUserNames() const { return room_.userNames_; }
    const CString& GetLastTalkContent() const { return room_.lastTalkContent_; }
    const CString& GetLastTalkDate() const { return room_.lastTalkDate_; }
    const CString& GetPicturePath() const { return room_.picturePath_; }
    BOOL IsNotify() const { return room_.notify_; }
    BOOL IsDeleted() const { return room_.deleted_; }
    int GetUnreadCount() const { return room_.unreadCount_; }

   private:
    const CRoomInfo& room_;
  };
  // Runs read with the record held, so that the fields it reads come from one state of
  // the record; what it keeps it must copy before it returns.
  template <typename Fn>
  decltype(auto) ReadTogether(Fn&& read) const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return read(Held(*this));
  }

  void SetRoomId(CString v) { Write(roomId_, std::move(v)); }
  void SetRoomName(CString v) { Write(roomName_, std::move(v)); }
  void SetUserIds(CString v) { Write(userIds_, std::move(v)); }
  void SetUserNames(CString v) { Write(userNames_, std::move(v)); }
  void SetLastTalkContent(CString v) { Write(lastTalkContent_, std::move(v)); }
  void SetLastTalkDate(CString v) { Write(lastTalkDate_, std::move(v)); }
  void SetSkinPath(CString v) { Write(skinPath_, std::move(v)); }
  void SetPicturePath(CString v) { Write(picturePath_, std::move(v)); }
  void SetOriginalRoomName(CString v) { Write(originalRoomName_, std::move(v)); }
  void SetPinKey(CString v) { Write(pinKey_, std::move(v)); }
  void SetNotify(BOOL v) { Write(notify_, v); }
  void SetAlwaysTop(BOOL v) { Write(alwaysTop_, v); }
  void SetFavorite(BOOL v) { Write(favorite_, v); }
  void SetDeleted(BOOL v) { Write(deleted_, v); }
  void SetUnreadCount(int v) { Write(unreadCount_, v); }

 private:
  template <typename T>
  T Read(const T& field) const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return field;
  }
  template <typename T, typename V>
  void Write(T& field, V&& value) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    field = std::forward<V>(value);
  }

  mutable std::recursive_mutex lock_;
  CString roomId_, roomName_, userIds_, userNames_, lastTalkContent_, lastTalkDate_, skinPath_;
  BOOL notify_ = 0;
  CString picturePath_;
  BOOL alwaysTop_ = 0, favorite_ = 0;
  CString originalRoomName_;
  BOOL deleted_ = 0;
  int unreadCount_ = 0;
  CString pinKey_;
};

// Room pinning: pinned rooms first in the list (one site's edition; off by default).
void SetTopFixedRooms(bool on);
bool IsTopFixedRooms();

// Pin keys order by their number: "10" after "9". A key that is not a number counts
// as 0. Returns <0, 0, >0 as a before b in ascending order.
int ComparePinKeys(const CString& a, const CString& b);

class CRoomInfoMgr : public CSingleton<CRoomInfoMgr> {
 public:
  CRoomInfoMgr() = default;
  ~CRoomInfoMgr() override;

  // Takes the record out of both lists where it stands and appends it to the live list.
  void Add(CRoomInfo* room);
  // The same, inserting at index (clamped to the list).
  void Reinsert(int index, CRoomInfo* room);
  // Pinned rooms first (greatest pin first, with pinning on), then the newest last
  // line first; an empty date is the oldest.
  void Arrange();
  CRoomInfo* FindRoom(const CString& roomId) const;
  CRoomInfo* GetAt(int index) const;
  int GetCount() const;
  void CopyTo(std::vector<CRoomInfo*>& rooms) const;
  void Remove(CRoomInfo* room);
  void RemoveById(const CString& roomId);
  void RemoveAll();
  int GetTotalUnread() const;

 private:
  void TakeOutLocked(CRoomInfo* room);

  mutable std::recursive_mutex lock_;
  std::vector<CRoomInfo*> live_;
  std::vector<CRoomInfo*> removed_;
};
