/*
 * Emulates a registry of keys and typed values on top of two JSON stores, one for the user and one
 * for the machine. Nothing is cached between calls: each operation takes the one mutex, loads the
 * store file afresh, works on that in-memory copy and drops it. Reads go through a list of
 * locations, so the classes root is a merged view in which the user's store comes before the
 * machine's. Edits go through EditStore, which loads, changes and saves under a single lock and
 * saves only when the change reports success. Paths are normalized before any comparison, and
 * names compare without regard to case.
 */
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>
#include <mutex>
#include <vector>

#include "platform/known_folders.h"
#include "platform/path_util.h"
#include "platform/whole_file_write.h"

// The store file is JSON:
//   {"keys": [{"path": "SOFTWARE\\Zelmora",
//              "values": [{"name": "ProgramFolder", "type": "REG_SZ", "data": "..."},
//                         {"name": "Count", "type": "REG_DWORD", "data": 3}]}]}
// Every key is listed with its full path, the keys above it included, in creation order.

namespace qv {
namespace {

// The member order matters: WriteRegistryString and WriteRegistryDword fill this by position as
// name, isDword, text, number. Only the member that isDword selects is saved.
struct RegistryValue {
  QString name;
  bool isDword = false;
  QString text;
  DWORD number = 0;
};

// The path is the full normalized one, without leading, trailing or doubled backslashes; FindKey
// and the child tests compare it as it stands.
struct RegistryKey {
  QString path;
  std::vector<RegistryValue> values;
};

// A flat list rather than a tree: parent and child are related only through their paths, so
// lookups scan it from the front.
struct RegistryStore {
  std::vector<RegistryKey> keys;
};

// Held across the file access as well as the work in memory. It is not recursive, so code that
// runs under it, the change and collect callbacks included, must not call the public functions
// that lock it again.
std::mutex g_storeMutex;

const QString kClassesPrefix = QStringLiteral("Software\\Classes\\");

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "\\A\\\\B\\" and "A\\B" name the same key.
QString NormalizedKeyPath(const QString& keyPath) {
  return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// Gives an empty string for a top-level key, which is what ends the recursion in CreateKey: "A\\B"
// gives "A", and "A" gives "".
QString ParentPath(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'\\');
  return slash < 0 ? QString() : path.left(slash);
}

// An empty parent stands for the root, whose children are the paths without a backslash.
// Otherwise, with parent "A", "A\\B" passes, "AB\\C" fails because the character at index 1 is no
// backslash, and "A\\B\\C" fails because the rest still holds one. The size test comes first and
// keeps that index in range.
bool IsDirectChild(const QString& child, const QString& parent) {
  if (parent.isEmpty()) return !child.contains(u'\\');
  return child.size() > parent.size() + 1 && child[parent.size()] == u'\\' &&
         SameName(child.left(parent.size()), parent) && !child.mid(parent.size() + 1).contains(u'\\');
}

// The backslash test keeps siblings with a common prefix apart: "AB" is not below "A".
bool IsSelfOrBelow(const QString& path, const QString& key) {
  return SameName(path, key) || (path.size() > key.size() && path[key.size()] == u'\\' &&
                                 SameName(path.left(key.size()), key));
}

// Any type other than REG_DWORD is taken as a string. Data that is missing or of the wrong JSON
// type reads as 0 or as empty text.
RegistryValue ValueFromJson(const QJsonObject& object) {
  RegistryValue value;
  value.name = object.value(QStringLiteral("name")).toString();
  value.isDword = object.value(QStringLiteral("type")).toString() == u"REG_DWORD";
  if (value.isDword)
    value.number = static_cast<DWORD>(object.value(QStringLiteral("data")).toDouble());
  else
    value.text = object.value(QStringLiteral("data")).toString();
  return value;
}

QJsonObject ValueToJson(const RegistryValue& value) {
  QJsonObject object;
  object.insert(QStringLiteral("name"), value.name);
  object.insert(QStringLiteral("type"), value.isDword ? QStringLiteral("REG_DWORD") : QStringLiteral("REG_SZ"));
  // Widened to a signed 64-bit integer so that large values stay positive: 4294967295 is written
  // as such and not as -1.
  object.insert(QStringLiteral("data"), value.isDword ? QJsonValue(static_cast<qint64>(value.number))
                                                      : QJsonValue(value.text));
  return object;
}

// Missing and Damaged are kept apart for EditStore: a missing file is an empty store to start
// from, while a damaged one stops the edit. A file that exists but cannot be opened counts as
// Damaged too.
enum class LoadResult { Loaded, Missing, Damaged };

// A store written by an earlier version may be readable by everyone; only the user's
// own store (the machine layer is not theirs to change) is narrowed.
void NarrowToOwner(QFile& file) {
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  if ((file.permissions() & others) && QFileInfo(file).ownerId() == ::getuid()) file.setPermissions(file.permissions() & ~others);
}

// Appends to the store only once the whole document has parsed, so Missing and Damaged leave it as
// it was passed in.
LoadResult Load(const QString& file, RegistryStore* store) {
  QFile input(file);
  if (!input.exists()) return LoadResult::Missing;
  NarrowToOwner(input);
  if (!input.open(QIODevice::ReadOnly)) return LoadResult::Damaged;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    qWarning("registry store %s is not readable JSON: %s", qPrintable(file), qPrintable(error.errorString()));
    return LoadResult::Damaged;
  }
  for (const QJsonValue& keyJson : document.object().value(QStringLiteral("keys")).toArray()) {
    const QJsonObject keyObject = keyJson.toObject();
    RegistryKey key{NormalizedKeyPath(keyObject.value(QStringLiteral("path")).toString()), {}};
    for (const QJsonValue& valueJson : keyObject.value(QStringLiteral("values")).toArray())
      key.values.push_back(ValueFromJson(valueJson.toObject()));
    // A path made up only of backslashes, or absent, normalizes to nothing and names no key, so
    // the entry is dropped.
    if (!key.path.isEmpty()) store->keys.push_back(std::move(key));
  }
  return LoadResult::Loaded;
}

// Ignores the load result: for a reader, a missing or damaged store is simply one without keys.
RegistryStore LoadForReading(const QString& file) {
  RegistryStore store;
  Load(file, &store);
  return store;
}

bool Save(const QString& file, const RegistryStore& store) {
  QJsonArray keys;
  for (const RegistryKey& key : store.keys) {
    QJsonArray values;
    for (const RegistryValue& value : key.values) values.append(ValueToJson(value));
    QJsonObject object;
    object.insert(QStringLiteral("path"), key.path);
    object.insert(QStringLiteral("values"), values);
    keys.append(object);
  }
  QJsonObject root;
  root.insert(QStringLiteral("keys"), keys);
  // The store holds the user's own settings: the user's alone (0700 folder, 0600 file).
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(folder)) return false;
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return qv::WriteWholeFile(file, QJsonDocument(root).toJson(QJsonDocument::Indented), qv::WholeFileAccess::kOwnerOnly);
}

// The pointer goes into the vector and is valid only until a key is added or removed.
RegistryKey* FindKey(RegistryStore& store, const QString& path) {
  for (RegistryKey& key : store.keys)
    if (SameName(key.path, path)) return &key;
  return nullptr;
}

// Expects a normalized path. Parents are added first, so "A\\B\\C" in an empty store appends "A",
// "A\\B" and "A\\B\\C" in that order. The reference is taken after the recursion, since each
// append may move the keys, and holds until the next one.
RegistryKey& CreateKey(RegistryStore& store, const QString& path) {
  if (RegistryKey* existing = FindKey(store, path)) return *existing;
  const QString parent = ParentPath(path);
  if (!parent.isEmpty()) CreateKey(store, parent);
  store.keys.push_back({path, {}});
  return store.keys.back();
}

RegistryValue* FindValue(RegistryKey& key, const QString& name) {
  for (RegistryValue& value : key.values)
    if (SameName(value.name, name)) return &value;
  return nullptr;
}

// One place a root's key lives: a store file and the path inside it.
struct Location {
  QString file;
  QString path;
};

// Where a read looks, first match first.
std::vector<Location> ReadLocations(RegistryRoot root, const QString& keyPath) {
  const QString path = NormalizedKeyPath(keyPath);
  switch (root) {
    case RegistryRoot::CurrentUser: return {{UserRegistryFile(), path}};
    case RegistryRoot::LocalMachine: return {{MachineRegistryFile(), path}};
    case RegistryRoot::ClassesRoot:
      // Normalizing again removes the prefix's trailing backslash when the path is empty, leaving
      // "Software\\Classes".
      return {{UserRegistryFile(), NormalizedKeyPath(kClassesPrefix + path)},
              {MachineRegistryFile(), NormalizedKeyPath(kClassesPrefix + path)}};
  }
  return {};
}

// Where a write goes; the machine layer is never written.
std::optional<Location> WriteLocation(RegistryRoot root, const QString& keyPath) {
  const QString path = NormalizedKeyPath(keyPath);
  // The empty path is tested before the prefix is added; afterwards an empty classes path would
  // read as "Software\\Classes" and pass as a writable key.
  if (path.isEmpty() || root == RegistryRoot::LocalMachine) return std::nullopt;
  if (root == RegistryRoot::ClassesRoot) return Location{UserRegistryFile(), NormalizedKeyPath(kClassesPrefix + path)};
  return Location{UserRegistryFile(), path};
}

// A user key that lacks the value does not hide the machine's: the search goes on until the value
// itself is found. The result is a copy, as the store dies with the loop.
std::optional<RegistryValue> ReadValue(RegistryRoot root, const QString& keyPath, const QString& valueName) {
  std::lock_guard lock(g_storeMutex);
  for (const Location& location : ReadLocations(root, keyPath)) {
    RegistryStore store = LoadForReading(location.file);
    if (RegistryKey* key = FindKey(store, location.path))
      if (RegistryValue* value = FindValue(*key, valueName)) return *value;
  }
  return std::nullopt;
}

// Loads the writable store, lets change() edit it and saves it when change() says
// it changed something. A damaged store is left alone rather than replaced.
template <typename Change>
bool EditStore(RegistryRoot root, const QString& keyPath, Change change) {
  const auto location = WriteLocation(root, keyPath);
  if (!location) return false;
  // One lock spans load, change and save; released in between, two threads could load the same
  // state and the later save would undo the earlier one.
  std::lock_guard lock(g_storeMutex);
  RegistryStore store;
  if (Load(location->file, &store) == LoadResult::Damaged) return false;
  if (!change(store, location->path)) return false;
  return Save(location->file, store);
}

// The value is the function's own copy, so the callback may alter its name. An existing value is
// replaced whole, type included, and keeps its place in the list.
bool WriteValue(RegistryRoot root, const QString& keyPath, RegistryValue value) {
  return EditStore(root, keyPath, [&value](RegistryStore& store, const QString& path) {
    RegistryKey& key = CreateKey(store, path);
    if (RegistryValue* existing = FindValue(key, value.name)) {
      value.name = existing->name;  // keeps the spelling it was created with
      *existing = value;
    } else {
      key.values.push_back(value);
    }
    return true;
  });
}

// The user's store is visited first, so its spelling of a name wins over the machine's, and a name
// found in both is listed once.
template <typename Collect>
QStringList CollectNames(RegistryRoot root, const QString& keyPath, Collect collect) {
  QStringList names;
  std::lock_guard lock(g_storeMutex);
  for (const Location& location : ReadLocations(root, keyPath))
    for (const QString& name : collect(LoadForReading(location.file), location.path))
      if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
  return names;
}

}  // namespace

// The type is checked after the search: a REG_DWORD in the user's store gives no result here, even
// if the machine's store holds a string of that name.
std::optional<QString> ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName) {
  const auto value = ReadValue(root, keyPath, valueName);
  if (!value || value->isDword) return std::nullopt;
  return value->text;
}

std::optional<DWORD> ReadRegistryDword(RegistryRoot root, const QString& keyPath, const QString& valueName) {
  const auto value = ReadValue(root, keyPath, valueName);
  if (!value || !value->isDword) return std::nullopt;
  return value->number;
}

// An empty path gives false for the user and machine roots, but for the classes root it asks
// whether "Software\\Classes" exists.
bool RegistryKeyExists(RegistryRoot root, const QString& keyPath) {
  std::lock_guard lock(g_storeMutex);
  for (const Location& location : ReadLocations(root, keyPath)) {
    RegistryStore store = LoadForReading(location.file);
    if (!location.path.isEmpty() && FindKey(store, location.path)) return true;
  }
  return false;
}

// Cuts the parent and its backslash off each child: with path "A", "A\\B" is cut from index 2 and
// gives "B".
QStringList RegistrySubKeys(RegistryRoot root, const QString& keyPath) {
  return CollectNames(root, keyPath, [](const RegistryStore& store, const QString& path) {
    QStringList names;
    for (const RegistryKey& key : store.keys)
      if (IsDirectChild(key.path, path)) names.append(key.path.mid(path.isEmpty() ? 0 : path.size() + 1));
    return names;
  });
}

// The callback takes the store by value because FindKey needs one that is not const.
QStringList RegistryValueNames(RegistryRoot root, const QString& keyPath) {
  return CollectNames(root, keyPath, [](RegistryStore store, const QString& path) {
    QStringList names;
    if (const RegistryKey* key = FindKey(store, path))
      for (const RegistryValue& value : key->values) names.append(value.name);
    return names;
  });
}

// Succeeds for a key that already exists as well; the store is then saved with the same keys.
bool CreateRegistryKey(RegistryRoot root, const QString& keyPath) {
  return EditStore(root, keyPath, [](RegistryStore& store, const QString& path) {
    CreateKey(store, path);
    return true;
  });
}

bool WriteRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& value) {
  return WriteValue(root, keyPath, {valueName, false, value, 0});
}

bool WriteRegistryDword(RegistryRoot root, const QString& keyPath, const QString& valueName, DWORD value) {
  return WriteValue(root, keyPath, {valueName, true, QString(), value});
}

// Returns false, with no save, when the key or the value does not exist.
bool DeleteRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName) {
  return EditStore(root, keyPath, [&valueName](RegistryStore& store, const QString& path) {
    RegistryKey* key = FindKey(store, path);
    if (!key) return false;
    return std::erase_if(key->values, [&](const RegistryValue& v) { return SameName(v.name, valueName); }) > 0;
  });
}

// Refuses a key that still has direct subkeys, so a tree has to be deleted from the leaves up. The
// erase also takes repeated entries of the same path, and deeper ones whose own parent is not
// listed.
bool DeleteRegistryKey(RegistryRoot root, const QString& keyPath) {
  return EditStore(root, keyPath, [](RegistryStore& store, const QString& path) {
    if (!FindKey(store, path)) return false;
    for (const RegistryKey& key : store.keys)
      if (IsDirectChild(key.path, path)) return false;
    return std::erase_if(store.keys, [&](const RegistryKey& k) { return IsSelfOrBelow(k.path, path); }) > 0;
  });
}

QString UserRegistryFile() { return JoinPath(RoamingAppDataFolder(), QStringLiteral("QuorvexDesk/registry.json")); }

// Adds no separator of its own, so the result depends on ProgramFolder() ending in one.
QString MachineRegistryFile() { return ProgramFolder() + QStringLiteral("registry.json"); }

}  // namespace qv
