#pragma once
// The note (쪽지) part of the local store: tblMessage with its read, bookmark, folder,
// cancel and reserved-delivery state; the note folders (tblMessageBox) with their
// list in memory, the header and footer texts; the read receipts and important
// notes; and the note list queries. Every write tells the open note lists what
// changed and is mirrored to the server database once its local statement
// succeeded. CDBEmulator is made of this part and the others.
#include <functional>
#include <mutex>
#include <vector>

#include "common/string_table.h"
#include "platform/win_types.h"

class CDBEmulator;

// One note folder as the notes box uses it (the colour is not kept).
struct MSGBOXITEM {
  CString id;
  CString parent;
  CString name;
  CString keyReceiver;
  CString keySender;
  CString keyKeyword;
};

class CNoteStore {
 public:
  // ---- notes (tblMessage) ----
  bool InsertMessage(const CString& id, const CString& senderId, const CString& senderName,
                     const CString& senderPart, const CString& date, int sent, const CString& subject,
                     const CString& kindMarker, const CString& content, const CString& attachments,
                     const CString& receivers, const CString& reservedDate, const CString& folder, int bookmark,
                     int link, int readConfirm, int markRead, int hiddenReceivers);
  bool SetMessageRead(const CString& id, int read);
  // kind 0 alarms and received notes, 1 alarms only, 4 or 8 received notes only.
  void SetReceivedMessagesRead(int kind);
  bool UpdateMessage(const CString& id, const CString& text);  // marks the note cancelled
  bool UpdateMessageBody(const CString& id, const CString& text);
  bool UpdateMessageContent(const CString& id, const CString& content);
  bool SetMessageBookmark(const CString& id, int bookmark);
  bool SetMessageGroup(const CString& id, const CString& folder);
  void SetAttachmentSavedPath(const CString& id, const CString& fileName, const CString& savedFolder,
                              const CString& alternativeName);
  void ReleaseDueReservedMessages();
  void ResetUnreadMessageCount();  // the job "ResetUnReadMessageCount"

  // ---- deletes (note_deletes.cpp) ----
  // box: a standard box kind ("ReceiveMessage", ..., or empty) or a folder id.
  bool DeleteMessage(const CString& id, const CString& box, bool notifyNotesBox);
  bool DeleteMessages(const CStringArray& ids, const CString& box);
  bool DeleteMessageFolder(const CString& folderId);
  // date: a time key, digits only.
  bool DeleteMessagesBeforeDate(const CString& date);
  bool DeleteMyFolder(const CString& folderId);

  // ---- folders, header and footer ----
  bool LoadMessageBoxes();
  // Whether the row was stored.
  bool InsertMessageBox(const CString& id, const CString& name, const CString& parent, int colour);
  bool UpdateMessageBox(const CString& id, const CString& name, int colour, const CString& keyReceiver,
                        const CString& keySender, const CString& keyKeyword);
  bool SelectMessageBoxes(CStringTable& table);
  bool SelectFolderMessages(CStringTable& table, const CString& folderId);
  // ids: "'a','b'".
  bool SelectMessageGroups(CStringTable& table, const CString& quotedIds);
  // The unread notes filed in the folder (whole items: folder 1 is not 10); -1 for a
  // folder that tblMessageBox lacks.
  int CountUnreadInFolder(const CString& folderId);
  // The same without looking at tblMessageBox.
  int CountUnreadFiledIn(const CString& folderId);
  void ClearMessageBoxCache();
  std::vector<MSGBOXITEM> MessageBoxList() const;
  // MatchNoteFolders: the folders under the box whose keys occur in the note, "," joined.
  CString MatchNoteFolders(const CString& receivers, const CString& sender, const CString& body,
                           const CString& boxName) const;
  CString FolderIdsToNames(const CString& folderIds) const;
  bool SelectHeaderFooters(CStringTable& table);
  void SaveNoteHeader(const CString& text, int use);
  void SaveNoteFooter(const CString& text, int use);
  void UpdateNoteHeader(const CString& text, int use);
  void UpdateNoteFooter(const CString& text, int use);

  // ---- read receipts and important notes ----
  void InsertMessageReadNotify(const CString& id, const CStringArray& receiverIds);
  void SaveMessageRead(const CString& id, const CString& readerId, const CString& readerName,
                       const CString& readDate);
  bool UpdateReadNotify(const CString& id, const CString& readerId);
  bool GetReadNotifyReceivers(CStringTable& table, const CString& id);
  bool SelectMessageReaders(const CString& id, CStringTable& table);
  int HasPendingReaders(const CString& id);
  int IsMessageUnreadByAll(const CString& id);
  bool InsertImportantMessage(const CString& id, const CString& receivers, const CString& date, int sent);
  bool GetImportantMessage(const CString& id, CStringTable& table);

  // ---- queries ----
  // Whether the user's note is stored; read receives its read flag (1 for read).
  bool FindStoredMessage(const CString& id, int& read);
  bool SelectMessages(CStringTable& table, int box, const CString& idFilter, int offset, int limit,
                      short sortKind, const CString& searchField, const CString& searchWords, int ascending,
                      const CString& sortColumn);
  bool SelectBoxMessages(CStringTable& table, int limit, const CString& boxName, const CString& folderId,
                         const CString& searchWords, int searchBits, int offset, const CString& sortColumn,
                         int ascending, int unreadOnly, int excludeProducts, const CString& dateFrom,
                         const CString& dateTo);
  bool GetMessage(const CString& id, CStringTable& table);
  bool SelectMessageBookmarks(CStringTable& table);
  bool SelectDeletedMessageIds(CStringTable& table);
  int IsNotOldMessage(const CString& id);
  int IsNotSentMessage(const CString& id);
  void GetLatestMessageDate(CString& out, int received);
  void ShowLogoutSummary();

 protected:
  CNoteStore() = default;

 private:
  CDBEmulator& Store();
  void SaveHeaderFooter(const CString& type, const CString& text, int use);
  void UpdateHeaderFooter(const CString& type, const CString& text, int use);
  void RefreshFolderCounts(const CString& id);
  bool DeleteOrUnfileNotes(const CStringArray& ids, const CString& folderId);
  void ForgetMessageBox(const CString& folderId);

  mutable std::mutex folderLock_;
  std::vector<MSGBOXITEM> folders_;
};

// The total of unread chat lines over all rooms, for the sign-in summary; the room
// list installs it.
void SetTotalUnreadChatsSource(std::function<int()> source);
