#include "net/cloud_protocol.h"

#include <atomic>

#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "net/cloud_messages.h"
#include "platform/window/window_api.h"

namespace {

const QByteArray kLineEnd("\r\n");

// The fields joined by TAB and ended by CR LF, in UTF-8; empty (and logged) when a
// field would break the framing.
QByteArray Line(const QStringList& fields) {
  for (const CString& field : fields) {
    if (!IsCloudField(field)) {
      WriteDebugLog("cloud request not sent: a field holds a TAB or a line break: " + fields.value(0));
      return QByteArray();
    }
  }
  return fields.join('\t').toUtf8() + kLineEnd;
}

bool AnyHoldsBar(const QStringList& names) {
  for (const CString& name : names)
    if (name.contains('|')) return true;
  return false;
}

CString Joined(const CString& folder, const CString& name) { return folder + "/" + name; }

std::atomic<std::uint64_t>& QuotaUsed() {
  static std::atomic<std::uint64_t> used{0};
  return used;
}

std::atomic<std::uint64_t>& QuotaTotal() {
  static std::atomic<std::uint64_t> total{0};
  return total;
}

LPARAM Lent(const CString& text) { return reinterpret_cast<LPARAM>(text.utf16()); }

void DispatchLine(const CString& word, const QStringList& args, HWND list) {
  const qsizetype n = args.size();
  if (word == "FOLDER_SIZE" && n == 2) {
    SetCloudQuota({args[0].toULongLong(), args[1].toULongLong()});
    SendMessage(list, UM_CLOUD_QUOTA, static_cast<WPARAM>(Lent(args[0])), Lent(args[1]));
  } else if (word == "DEPT_FOLDER_SIZE" && n == 2) {
    SendMessage(list, UM_CLOUD_DEPT_QUOTA, static_cast<WPARAM>(Lent(args[0])), Lent(args[1]));
  } else if (word == "FOLDER" && n >= 4) {
    // A longer line carries two more values after the name's two.
    const CString row = n >= 6 ? QStringList(args.mid(1, 5)).join('\t') : QStringList(args.mid(1, 3)).join('\t');
    SendMessage(list, UM_CLOUD_FOLDER_ROW, static_cast<WPARAM>(Lent(args[0])), Lent(row));
  } else if (word == "FILE" && n == 4) {
    CStringArray values = args;
    SendMessage(list, UM_CLOUD_FILE_ROW, reinterpret_cast<WPARAM>(&values), 0);
  } else if (word == "DELETE" && n == 1) {
    CStringArray pieces;
    SplitByChar(args[0], pieces, '|');
    for (const CString& piece : pieces) SendMessage(list, UM_CLOUD_ITEM_DELETED, static_cast<WPARAM>(Lent(piece)), 0);
  } else if (word == "MODIFY" && n == 2) {
    SendMessage(list, UM_CLOUD_ITEM_RENAMED, static_cast<WPARAM>(Lent(args[0])), Lent(args[1]));
  } else if (word == "RELOAD") {
    SendMessage(list, UM_CLOUD_RELOAD, 0, 0);
  } else if (word == "LINKINFO" && n == 2) {
    SendMessage(list, UM_CLOUD_LINK_INFO, static_cast<WPARAM>(Lent(args[0])), Lent(args[1]));
  } else if (word == "RENAMEYN" && n >= 1) {
    SendMessage(list, UM_CLOUD_RENAME_CHECKED, static_cast<WPARAM>(Lent(args[0])), 0);
  }
}

}  // namespace

CloudUser CurrentCloudUser() { return {GetMyUserId(), GetMyName() + " " + GetMyPosition()}; }

bool IsCloudField(const CString& text) {
  return !text.contains('\t') && !text.contains('\r') && !text.contains('\n');
}

QByteArray CloudListLine(const CString& rootKey) { return Line({"LIST", rootKey}); }

QByteArray CloudSubListLine(const CString& lead, const CString& folder, const CString& userId) {
  if (lead.isEmpty()) return Line({"SUBLIST", folder, userId});
  return Line({"SUBLIST", lead, folder, userId});
}

QByteArray CloudCreateLine(const CString& path, const CloudUser& user) {
  return Line({"CREATE", path, user.id, user.nameAndPosition});
}

QByteArray CloudDeleteLine(const CString& userId, const QStringList& paths) {
  if (AnyHoldsBar(paths)) {
    WriteDebugLog("cloud request not sent: a deleted path holds \"|\"");
    return QByteArray();
  }
  return Line({"DELETE", userId, paths.join('|')});
}

QByteArray CloudRenameLine(const CString& oldPath, const CString& newPath) {
  return Line({"RENAME", oldPath, newPath});
}

QByteArray CloudRenameCheckLine(const CString& path) { return Line({"RENAMEYN", path}); }

QByteArray CloudLinkInfoLine(const CString& folder) { return Line({"LINKINFO", folder}); }

QByteArray CloudCreateLinkLine(const CString& folder, const QStringList& memberIds) {
  return Line(QStringList{"CREATELINK", folder} + memberIds);
}

QByteArray CloudDownloadLine(const CString& path) { return Line({"DOWNLOAD", path}); }

QByteArray CloudDownloadFolderLine(const CString& folder) { return Line({"DOWNLOADFOLDER", folder}); }

QByteArray CloudDownloadSelectionLine(const CString& current, const QStringList& files, const QStringList& folders) {
  QStringList fields{"DOWNLOADFILESANDFOLDERS"};
  for (const CString& name : files) fields << Joined(current, name);
  for (const CString& name : folders) fields << Joined(current, name);
  return Line(fields);
}

QByteArray CloudUploadLine(const CString& folder, const CString& fileName, const CloudUser& user, std::uint64_t size) {
  return Line({"UPLOAD", Joined(folder, fileName), user.id, user.nameAndPosition, QString::number(size)});
}

QByteArray CloudUploadFolderLine(const CString& folder, const CString& localName, const CloudUser& user) {
  return Line({"UPLOADFOLDER", Joined(folder, localName), user.id, user.nameAndPosition});
}

QByteArray CloudCreateFolderLine(const CString& folder, const CString& relativePath) {
  return Line({"CREATEFOLDER", Joined(folder, relativePath)});
}

QByteArray CloudFileInfoLine(const CString& folder, const CString& relativePath, std::uint64_t size) {
  return Line({"FILEINFO", Joined(folder, relativePath), QString::number(size)});
}

void ReadCloudReply(const CString& text, const std::function<void(const CString&, const QStringList&)>& line) {
  QStringList fields;
  CString field;
  for (const QChar c : text) {
    if (c == '\r') continue;
    if (c != '\t' && c != '\n') {
      field += c;
      continue;
    }
    fields << field;
    field.clear();
    if (c == '\t') continue;
    // An empty first field gives way to the next.
    if (fields.size() > 1 && fields[0].isEmpty()) fields.removeFirst();
    const CString word = fields.value(0);
    line(word, fields.mid(1));
    fields.clear();
  }
}

void DispatchCloudReply(const CString& text, HWND list) {
  ReadCloudReply(text, [list](const CString& word, const QStringList& args) { DispatchLine(word, args, list); });
}

CloudQuota GetCloudQuota() { return {QuotaUsed().load(), QuotaTotal().load()}; }

void SetCloudQuota(const CloudQuota& quota) {
  QuotaUsed().store(quota.used);
  QuotaTotal().store(quota.total);
}
