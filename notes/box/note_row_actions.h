#pragma once
// What the row menus of the note tab and the notes box do alike to the selected
// notes: deleting them (with the badge and the other devices told), filing them,
// recalling sent ones, answering, chatting with their parties, blocking their
// senders and asking before an office call. Each view keeps what it does its own way.
#include "common/string_table.h"
#include "platform/win_types.h"

class CMenu;

// The confirm box's replies that carry a delete of these notes (or alarms).
CStringArray DeleteRepliesFor(bool alarms, const CStringArray& keys);
// Deletes the notes (or alarms) of these keys; notes leave the folder named (empty: the list).
void DeleteNotesConfirmed(bool alarms, const CStringArray& keys, const CString& folder);
// Puts the notes (or alarms) into that folder; an empty folder takes them out of all.
void FileNotesInto(bool alarms, const CStringArray& keys, const CString& folder);
// The folders under that container as items from firstId on; their ids go to folderIds.
void AppendFolderItems(CMenu& folders, const CString& container, UINT firstId, CStringArray& folderIds);
// The reply pop-up (reply, and reply to all where the site allows it).
void AppendReplyPopup(CMenu& menu, UINT replyId, UINT replyAllId);
// The note's reading window answers; one opened only for this closes again.
void ReplyToStoredNote(const CString& key, UINT command);
// Tells the receivers a sent note is called back and keeps only its preview.
void RecallStoredNotes(const CStringArray& keys);
// The sender's details: from the directory when known, else asked of the server.
void ShowNoteSenderDetails(const CString& key);
// A chat with the note's sender, or with its receivers; behind the information
// barrier the server is asked first.
void ChatWithNoteParties(const CString& key, bool withSender);
// The body a forward quotes: what follows "{RTF}", else the whole body.
CString ForwardedBody(const CString& content);
// Blocks the senders of those notes not blocked yet; refuseSelf also passes over
// the user's own notes. Tells the outcome in a box over owner.
void BlockNoteSenders(const CStringArray& keys, bool refuseSelf, HWND owner);
// Asks (where the settings want a question) before an office call to the user and
// places it; the question already names the user.
void AskAndCallExtension(HWND window, const CString& userId, CString question, bool ask, const CString& title);
