// The list's drop target: the kinds of dragged sets and items over shortcut files
// made here, and the drag messages to its owner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "common/string_table.h"
#include "platform/shortcut_target.h"
#include "platform/window/shell.h"
#include "platform/window/wnd.h"
#include "support/temp_dir.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_messages.h"

namespace {

// The tests write shortcuts and plain files into a temporary folder, hand their paths to the drop
// target as URLs, and read back one kind for the whole set and a kind, name, id and extra text for
// each item. A shortcut is sorted by its program's base name and by the fields in its argument.
// Other tests check the shortcut reader by itself, and an owner window whose answers to the drag
// messages decide the drop effect.
class DropTargetTest : public ::testing::Test {
 protected:
  // A forwarder shortcut: the program (by its base name) and its one argument.
  QString Shortcut(const QString& fileName, const QString& program, const QString& argument) {
    const QString path = temp_.File(fileName);
    qv::DesktopEntry entry;
    entry.name = fileName;
    entry.program = "/opt/quorvex/" + program;
    entry.arguments = QStringList{argument};
    EXPECT_TRUE(qv::CreateDesktopShortcut(path, entry));
    return path;
  }
  QString File(const QString& name, const QByteArray& bytes) {
    // The file closes as the function returns, so the bytes are on disk before the caller uses the
    // path. Their count matters: it comes back as the item's extra text.
    QFile file(temp_.File(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
  }
  struct Item {
    short kind;
    QString name, id, extra;
    // Comparing all four members lets EXPECT_EQ take whole vectors of items.
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> Items() const {
    std::vector<Item> items;
    for (int i = 0; i < target_.GetDropFileCount(); ++i) {
      // GetDropFileName gives what identifies the item: a user, department, group or room id, a
      // cloud path, or the full path of a local file or folder.
      items.push_back({target_.GetDropItemKind(i), target_.GetDropItemName(i), target_.GetDropFileName(i),
                       target_.GetDropItemExtra(i)});
    }
    return items;
  }

  qvtest::TempDir temp_;
  CUOleDropTarget target_;
};

TEST_F(DropTargetTest, ShortcutsAreReadBackFromTheirExecLine) {
  const QString path = Shortcut("kim.desktop", "QuorvexUser", "type=user&id=kim&name=김 철수");
  // The marker text shows whether a failed call touches the outputs; both must keep it when the
  // shortcut is missing.
  CString target = "unchanged", arguments = "unchanged";
  ASSERT_TRUE(ResolveShortcutTarget(path, &target, &arguments));
  EXPECT_EQ(target, "/opt/quorvex/QuorvexUser");
  EXPECT_EQ(arguments, QStringLiteral(u"type=user&id=kim&name=김 철수"));
  target = arguments = "unchanged";
  EXPECT_FALSE(ResolveShortcutTarget(temp_.File("missing.desktop"), &target, &arguments));
  EXPECT_EQ(target, "unchanged");
  EXPECT_EQ(arguments, "unchanged");
  // Quotes keep a space inside one argument, a backslash keeps a quote inside quotes, and a
  // doubled percent sign gives a single one.
  EXPECT_EQ(qv::SplitDesktopExecLine("\"/a b/prog\" plain \"q\\\"uote\" 100%%"),
            (QStringList{"/a b/prog", "plain", "q\"uote", "100%"}));
}

TEST_F(DropTargetTest, SetKindsAndItems) {
  const QString kim = Shortcut("kim.desktop", "QuorvexUser", "type=user&id=kim&name=Kim");
  // The .exe ending must not matter. The type linkUser comes back as the item's extra text,
  // whereas a plain user has none.
  const QString lee = Shortcut("lee.desktop", "QuorvexUser.exe", "type=linkUser&id=lee&name=Lee");
  const QString dept = Shortcut("dev.desktop", "QuorvexPart", "type=part&id=100&name=Dev");
  const QString group = Shortcut("friends.desktop", "QuorvexPart", "type=group&id=g1&name=Friends");
  const QString noId = Shortcut("noid.desktop", "QuorvexPart", "type=part&name=Nobody");
  const QString room = Shortcut("Project.desktop", "QuorvexTalk", "roomId=R42");
  const QString cloud = Shortcut("cloud.desktop", "QuorvexCloud", "path=/docs/a/report.txt");
  const QString other = Shortcut("editor.desktop", "texteditor", "--new");
  const QString file = File("notes.txt", "12345");
  QDir().mkpath(temp_.File("folder"));
  const QString folder = temp_.File("folder");
  const QString gone = temp_.File("gone.txt");

  const Item kimItem{1, "Kim", "kim", ""};
  const Item leeItem{1, "Lee", "lee", "linkUser"};
  const Item deptItem{2, "Dev", "100", "part"};
  const Item groupItem{2, "Friends", "g1", "group"};
  struct Case {
    const char* name;
    QStringList paths;
    short kind;
    std::vector<Item> items;
  };
  // A set of one kind takes that kind. Users with departments give 5, and other mixes, such as a
  // room (3) with a cloud path (4), give 6. Another program's shortcut gives 9 only when alone;
  // beside a user it is ignored, as is a path that does not exist. A department without an id
  // still sets the kind but adds no item.
  const Case cases[] = {
      {"two users", {kim, lee}, 1, {kimItem, leeItem}},
      {"users and a department", {kim, lee, dept}, 5, {kimItem, leeItem, deptItem}},
      {"a department and a group", {dept, group}, 2, {deptItem, groupItem}},
      {"a user and a file", {kim, file}, 6, {kimItem, {6, "notes.txt", file, "5"}}},
      {"a folder", {folder}, 6, {{6, "folder", folder, "FOLDER"}}},
      {"another program's shortcut", {other}, 9, {}},
      {"another program beside users", {other, kim}, 1, {kimItem}},
      {"a department without an id", {noId}, 2, {}},
      {"a room", {room}, 3, {{3, "Project", "R42", ""}}},
      {"a cloud path", {cloud}, 4, {{4, "report.txt", "/docs/a/report.txt", ""}}},
      {"a room and a cloud path", {room, cloud}, 6, {{3, "Project", "R42", ""}, {4, "report.txt", "/docs/a/report.txt", ""}}},
      {"a name that is gone", {gone, kim}, 1, {kimItem}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : c.paths) urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    COleDataObject data(&mime);
    // No owner is set, so the kind and the items must be worked out without one.
    target_.OnDragEnter(nullptr, &data, 0, CPoint(1, 1));
    EXPECT_EQ(target_.GetDropKind(), c.kind);
    EXPECT_EQ(Items(), c.items);
    target_.OnDragLeave(nullptr);
    EXPECT_EQ(target_.GetDropKind(), CUOleDropTarget::kNothing);
  }
  // The last set held one item, so 5 is past the end. A bad index throws instead of giving an
  // empty text.
  EXPECT_THROW(target_.GetDropFileName(5), CInvalidArgException);
  EXPECT_THROW(target_.GetDropItemName(-1), CInvalidArgException);
}

TEST_F(DropTargetTest, WithoutAFileListTheItemsStay) {
  const QString kim = Shortcut("kim.desktop", "QuorvexUser", "type=user&id=kim&name=Kim");
  target_.ReadDroppedFiles({kim});
  QMimeData text;
  text.setText("just text");
  COleDataObject data(&text);
  // A drag without files resets the kind but keeps the item read before. The item count therefore
  // does not tell whether the present drag carries files; the kind does.
  target_.OnDragEnter(nullptr, &data, 0, CPoint(1, 1));
  EXPECT_EQ(target_.GetDropKind(), CUOleDropTarget::kNothing);
  EXPECT_EQ(target_.GetDropFileCount(), 1);
}

// The owner answers the drag messages: over with 2 (copy) or 3 (move), drop with success.
class DropOwner : public CWnd {
 public:
  // Tests change this between calls to choose the effect.
  LRESULT answerOver = 2;
  std::vector<UINT> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_DROP_ENTER || message == UM_DROP_OVER || message == UM_DROP_LEAVE || message == UM_DROP_DROP) {
      // Only the four drag messages are recorded, in order of arrival; the rest go to the base
      // class.
      seen.push_back(message);
      if (message == UM_DROP_OVER) return answerOver;
      if (message == UM_DROP_DROP) return 1;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(DropTargetTest, TheOwnerChoosesTheEffect) {
  DropOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvDropOwner", "owner", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  QMimeData mime;
  COleDataObject data(&mime);
  EXPECT_EQ(target_.OnDragOver(nullptr, &data, 0, CPoint(1, 1)), DROPEFFECT_NONE);  // no owner yet
  target_.SetOwner(&owner);
  // Entering sends two messages, enter and then over, and the effect comes from the answer to the
  // second. That is why the list below has three overs for two OnDragOver calls.
  EXPECT_EQ(target_.OnDragEnter(nullptr, &data, 0, CPoint(1, 1)), DROPEFFECT_COPY);
  owner.answerOver = 3;
  EXPECT_EQ(target_.OnDragOver(nullptr, &data, 0, CPoint(2, 2)), DROPEFFECT_MOVE);
  // An answer other than 2 or 3 allows no drop.
  owner.answerOver = 7;
  EXPECT_EQ(target_.OnDragOver(nullptr, &data, 0, CPoint(2, 2)), DROPEFFECT_NONE);
  EXPECT_TRUE(target_.OnDrop(nullptr, &data, DROPEFFECT_COPY, CPoint(2, 2)));
  target_.OnDragLeave(nullptr);
  // The list starts with the enter message: the OnDragOver made before SetOwner reached nobody.
  EXPECT_EQ(owner.seen, (std::vector<UINT>{UM_DROP_ENTER, UM_DROP_OVER, UM_DROP_OVER, UM_DROP_OVER, UM_DROP_DROP,
                                            UM_DROP_LEAVE}));
  owner.DestroyWindow();
}

}  // namespace
