/*
 * Turns a drag of files into a list of typed items plus one kind for the whole set, and passes
 * each stage of the drag to the owner window as a message. The paths are read once, on enter; the
 * later stages reuse that result. Ordinary files and folders become items directly, while a
 * shortcut is resolved to its target program and arguments, from which a user, group, cloud path
 * or room is built. The items live in four parallel arrays that share one index.
 */
#include "ui/list/list_drop_target.h"

#include <QFileInfo>

#include "common/string_table.h"
#include "platform/clipboard.h"
#include "platform/shortcut_target.h"
#include "platform/window/wnd.h"
#include "ui/list/list_messages.h"

namespace qv {

// Backslashes are turned first because QFileInfo treats them as separators only on Windows:
// "C:\x\QuorvexUser.exe" gives "QuorvexUser". The suffix matches in any case but the name must
// match exactly, so "QUORVEXUSER.EXE" gives an empty string.
CString ForwarderOfProgram(const CString& program) {
  CString base = QFileInfo(QString(program).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) base.chop(4);
  for (const char* name : {"QuorvexUser", "QuorvexPart", "QuorvexTalk", "QuorvexCloud"}) {
    if (base == QLatin1String(name)) return base;
  }
  return CString();
}

bool IsShortcutPath(const CString& path) {
  return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive);
}

}  // namespace qv

namespace {

// The set kind after one more forwarder item of a kind; `joins` are the kinds that
// stay, `pairs` the kind that a mixture of users and groups becomes.
short KindAfterUserOrGroup(short kind, bool department) {
  const short own = department ? CUOleDropTarget::kGroups : CUOleDropTarget::kUsers;
  const short other = department ? CUOleDropTarget::kUsers : CUOleDropTarget::kGroups;
  if (kind == CUOleDropTarget::kNothing) return own;
  if (kind == own || kind == CUOleDropTarget::kUsersAndGroups) return kind;
  // A user followed by a group gives kUsersAndGroups, and further users or groups leave it so.
  // After a file, a room or a cloud path the set falls through to kFilesOrMixed and stays there.
  if (kind == other) return CUOleDropTarget::kUsersAndGroups;
  return CUOleDropTarget::kFilesOrMixed;
}

// For kinds that mix with nothing: two rooms stay kRooms, a room and then a cloud path become
// kFilesOrMixed.
short KindAfterSingle(short kind, short own) {
  if (kind == CUOleDropTarget::kNothing || kind == own) return own;
  return CUOleDropTarget::kFilesOrMixed;
}

// key=value pairs of a forwarder's arguments joined with "&"; a pair without "="
// is ignored.
void SplitArguments(const CString& arguments, CStringArray* keys, CStringArray* values) {
  for (const QString& pair : arguments.split(QLatin1Char('&'))) {
    // Only the first "=" splits, so "id=a=b" gives the key "id" and the value "a=b".
    const int equals = pair.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    keys->append(pair.left(equals));
    values->append(pair.mid(equals + 1));
  }
}

// The first pair with the key wins. A missing key and an empty value both return an empty string;
// `found` tells them apart.
CString ValueOf(const CStringArray& keys, const CStringArray& values, const char* key, bool* found = nullptr) {
  const int at = keys.indexOf(QLatin1String(key));
  if (found != nullptr) *found = at >= 0;
  return at >= 0 ? values.at(at) : CString();
}

}  // namespace

// What comes back depends on the item's kind: the full path of a file or folder, the cloud path,
// the room id, or the id of a user or group.
CString CUOleDropTarget::GetDropFileName(int index) const {
  if (index < 0 || index >= ids_.size()) throw CInvalidArgException();
  return ids_.at(index);
}

CString CUOleDropTarget::GetDropItemName(int index) const {
  if (index < 0 || index >= names_.size()) throw CInvalidArgException();
  return names_.at(index);
}

CString CUOleDropTarget::GetDropItemExtra(int index) const {
  if (index < 0 || index >= extras_.size()) throw CInvalidArgException();
  return extras_.at(index);
}

short CUOleDropTarget::GetDropItemKind(int index) const {
  if (index < 0 || index >= static_cast<int>(kinds_.size())) throw CInvalidArgException();
  return kinds_[static_cast<size_t>(index)];
}

// Leaves kind_ alone, so a caller starting a new set resets that itself.
void CUOleDropTarget::Clear() {
  kinds_.clear();
  names_.clear();
  ids_.clear();
  extras_.clear();
}

// Appends to all four arrays together; this keeps one index valid across the getters.
void CUOleDropTarget::AddItem(short kind, const CString& name, const CString& id, const CString& extra) {
  kinds_.push_back(kind);
  names_.append(name);
  ids_.append(id);
  extras_.append(extra);
}

void CUOleDropTarget::ReadDroppedFiles(const QStringList& paths) {
  QStringList found;
  for (const QString& path : paths) {
    // A path of 260 UTF-16 units is kept, one of 261 is dropped.
    if (path.size() <= 260 && QFileInfo::exists(path)) found << path;
  }
  Clear();
  kind_ = kNothing;  // a new list is classified on its own, never mixed with the last one
  for (const QString& path : found) {
    if (qv::IsShortcutPath(path)) {
      ReadShortcut(path);
      continue;
    }
    kind_ = kFilesOrMixed;
    const QFileInfo info(path);
    if (info.isDir()) {
      AddItem(kFilesOrMixed, info.fileName(), path, QStringLiteral("FOLDER"));
    } else if (info.exists()) {
      // The extra text of a file is its size in bytes as decimal digits, where a folder has the
      // word "FOLDER".
      AddItem(kFilesOrMixed, info.fileName(), path, QString::number(static_cast<qulonglong>(info.size())));
    }
  }
}

// A shortcut to any other program adds no item and leaves kind_ unchanged.
void CUOleDropTarget::ReadShortcut(const CString& path) {
  CString target, arguments;
  ResolveShortcutTarget(path, &target, &arguments);
  const CString forwarder = qv::ForwarderOfProgram(target);
  CStringArray keys, values;
  SplitArguments(arguments, &keys, &values);
  if (forwarder == QLatin1String("QuorvexPart") || forwarder == QLatin1String("QuorvexUser")) {
    const bool department = forwarder == QLatin1String("QuorvexPart");
    kind_ = KindAfterUserOrGroup(kind_, department);
    ReadForwarderItem(department, keys, values);
  } else if (forwarder == QLatin1String("QuorvexCloud")) {
    kind_ = KindAfterSingle(kind_, kCloudPaths);
    const CString cloudPath = ValueOf(keys, values, "path");
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole path as the name; "/a/b.txt"
    // gives "b.txt".
    AddItem(kCloudPaths, cloudPath.mid(cloudPath.lastIndexOf(QLatin1Char('/')) + 1), cloudPath, CString());
  } else if (forwarder == QLatin1String("QuorvexTalk")) {
    kind_ = KindAfterSingle(kind_, kRooms);
    // The room's name is the shortcut's own file name less its last suffix: "Team.v2.desktop"
    // gives "Team.v2".
    AddItem(kRooms, QFileInfo(path).completeBaseName(), ValueOf(keys, values, "roomId"), CString());
  }
}

// The item's kind follows the "type" argument, not the program the shortcut points to. An unknown
// type or an absent id adds no item, while "id=" counts as present.
void CUOleDropTarget::ReadForwarderItem(bool, const CStringArray& keys, const CStringArray& values) {
  const CString type = ValueOf(keys, values, "type");
  short kind = 0;
  CString extra;
  if (type == QLatin1String("user") || type == QLatin1String("linkUser")) {
    kind = kUsers;
    if (type == QLatin1String("linkUser")) extra = type;
  } else if (type == QLatin1String("group") || type == QLatin1String("part")) {
    kind = kGroups;
    extra = type;
  }
  bool hasId = false;
  const CString id = ValueOf(keys, values, "id", &hasId);
  if (kind == 0 || !hasId) return;
  AddItem(kind, ValueOf(keys, values, "name"), id, extra);
}

DROPEFFECT CUOleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  kind_ = kNothing;
  // Read before the owner is told, so its UM_DROP_ENTER handler already finds the items and the
  // kind.
  if (data != nullptr && data->IsDataAvailable(CF_HDROP)) ReadDroppedFiles(data->GetFileNames());
  if (owner_ != nullptr) {
    // Each coordinate is cut to 16 bits, so -1 travels as 0xFFFF and the receiver has to
    // sign-extend it.
    owner_->SendMessage(UM_DROP_ENTER, keyState,
                        MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  }
  return COleDropTarget::OnDragEnter(window, data, keyState, point);
}

DROPEFFECT CUOleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD keyState, CPoint point) {
  if (owner_ == nullptr) return DROPEFFECT_NONE;
  // The owner decides the effect on every move: 2 allows a copy, 3 a move, any other answer
  // refuses.
  const LRESULT answer =
      owner_->SendMessage(UM_DROP_OVER, keyState, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  if (answer == 2) return DROPEFFECT_COPY;
  if (answer == 3) return DROPEFFECT_MOVE;
  return DROPEFFECT_NONE;
}

void CUOleDropTarget::OnDragLeave(CWnd* window) {
  // The owner hears of the leave while kind_ still describes the drag; it is reset only
  // afterwards.
  if (owner_ != nullptr) owner_->SendMessage(UM_DROP_LEAVE, 0, 0);
  kind_ = kNothing;
  COleDropTarget::OnDragLeave(window);
}

BOOL CUOleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  if (owner_ == nullptr) return COleDropTarget::OnDrop(window, data, effect, point);
  // The data is not read again here: the owner works from the items gathered on enter, and its
  // answer becomes the result of the drop.
  return static_cast<BOOL>(
      owner_->SendMessage(UM_DROP_DROP, effect, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}
