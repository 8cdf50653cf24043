/*
 * Carries out the view work on a stored or written note: filling the editor and receiver list, and
 * moving linked files between disk and server. Stored strings are first split into parallel lists,
 * where one index stands for one file or receiver throughout. Downloads then follow one pattern:
 * pair targets with note keys, create a pop-up under the owner, and show it only if creation
 * succeeded. Received names and keys are filtered before the list-based downloads use them.
 */
#include "notes/write/note_view_steps.h"

#include <QDir>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/attachment_names.h"
#include "common/message_markup.h"
#include "common/shell_folders.h"
#include "common/user_folders.h"
#include "notes/box/note_markup.h"
#include "notes/lists/recipients_box.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/message_edit2.h"
#include "notes/write/note_link_rules.h"
#include "platform/text_codec.h"
#include "platform/window/shell.h"
#include "storage/db_emulator.h"

CStringArray ListStoredReceivers(CUserNameList& box, const CString& receivers, bool encodeNames, CStringArray* names) {
  box.RemoveAll();
  CStringArray ids;
  for (const CString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    // An entry without a backslash has no name part and is left out of the box and of both lists.
    if (slash < 0) continue;
    CString id = entry.left(slash);
    const CString name = EscapeReservedChars(entry.mid(slash + 1), 15, encodeNames);
    int isUser = 1;
    if (id.startsWith(QLatin1String("{GROUP}"))) {
      // The seven characters of "{GROUP}" are cut, so "{GROUP}12" is listed as "12".
      id = id.mid(7);
      isUser = 0;
    } else if (id.startsWith(QLatin1String("{GROUP_EXCLUDE}"))) {
      // The exclusion mark stays in the id, which lets callers tell an excluded group from an
      // ordinary one. It cannot match the test above, whose seventh character is "}".
      isUser = 0;
    }
    box.AddEntry(id, name, isUser);
    ids << id;
    if (names != nullptr) *names << name;
  }
  return ids;
}

CString ViewerRichText(CMessageEdit2& body, const CString& content) {
  CString text, rich;
  // The split fails when the body has no rich part to use; the editor then serves as a converter
  // from plain text to RTF.
  if (!SplitNoteBodyForViewer(content, text, rich)) {
    // Old text has to go first, or it would end up in the RTF read back below.
    body.SetWindowText(CString());
    CHARFORMAT2 format;
    format.dwMask = CFM_SIZE;
    // The height is in twips, twenty to a point, so this is 16 points.
    format.yHeight = 16 * 20;
    body.SetDefaultCharFormat(format);
    body.ReplaceSel(content);
    rich = body.GetRtfText();
  }
  // Both paths clear the editor, so the caller must take the returned text and stream it in
  // itself.
  body.SetWindowText(CString());
  return rich;
}

void AppendPlainPartOf(CMessageEdit2& body, const CString& content) {
  CString plain, unread;
  // The split result is ignored on purpose of the plain part alone; the rich part is dropped.
  SplitNoteBodyForViewer(content, plain, unread);
  body.ReplaceSel(plain);
}

void InsertHeaderFooterInto(CMessageEdit2& body) {
  CString header, footer;
  CDBEmulator::GetInstance().GetHeaderFooter(header, footer);
  if (!header.isEmpty()) {
    // The length before insertion is needed to find where the header ends, as RTF does not tell
    // its visible length.
    const LONG before = body.GetTextLength();
    body.SetSelection(0, 0);
    body.StreamInRtf(qv::ToAnsi(header), true);
    // The line break goes before the header's own last break: this editor counts a
    // break as one character, so "two before the end" would cut the header's text.
    LONG at = body.GetTextLength() - before;
    // With 10 characters before and 15 after, the header ends at 5; if character 4 is its closing
    // break, the new break goes in at 4.
    if (at > 0 && body.GetTextRange(at - 1, at) == QLatin1String("\r")) --at;
    if (at >= 0) {
      body.SetSel(at, at);
      body.ReplaceSel(QStringLiteral("\r\n"));
    }
  }
  if (!footer.isEmpty()) {
    body.SetSelection(-1, -1);
    // The two breaks leave an empty line between the note's text and the footer.
    body.ReplaceSel(QStringLiteral("\r\n\r\n"));
    body.SetSelection(-1, -1);
    body.StreamInRtf(qv::ToAnsi(footer), true);
  }
}

void CollectMissingPictures(CMessageEdit2& body, bool (*plainName)(const QString&), const CString& skipKey,
                            CStringArray& targets, CStringArray& sources) {
  CStringArray paths, keys, names;
  // Paths, keys and names are parallel; value() below gives an empty string where names or keys
  // run short.
  body.CollectFileLinks(paths, keys, TRUE, &names);
  for (qsizetype i = 0; i < paths.size(); ++i) {
    // A picture still at its linked path needs no download.
    if (QFileInfo::exists(paths[i])) continue;
    CString name = names.value(i);
    if (name.isEmpty()) name = paths[i].mid(paths[i].lastIndexOf(QLatin1Char('\\')) + 1);
    const CString key = keys.value(i);
    if (!skipKey.isEmpty() && key == skipKey) continue;
    // Names and keys of received data become folder and file names: plain ones only.
    if (!plainName(name) || !plainName(key)) continue;
    const QDir folder(QDir(GetMessageDownloadFolder()).filePath(key));
    // The folder is made before the download is started, so the target has a place to be written
    // to.
    QDir().mkpath(folder.path());
    const CString target = folder.filePath(name);
    // A copy fetched earlier is not fetched again.
    if (QFileInfo::exists(target)) continue;
    // Each missing picture is fetched under its own note's key.
    targets << target;
    sources << key;
  }
}

void StartPictureDownload(CWnd* owner, const CStringArray& targets, const CStringArray& sources, bool& pending) {
  // Set before the pop-up is created, so anything that runs during creation already sees a
  // download pending. Failure takes it back; after success the flag is left for the owner to
  // clear.
  pending = true;
  auto* download = new CMessageUpDownProgress2();
  download->SetColours(RGB(255, 255, 255), RGB(0xDA, 0xDA, 0xDA));
  if (download->CreateDownload(owner, targets, sources, FALSE, TRUE, TRUE, FALSE, FALSE)) {
    download->ShowWindow(SW_SHOW);
  } else {
    // A pop-up that could not be created is still owned here and must be deleted; after success it
    // is left alone.
    delete download;
    pending = false;
  }
}

CStringArray ListAttachmentsWithSizes(const CStringArray& attachments, CString& nameList, CString& pathList) {
  CStringArray present;
  for (const CString& path : attachments) {
    const QFileInfo file(path);
    // A vanished file is left out of all three results, which keeps their positions matching.
    if (!file.exists()) continue;
    const CString size = QString::number(static_cast<qulonglong>(file.size()));
    // The separator depends on the list being non-empty, so two files give "a.txt\120/b.txt\5".
    // The lists are not cleared here: callers pass them empty, or the new entries follow the old.
    if (!nameList.isEmpty()) nameList += QLatin1Char('/');
    if (!pathList.isEmpty()) pathList += QLatin1Char('/');
    nameList += file.fileName() + QLatin1Char('\\') + size;
    pathList += path + QLatin1Char('\\') + size;
    present << path;
  }
  return present;
}

void ListSaveAllTargets(const CStringArray& paths, const CStringArray& keys, const CStringArray& names,
                        const CString& folder, CStringArray& targets, CStringArray& sources) {
  for (qsizetype i = 0; i < paths.size(); ++i) {
    CString name = names.value(i);
    if (name.isEmpty()) {
      name = paths[i].mid(paths[i].lastIndexOf(QLatin1Char('\\')) + 1);
      // A path ending in "\12|a.txt" first gives "12|a.txt" and then "a.txt".
      const qsizetype bar = name.indexOf(QLatin1Char('|'));
      if (bar >= 0) name = name.mid(bar + 1);
    }
    // The check comes before the name is joined to the folder, because a name with path parts
    // could lead outside it.
    if (!IsPlainAttachmentName(name) || !IsPlainAttachmentName(keys.value(i))) continue;
    targets << QDir(folder).filePath(name);
    sources << keys[i];
  }
}

void SaveAllBodyLinks(CWnd* owner, CMessageEdit2& body, const std::optional<TransferPopupColours>& popupColours) {
  CStringArray paths, keys, names;
  body.CollectFileLinks(paths, keys, FALSE, &names);
  if (paths.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"첨부된 파일이 없습니다."), owner->GetSafeHwnd());
    return;
  }
  const CString folder = BrowseForFolder(GetLastChosenFolder());
  // No folder chosen ends the command without a message.
  if (folder.isEmpty()) return;
  // Names and keys come from the note: a link left out leaves its key out too.
  CStringArray targets, sources;
  ListSaveAllTargets(paths, keys, names, folder, targets, sources);
  // This happens when each link was filtered out; no pop-up is opened for an empty run.
  if (targets.isEmpty()) return;
  auto* popup = new CMessageUpDownProgress2();
  if (popupColours) popup->SetColours(popupColours->background, popupColours->border);
  if (!popup->CreateDownload(owner, targets, sources, FALSE, TRUE, FALSE, FALSE, FALSE)) {
    delete popup;
    return;
  }
  popup->ShowWindow(SW_SHOW);
}

void OpenOrFetchClickedLink(CWnd* owner, const ClickedNoteLink& link, const CString& key,
                            const CString& downloadFolder, const CString& folder, const ClickedLinkOptions& options) {
  // The two folders have different parts: downloadFolder is the root that makes a local path
  // trusted, folder is where this note's copies are looked for and stored.
  const NoteLinkFacts facts = GatherNoteLinkFacts(link, downloadFolder, folder, options.writing, options.ownNote);
  switch (DecideNoteLink(facts)) {
    case NoteLinkAction::kOpenLocal:
      // The special opening is for pictures only, and only if the caller supplied one; everything
      // else goes to the shell with its absolute path.
      if (facts.picture && options.openLocalPicture) options.openLocalPicture();
      else qv::OpenPath(QFileInfo(link.localPath).absoluteFilePath());
      return;
    case NoteLinkAction::kOpenDownloaded:
      qv::OpenPath(QDir(folder).filePath(link.name));
      return;
    case NoteLinkAction::kFetch:
      break;
  }
  // The fetch writes straight into this folder, which may not exist yet on a first click.
  QDir().mkpath(folder);
  auto* popup = new CMessageUpDownProgress2();
  // One file is fetched under one key, so the name in the target is also the name under which a
  // later click looks for the copy.
  if (!popup->CreateWithKey(owner, CStringArray{QDir(folder).filePath(link.name)}, key, FALSE, options.start,
                            options.closeWhenDone, options.openWhenDone, options.skipPresent)) {
    delete popup;
    return;
  }
  popup->ShowWindow(SW_SHOW);
}

void ForEachNoteHotKey(const NoteHotKeyCommands& commands,
                       const std::function<void(const char* key, const char* fallback, UINT command)>& bind) {
  // The order of the rows is the order in which bind is called. Key and fallback are string
  // literals, so bind may keep the pointers after the call.
  const struct {
    const char* key;
    const char* fallback;
    UINT command;
  } bindings[] = {{"Send", "Alt + S", commands.send},         {"Reply", "Alt + R", commands.reply},
                  {"Transfer", "Alt + F", commands.forward},   {"Delete", "Alt + D", commands.remove},
                  {"ReplyAll", "Alt + A", commands.replyAll},  {"Print", "Ctrl + P", commands.print},
                  {"Bold", "Ctrl + B", commands.bold}};
  for (const auto& binding : bindings) bind(binding.key, binding.fallback, binding.command);
}
