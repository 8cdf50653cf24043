#pragma once
// The in-band markup of note fields that the note windows, the note box and the
// note tab share: the split of a body into its plain text and its RTF, the size
// information in front of a subject, the file tokens rewritten with a new note's
// id, the folder names of a note, and the quoted original note's header lines.
#include <QByteArray>

#include "platform/win_types.h"

inline constexpr const char* kRtfMarker = "{RTF}";
inline constexpr const char* kCurrentNoteIdPlaceholder = "[CURRENT_MESSAGE_ID]";

// The form lists, previews, search and the folder matcher read: split at the first
// "{RTF}" wherever it stands (a body beginning with it has no plain text).
void SplitNoteBodyForList(const CString& body, CString& plain, CString& rtf);
// The form the note views show: split only when the first "{RTF}" stands after the
// first character; false (the whole body is text) otherwise.
bool SplitNoteBodyForViewer(const CString& body, CString& text, CString& rtf);

// "{SIZEINFO:w:h}" in front of a subject.
CString MakeSizeInfo(int width, int height);
// The width and height of a subject that begins with a complete size info.
bool ReadSizeInfo(const CString& subject, int& width, int& height);

// Every "/FILE:[CURRENT_MESSAGE_ID]:payload/" token (the placeholder at index 5 or
// more, a closing "/" after it) becomes "/FILE:<noteId>:<payload after its last \>/".
CString RewriteFileTokens(const CString& rtf, const CString& noteId);

// The names of the note folders of "," joined ids, joined by ", "; limit counts ids
// (-1 for all), a missing folder adds nothing.
CString FolderIdsToNames(const CString& folderIds, int limit);

// The bold header lines above a quoted note, each ended by "\r\n": bit 1 the
// separator, 2 the sender, 8 the receivers, 4 the date (date keys of 14 or more
// characters only).
CString OriginalNoteHeader(int options, const CString& sender, const CString& dateKey, const CString& receivers);
// The option bits of the per-user setting ORIGINALMSG_OPTION: empty gives 7, a text
// that is not a number 0.
int OriginalNoteOptions(const CString& setting);

// Chat lines as a note body: "ATTACH://key/path" lines of existing files go to
// attachments, the others are joined by "\r\n" with font prefixes dropped and reply
// lines written as "원문 : ..." and "답변 : ...".
CString ChatLinesToNoteText(const CStringArray& lines, CStringArray& attachments);
