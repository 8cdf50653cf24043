#pragma once
// TreeNotes: the notes and mails the tree opens. It owns how a note is addressed from
// the tree: to users (with files the note window takes as attachments), to a
// department or group with or without its sub-departments, to a division's users, to
// the marked groups and users of the check boxes, to lists of ids and names, and as
// the tree's kind addresses a selection; a mail or note to a row; and the header and
// footer the settings put around user texts. It acts through the tree and its strategy.
#include "platform/win_types.h"

class CUTreeView;

class TreeNotes {
 public:
  explicit TreeNotes(CUTreeView& tree) : tree_(tree) {}

  // ---- notes with files (the note window takes them as attachments) ----
  void SendNoteToUsers(const CStringArray& ids, const CStringArray& names, const CStringArray& files, int flag);
  // To a department or group, with its sub-departments when includeSub is 1.
  void SendNoteToDepartment(const CString& id, const CString& name, const CStringArray& files, int includeSub);
  // To the users of a division, both lists joined by ",".
  void SendNoteToDivision(const CString& ids, const CString& names, const CStringArray& files, int flag);
  // With check boxes on: a note to the marked groups ("{GROUP}" ids) and users (never
  // the signed-in user), then the marks go; false when nothing was sent.
  bool SendNoteToCheckedItems();

  // ---- notes and mails to rows and lists ----
  // Opens a note to the ids and names; tells the user when nobody is addressed.
  void OpenNoteToItems(const CStringArray& ids, const CStringArray& names, const CStringArray& extraIds, int flag);
  // A note to users and groups as the kind addresses them; tells the user when nobody
  // remains.
  void OpenNoteToUsers(const CStringArray& ids, const CStringArray& names, const CStringArray& extra, int flag);
  // A note whose request the kind's strategy builds from the selection.
  void OpenNoteForSelection(const CStringArray& ids, const CStringArray& names, const CStringArray& extra, int flag);
  // Mail to a row: a group's members (asked first when never loaded), or with
  // `member` the kind's own mail to the group.
  void SendMailTo(const CString& id, BOOL member);
  // A note to a group's members with `group`, else the kind's note to the id.
  void SendNoteTo(const CString& id, BOOL group);
  // A note window to ids and names (lists joined by ","), with extra recipients.
  void OpenNoteToList(const CString& ids, const CString& names, const CStringArray& extra, BOOL option);
  void OpenNoteWindowFor(const CStringArray& ids, const CStringArray& names, const CStringArray& extra, BOOL option);
  // Client.ini [TREE] HEADER_SEPARATOR + text + FOOTER_SEPARATOR; empty stays empty.
  static CString WrapWithSeparators(const CString& text);

 private:
  CUTreeView& tree_;
};
