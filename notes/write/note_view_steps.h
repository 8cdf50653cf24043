#pragma once
// The steps the note window's view and the notes box's reading pane take alike:
// listing a stored note's receivers, putting its body into the editor, adding the
// user's header and footer, fetching the pictures a preview shows, saving every
// linked file, what a click on a file link does, and the note windows' hot keys.
#include <functional>
#include <optional>

#include "platform/win_types.h"

class CMessageEdit2;
class CUserNameList;
class CWnd;
struct ClickedNoteLink;

// Empties the box and lists the "id\name/..." receivers in it (groups as groups);
// encodeNames goes to the name escaping. Returns the ids; names gets the names.
CStringArray ListStoredReceivers(CUserNameList& box, const CString& receivers, bool encodeNames, CStringArray* names);
// The rich text the viewer shows for a stored body: its own RTF part, else the plain
// body laid out at the default size. Leaves the editor empty.
CString ViewerRichText(CMessageEdit2& body, const CString& content);
// For a stored body whose rich part the editor cannot read (a peer's, nested past the
// reader's bounds): the plain part before it goes in, so that the note shows as text
// rather than empty.
void AppendPlainPartOf(CMessageEdit2& body, const CString& content);
// The stored header at the top (its own last break kept last) and the footer at the end.
void InsertHeaderFooterInto(CMessageEdit2& body);
// The pictures the body links that are not on disk yet: where each goes in the
// download folder and under which note's key it is fetched. A name or key that
// fails plainName is passed over, and so is skipKey (when not empty).
void CollectMissingPictures(CMessageEdit2& body, bool (*plainName)(const QString&), const CString& skipKey,
                            CStringArray& targets, CStringArray& sources);
// Starts fetching them under owner; pending stays true while the download runs.
void StartPictureDownload(CWnd* owner, const CStringArray& targets, const CStringArray& sources, bool& pending);
// The "name\size/..." and "path\size/..." lists of the attachments still on disk,
// which it returns in the same order.
CStringArray ListAttachmentsWithSizes(const CStringArray& attachments, CString& nameList, CString& pathList);
// The save-all run over a body's file links: each link's name (its own, else the part
// of its path after the last "\" and then after a "|") inside folder, and its key in
// the same place of sources. A link whose name or key is not plain is left out of both.
void ListSaveAllTargets(const CStringArray& paths, const CStringArray& keys, const CStringArray& names,
                        const CString& folder, CStringArray& targets, CStringArray& sources);

// The save-all command over a body's file links: says so when there are none, else
// asks for a folder and fetches every plain link into it under owner. popupColours:
// the background and border of the transfer pop-up (its own when not given).
struct TransferPopupColours {
  COLORREF background;
  COLORREF border;
};
void SaveAllBodyLinks(CWnd* owner, CMessageEdit2& body, const std::optional<TransferPopupColours>& popupColours);

// What a clicked file link does once its download folder is known: opens the local
// file or the copy already fetched, else fetches it into folder under owner.
struct ClickedLinkOptions {
  bool writing = false;   // the note is being written
  bool ownNote = false;   // the user sent it
  // The fetch pop-up's flags (CMessageUpDownProgress2::CreateWithKey).
  BOOL start = FALSE;
  BOOL closeWhenDone = FALSE;
  BOOL openWhenDone = FALSE;
  BOOL skipPresent = FALSE;
  // Opens a trusted local picture in its own way (the file is opened when empty).
  std::function<void()> openLocalPicture;
};
void OpenOrFetchClickedLink(CWnd* owner, const ClickedNoteLink& link, const CString& key,
                            const CString& downloadFolder, const CString& folder, const ClickedLinkOptions& options);

// The note windows' hot keys, alike in both generations: each HotKey.ini key with its
// built-in value, handed to bind with the view's command for it, in binding order.
struct NoteHotKeyCommands {
  UINT send, reply, forward, remove, replyAll, print, bold;
};
void ForEachNoteHotKey(const NoteHotKeyCommands& commands,
                       const std::function<void(const char* key, const char* fallback, UINT command)>& bind);
