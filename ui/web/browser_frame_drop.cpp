/*
 * Sorts the paths of a drop into line lists of users, departments and plain files. A path that is
 * not a readable file is passed over; a shortcut is resolved, its arguments parsed and its type
 * used to pick the list, while a plain file is listed with its size. The first plain file over the
 * limit discards everything gathered so far and yields a refusal, from which the message text can
 * be built.
 */
#include "ui/web/browser_frame_drop.h"

#include <QFileInfo>

#include "common/user_display_names.h"
#include "platform/shortcut_target.h"
#include "storage/directory_cache.h"
#include "ui/list/list_drop_target.h"

namespace {

constexpr qint64 kMegabyte = 1048576;
constexpr int kShortestName = 5;

struct ShortcutItem {
  CString type;
  CString id;
  CString name;
};

// The key=value pieces of a forwarder's argument text, split at "&".
ShortcutItem ReadShortcutArguments(const CString& arguments) {
  ShortcutItem item;
  for (const QString& piece : arguments.split(QLatin1Char('&'))) {
    // Cut at the first "=", so "name=a=b" gives the value "a=b". Keys are trimmed, values are not,
    // and a repeated key keeps its last value.
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const QString key = piece.left(equals).trimmed();
    const QString value = piece.mid(equals + 1);
    if (key == QLatin1String("type")) item.type = value;
    if (key == QLatin1String("id")) item.id = value;
    if (key == QLatin1String("name")) item.name = value;
  }
  return item;
}

void AddLine(CString& list, const CString& first, const CString& second) {
  if (!list.isEmpty()) list += QLatin1Char('\n');
  list += first + "/" + second;
}

// Each failed step returns quietly: this shortcut adds nothing and the rest of the drop goes on.
void AddShortcut(const CString& path, const DirectoryCache& directory, FrameDropLines& drop) {
  CString target, arguments;
  if (!ResolveShortcutTarget(path, &target, &arguments)) return;
  const CString forwarder = qv::ForwarderOfProgram(target);
  if (forwarder != QLatin1String("QuorvexPart") && forwarder != QLatin1String("QuorvexUser")) return;
  const ShortcutItem item = ReadShortcutArguments(arguments);
  if (item.id.isEmpty()) return;
  if (item.type == QLatin1String("part")) {
    AddLine(drop.departments, item.id, item.name);
  } else if (item.type == QLatin1String("user") || item.type == QLatin1String("linkUser")) {
    // The name shown comes from the directory, not from the shortcut's own name as for a
    // department. An unknown user, or an info text with fewer than four "#" fields, is left out.
    const std::optional<User> user = directory.CopyUser(item.id);
    if (!user) return;
    const CStringArray parts = user->info.split(QLatin1Char('#'));
    if (parts.size() >= 4) AddLine(drop.users, item.id, FormatUserNameList(parts));
  } else if (item.type == QLatin1String("group")) {
    const std::vector<User*> members = directory.FolderUsers();
    auto read = directory.ReadLock();
    for (const User* member : members) {
      if (member->partId == item.id) AddLine(drop.users, member->id, FormatPositionField(member->info, " "));
    }
  }
}

}  // namespace

FrameDropLines CollectFrameDrop(const QStringList& paths, const DirectoryCache& directory, const CString& maxFile) {
  FrameDropLines drop;
  const CString limitText = maxFile.isEmpty() ? CString("1024") : maxFile;
  bool numeric = false;
  const qint64 limit = limitText.toLongLong(&numeric);
  for (const QString& path : paths) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) continue;
    // The length counts the extension: "a.md" has 4 characters and is skipped, "a.txt" has 5 and
    // stays. Shortcuts are held to it too.
    if (file.fileName().size() < kShortestName) continue;
    // Handled before the size check, so a shortcut cannot refuse the drop.
    if (qv::IsShortcutPath(path)) {
      AddShortcut(path, directory, drop);
      continue;
    }
    // With a limit of 10 a file of exactly 10485760 bytes still passes; one byte more refuses the
    // drop.
    if (numeric && limit > 0 && file.size() > limit * kMegabyte) {
      FrameDropLines refused;
      refused.refused = true;
      refused.refusedName = file.fileName();
      refused.limitText = limitText;
      return refused;
    }
    AddLine(drop.files, file.absoluteFilePath(), QString::number(file.size()));
  }
  return drop;
}

CString FrameDropRefusalText(const FrameDropLines& drop) {
  CString text = QStringLiteral(u"[FILENAME] 파일은 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
  text.replace(QLatin1String("[FILENAME]"), drop.refusedName).replace(QLatin1String("[FILE_LENGTH]"), drop.limitText);
  return text;
}
