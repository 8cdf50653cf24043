// The note body's acceptance of files over the real store: the name length, empty
// files, blocked extensions collected from a drop, the total-size setting in its
// forms, and a pasted picture that cannot be saved. SITE11 shows every refusal as a
// skinned alert over the body, which the tests find by its text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QImage>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_edit2.h"
#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "common/user_folders.h"
#include "platform/clipboard.h"
#include "platform/window/shell.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

class MessageEdit2Test : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSite11Edition(true);
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    for (const char* key : {"MAX_FILE_MSG", "BLOCK_EXT_MSG", "BLOCK_EXT"}) store_->SetConfigValue(key, "");
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 600, 300), &parent_, 1022));
  }
  void TearDown() override {
    SetSite11Edition(false);
    for (IOpenFrame* frame : OpenFrameWindows()) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
    edit_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    NoteUiTest::TearDown();
  }
  CString File(const QString& name, qint64 size) {
    const QString path = QDir(temp_.Path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'a'));
    return path;
  }
  bool Alerted(const CString& text) { return FindAlertBox(text, edit_.GetSafeHwnd()) != nullptr; }
  CString Picture(const QString& name, int width, int height) {
    const QString path = QDir(temp_.Path()).filePath(name);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  CString Shortcut(const QString& name, const QString& program, const QString& argument) {
    const QString path = QDir(temp_.Path()).filePath(name + ".desktop");
    qv::DesktopEntry entry;
    entry.name = name;
    entry.program = "/opt/quorvex/" + program;
    entry.arguments = QStringList{argument};
    EXPECT_TRUE(qv::CreateDesktopShortcut(path, entry));
    return path;
  }
  // The objects' links and shown sizes, in body order.
  std::vector<std::pair<CString, QSize>> Objects() const {
    std::vector<std::pair<CString, QSize>> objects;
    for (const REOBJECT& object : edit_.GetObjects()) objects.emplace_back(edit_.GetObjectLink(object.id), object.size);
    return objects;
  }
  static CString Link(const CString& key, const CString& fileItem) { return "FILE:" + key + ":" + UrlEncodeAnsi(fileItem); }

  qvtest::TempDir temp_;
  CMessageEdit2 edit_;
};

TEST_F(MessageEdit2Test, NamesUpTo100CharactersAndNonEmptyFilesPass) {
  const CString longName = QStringLiteral(u"파일명은 100자를 넘길 수 없습니다(확장자 포함).");
  EXPECT_TRUE(edit_.AcceptFile(File(QString(96, 'n') + ".txt", 3), nullptr));
  EXPECT_FALSE(Alerted(longName));
  EXPECT_FALSE(edit_.AcceptFile(File(QString(97, 'n') + ".txt", 3), nullptr));
  EXPECT_TRUE(Alerted(longName));
  EXPECT_FALSE(edit_.AcceptFile(File("empty.txt", 0), nullptr));
  EXPECT_TRUE(Alerted(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다.")));
}

TEST_F(MessageEdit2Test, TheTotalSizeSettingInItsForms) {
  const CString one = File("one.bin", 1 << 20);
  edit_.InsertFileObject(one, TRUE, FALSE, CString(), CString());
  ASSERT_EQ(edit_.GetLocalAttachmentsSize(), 1 << 20);
  const CString next = File("next.bin", 1 << 20);
  struct Case {
    const char* setting;
    bool accepted;
  } cases[] = {{"", true}, {"0", true}, {"-1", true}, {"x", true}, {"2", true}, {"1", false}};
  for (const Case& c : cases) {
    store_->SetConfigValue("MAX_FILE_MSG", c.setting);
    EXPECT_EQ(edit_.AcceptFile(next, nullptr), c.accepted) << c.setting;
  }
  EXPECT_TRUE(Alerted(QStringLiteral(u"전체 첨부파일의 크기가 1 MByte를 초과하므로 전송하실 수 없습니다.")));
}

TEST_F(MessageEdit2Test, ADropOfThreeFilesInsertsTheAcceptedOnesAndNamesTheBlockedOne) {
  store_->SetConfigValue("BLOCK_EXT_MSG", "exe");
  edit_.AddDroppedFiles({File("a.txt", 1), File("b.exe", 1), File("c.txt", 1)});
  const CStringArray attached = edit_.GetLocalAttachments();
  ASSERT_EQ(attached.size(), 2);
  EXPECT_TRUE(attached[0].endsWith("a.txt"));
  EXPECT_TRUE(attached[1].endsWith("c.txt"));
  EXPECT_TRUE(Alerted(QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\nb.exe")));
  edit_.dropsDisabled = 1;
  edit_.AddDroppedFiles({File("d.txt", 1)});
  EXPECT_EQ(edit_.GetLocalAttachments().size(), 2);
}

TEST_F(MessageEdit2Test, APastedPictureThatCannotBeSavedInsertsNothing) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(qv::SetClipboardImage(picture));
  // A file where the folder should be: nothing can be written under it.
  const CString blocked = File("not_a_folder", 1);
  edit_.SetPasteFolder(blocked);
  EXPECT_FALSE(edit_.PasteClipboardBitmap());
  EXPECT_EQ(edit_.GetObjectCount(), 0);
  EXPECT_TRUE(Alerted(QStringLiteral(u"그림을 저장하지 못했습니다.")));
  edit_.SetPasteFolder(temp_.Path());
  EXPECT_TRUE(edit_.PasteClipboardBitmap());
  const CStringArray attached = edit_.GetLocalAttachments();
  ASSERT_EQ(attached.size(), 1);
  EXPECT_TRUE(QImage(attached[0]).size() == picture.size());
  // A picture pasted with its page's HTML, before the first one: copying that object
  // alone gives the HTML back.
  qv::ClipboardContents page;
  page.image = picture;
  page.html = "<img src=\"pasted.png\">";
  ASSERT_TRUE(qv::SetClipboardContents(page));
  edit_.SetSel(0, 0);
  EXPECT_TRUE(edit_.PasteClipboardBitmap());
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 2u);
  edit_.SetSel(objects[0].cp, objects[0].cp + 1);
  qv::EmptyClipboard();
  edit_.OnEditCopy();
  EXPECT_TRUE(qv::GetClipboardHtml().contains("pasted.png"));
}

TEST_F(MessageEdit2Test, PicturesShowAtMostHalfTheEditorWidthWithTheirProportion) {
  const struct {
    int width, height;
    QSize shown;
  } cases[] = {{1000, 400, QSize(300, 120)}, {200, 100, QSize(200, 100)}, {300, 50, QSize(300, 50)}};
  for (const auto& c : cases) {
    edit_.SetWindowText(CString());
    const CString path = Picture(QStringLiteral("p%1.png").arg(c.width), c.width, c.height);
    edit_.InsertFileWithPreview(path, TRUE, FALSE, CString(), CString());
    const auto objects = Objects();
    ASSERT_EQ(objects.size(), 1u) << c.width;
    EXPECT_EQ(objects[0].first, Link("[CURRENT_MESSAGE_ID]", path));
    EXPECT_EQ(objects[0].second, c.shown) << c.width;
  }
  // Not a picture, or a cloud entry: the file object of the rich edit.
  edit_.SetWindowText(CString());
  edit_.InsertFileWithPreview(File("doc.txt", 5), TRUE, FALSE, "N1", "5");
  edit_.InsertFileWithPreview("[CLOUDFILE]/box/photo.png", TRUE, FALSE, CString(), CString());
  const auto objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_TRUE(objects[0].first.startsWith("FILE:N1:"));
  EXPECT_LT(objects[1].second.height(), 60);
}

// Toggling turns previews into icons and back; a received picture shows inline only
// once it is in the note's download folder.
TEST_F(MessageEdit2Test, TogglingTwiceGivesEveryObjectItsFirstForm) {
  const CString local = Picture("local.png", 1000, 400);
  edit_.InsertFileWithPreview(local, TRUE, FALSE, CString(), CString());
  edit_.InsertFileObject(File("notes.txt", 4), TRUE, FALSE, CString(), "4");
  edit_.InsertFileObject("here.png", TRUE, FALSE, "N7", CString());
  edit_.InsertFileObject("gone.png", TRUE, FALSE, "N7", CString());
  const QString folder = QDir(GetMessageDownloadFolder()).filePath("N7");
  QDir().mkpath(folder);
  QImage(50, 40, QImage::Format_RGB32).save(QDir(folder).filePath("here.png"), "PNG");
  const auto first = Objects();
  ASSERT_EQ(first.size(), 4u);
  edit_.TogglePreviewMode();
  EXPECT_EQ(edit_.IsPreviewMode(), 0);
  const auto icons = Objects();
  ASSERT_EQ(icons.size(), 4u);
  EXPECT_EQ(icons[0].first, first[0].first);
  EXPECT_NE(icons[0].second, first[0].second);
  edit_.TogglePreviewMode();
  const auto again = Objects();
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
  EXPECT_EQ(again[2].second, QSize(50, 40));
  EXPECT_EQ(again[3], first[3]);
  QDir(folder).removeRecursively();
}

TEST_F(MessageEdit2Test, TokensGoThroughRtfAndBackAsTheSameObjects) {
  const CString picture = Picture("shot.png", 800, 200);
  const CString text = File("memo.txt", 3);
  edit_.ReplaceSel(QStringLiteral(u"앞 /nothing/ 뒤"));
  edit_.InsertFileWithPreview(picture, TRUE, FALSE, CString(), CString());
  edit_.InsertFileObject(text, TRUE, FALSE, CString(), "3");
  const auto before = Objects();
  const CString rtf = edit_.GetRtfText();
  EXPECT_TRUE(rtf.contains("/FILE:[CURRENT_MESSAGE_ID]:")) << rtf.toStdString();
  edit_.SetWindowText(CString());
  edit_.AppendRtfOrText(rtf);
  // The same links; the picture again as its preview (a token carries no size text,
  // so only the file icon's label may differ).
  const auto after = Objects();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[0].second, QSize(300, 75));
  EXPECT_EQ(after[1].first, before[1].first);
  EXPECT_TRUE(edit_.GetWindowText().contains("/nothing/"));
  EXPECT_EQ(edit_.GetLocalAttachments(), (CStringArray{picture, text}));
}

TEST_F(MessageEdit2Test, CloudShortcutsBecomeEntriesAndOtherShortcutsNothing) {
  const struct {
    const char* argument;
    CStringArray entries;
  } cases[] = {
      {"path=/docs/a/report.txt&fileType=FILE&size=10", {"[CLOUDFILE]/docs/a/report.txt"}},
      {"path=x.txt|sub&fileType=FILE|FOLDER&remotepath=/box&size=1|2", {"[CLOUDFILE]/box/x.txt", "[CLOUDFOLDER]/box/sub"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    CStringArray entries;
    EXPECT_EQ(CMessageEdit2::ParseCloudShortcut(Shortcut(QStringLiteral("c%1").arg(++n), "QuorvexCloud", c.argument),
                                                entries),
              c.entries.size());
    EXPECT_EQ(entries, c.entries) << c.argument;
  }
  CStringArray none;
  const CString other = Shortcut("other", "QuorvexUser", "path=/docs/a.txt&fileType=FILE");
  EXPECT_EQ(CMessageEdit2::ParseCloudShortcut(other, none), 0);
  edit_.AddDroppedFiles({other, Shortcut("c9", "QuorvexCloud", "path=/docs/b.txt&fileType=FILE")});
  const auto objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(UrlDecodeAnsiText(objects[0].first), "FILE:[CLOUDFILE]/docs/b.txt");
  EXPECT_TRUE(OpenFrameWindows().empty());  // no notice for the other program
}

// After an upload the object and the stored body name the local copy with its time.
TEST_F(MessageEdit2Test, AnUploadedFilePointsObjectAndStoredBodyAtTheLocalCopy) {
  const CString sent = File("report.txt", 6);
  edit_.InsertFileObject(sent, TRUE, FALSE, CString(), "6");
  edit_.InsertFileObject(File("other.txt", 2), TRUE, FALSE, CString(), "2");
  ASSERT_TRUE(store_->InsertMessage("N9", "kim", "김철수", "", "20261227100000", 1, "", "", 
                                    "x{RTF}{\\rtf1 /FILE:N9:other.txt/ /FILE:N9:report.txt/}", "", "lee\\이", "", "",
                                    0, 0, 0, 1, 0));
  const CString copy = File("copy_of_report.txt", 6);
  const CString time = QFileInfo(copy).lastModified().toString("yyyyMMddHHmmss");
  EXPECT_EQ(edit_.RelinkUploadedFile("N9", "report.txt", "report.txt", copy, CString()), 2);
  const CString encoded = UrlEncodeAnsi(copy + "|report.txt|" + time);
  const auto objects = Objects();
  EXPECT_EQ(objects[0].first, "FILE:[CURRENT_MESSAGE_ID]:" + encoded);
  EXPECT_EQ(objects[1].first, Link("[CURRENT_MESSAGE_ID]", QDir(temp_.Path()).filePath("other.txt")));
  CStringTable row;
  ASSERT_TRUE(store_->GetMessage("N9", row));
  EXPECT_EQ(row.GetCell(0, 9),
            "x{RTF}{\\rtf1 /FILE:N9:other.txt/ /FILE:N9:" + encoded + "/}");
  CStringArray paths, keys, names;
  EXPECT_EQ(edit_.CollectFileLinks(paths, keys, FALSE, &names), 2);
  EXPECT_EQ(paths, (CStringArray{"report.txt", QDir(temp_.Path()).filePath("other.txt")}));
  EXPECT_EQ(names, (CStringArray{"report.txt", "other.txt"}));
}

// With document protection on, a dropped protected file goes in as its readable copy,
// an unprotected one as itself, and the two failures refuse theirs with a notice.
TEST_F(MessageEdit2Test, DroppedProtectedDocumentsGoInAsTheirReadableCopies) {
  DrmDocumentModule module;
  module.open = [](const CString& path, void** handle, int) {
    // A refused open hands out no handle.
    if (path.endsWith("plain.txt")) return -1;
    if (path.endsWith("broken.txt")) return static_cast<int>(0x8000001FU);
    if (path.endsWith("noobject.txt")) return static_cast<int>(0x8200000AU);
    *handle = new CString(path);
    return 1;
  };
  module.decrypt = [](void*) { return 1; };
  module.close = [](void* handle) { delete static_cast<CString*>(handle); };
  SetDrmDocumentModule(module);
  store_->SetConfigValue("USE_WRAPSODY_UNPACK", "Y");
  const CString secret = File("secret.txt", 4), plain = File("plain.txt", 4);
  edit_.AddDroppedFiles({secret, File("broken.txt", 4), File("noobject.txt", 4), plain});
  store_->SetConfigValue("USE_WRAPSODY_UNPACK", "N");
  SetDrmDocumentModule(DrmDocumentModule{});
  const CStringArray attached = edit_.GetLocalAttachments();
  ASSERT_EQ(attached.size(), 2);
  EXPECT_EQ(attached[0], QDir(GetDrmTempFolder()).filePath("secret.txt"));
  EXPECT_EQ(attached[1], plain);
  EXPECT_TRUE(Alerted(QStringLiteral(u"복호화에 실패하였습니다.\r\n관리자에게 문의해주세요.")));
  EXPECT_TRUE(Alerted(QStringLiteral(u"객체 생성에 실패하였습니다.\r\n관리자에게 문의해주세요.")));
}

}  // namespace
}  // namespace notetest
