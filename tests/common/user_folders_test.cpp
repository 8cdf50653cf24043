/*
 * Checks where the program keeps its data, downloads, images and temporary files, and which of
 * those folders come into being just by being asked for. The sandbox supplies the program, user
 * and documents folders, the ini files and the settings table, so paths are compared with its
 * folders. A download folder comes from the table if it is set there, else from the installed ini
 * file, else from a standard name under the documents folder. Site code, download names and the
 * document module are shared by the whole process and are reset after each test.
 */
#include "common/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ios>

#include "common/settings_sandbox.h"
#include "common/skin_lookup_batch.h"
#include "common/site_code.h"

namespace {

class UserFoldersTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetSiteCode("");
    SetSite11Edition(false);
    SetSiteDownloadNames(SiteDownloadNames{});
    SetDrmDocumentModule(DrmDocumentModule{});
  }
  // Makes the parent folders and leaves an empty file. ASSERT_TRUE returns from this helper only,
  // so the calling test runs on after a failure here.
  void Touch(const QString& path) const {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A new fixture object is built for each test, so ini files and table entries do not carry over.
  qvtest::SettingsSandbox box;
};

TEST_F(UserFoldersTest, ProductFolderFollowsTheSwitchExactlyAndTheSiteCode) {
  // Only the exact text "FALSE" leaves the Quorvex folder; a missing key and "false" in lower case
  // do not. The site matters only after that: SITE11 then has a folder of its own, and SITE12
  // shares Quorvex7.
  struct Case {
    const char* useAppData;  // nullptr: key missing
    const char* site;
    const char* folder;
  } cases[] = {
      {nullptr, "", "Quorvex"},        {"TRUE", "SITE11", "Quorvex"},   {"false", "", "Quorvex"},
      {"FALSE", "", "Quorvex7"},       {"FALSE", "SITE11", "Zelmora"},  {"FALSE", "SITE12", "Quorvex7"},
  };
  for (const Case& c : cases) {
    // A sandbox for each row keeps the key written by one row from reaching a row that needs it
    // missing.
    qvtest::SettingsSandbox fresh;
    if (c.useAppData) fresh.Installed("Client.ini", "CLIENT", "USE_APP_DATA_QRVX", c.useAppData);
    SetSiteCode(c.site);
    SetSite11Edition(CString(c.site) == "SITE11");
    EXPECT_EQ(GetProductFolderName(), c.folder) << (c.useAppData ? c.useAppData : "-") << " " << c.site;
    const QString expected = fresh.LocalDataDir() + "/" + c.folder + "/";
    EXPECT_EQ(GetUserDataFilePath("Client.ini"), expected + "Client.ini");
    EXPECT_TRUE(QFileInfo(expected).isDir()) << "the product folder is created";
  }
}

TEST_F(UserFoldersTest, PerUserFoldersAreCreatedOnDemand) {
  // Backslashes in the name become folder separators, but the folder "a" is left for the caller to
  // make.
  EXPECT_EQ(GetUserDataFilePath("a\\b.txt"), box.UserDir() + "a/b.txt");
  EXPECT_FALSE(QFileInfo::exists(box.UserDir() + "a")) << "only the product folder is created";
  EXPECT_EQ(GetPhotoTempFilePath("user01"), box.UserDir() + "PhotoTemp/user01");
  EXPECT_TRUE(QFileInfo(box.UserDir() + "PhotoTemp").isDir());
  // Ids come from the server: none of them may name a file outside the folder.
  EXPECT_EQ(GetPhotoTempFilePath("../../etc\\x"), box.UserDir() + "PhotoTemp/.._.._etc_x");
  // In the id above only the separators are replaced, since dots inside a longer name do not lead
  // upwards. ".." has no separator to replace and would name the parent folder, so its dots are
  // replaced too.
  EXPECT_EQ(GetPhotoTempFilePath(".."), box.UserDir() + "PhotoTemp/__");
  EXPECT_EQ(GetRecentEmoticonsFolder(), box.UserDir() + "RecentEmoticons");
  EXPECT_TRUE(QFileInfo(GetRecentEmoticonsFolder()).isDir());
  EXPECT_TRUE(QFileInfo(GetLogFolder()).isDir());
}

// A folder already there is narrowed to the user alone whatever its mode was, also
// when it was removed or widened after an earlier call; a file in its place stays a file.
TEST_F(UserFoldersTest, DataFoldersEndOwnerOnlyWhateverTheyWere) {
  const QString folder = box.Path("data/one/two");
  const auto modeOf = [](const QString& path) {
    struct stat status{};
    // The mask keeps the sticky and set-id bits, so 01700 is told apart from 0700. A path that
    // cannot be read gives 0, which fails the comparisons below.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0u;
  };
  EXPECT_EQ(MakeUserDataFolder(folder), folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  // One mode is too wide, one lacks the owner's write bit, one has the sticky bit set and one is
  // already right; each must end at exactly 0700.
  for (const mode_t mode : {0755u, 0500u, 01700u, 0700u}) {
    ::chmod(QFile::encodeName(folder).constData(), mode);
    MakeUserDataFolder(folder);
    EXPECT_EQ(modeOf(folder), 0700u) << std::oct << mode;
  }
  // The path has been handled several times by now, so a function that merely remembered it as
  // done would not make the folder again.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  MakeUserDataFolder(folder);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  const QString file = box.Path("data/file");
  Touch(file);
  MakeUserDataFolder(file);
  EXPECT_TRUE(QFileInfo(file).isFile());
}

// Within a look-up batch the data folder is worked out once; the next batch and a
// read outside any see the switch as it is now and make a removed folder again.
TEST_F(UserFoldersTest, TheDataFolderIsWorkedOutOnceABatch) {
  const QString quorvex = box.LocalDataDir() + "/Quorvex/";
  const QString seven = box.LocalDataDir() + "/Quorvex7/";
  {
    // The batch lasts as long as this object, so the braces decide which reads share one answer.
    const qv::SkinLookupBatch batch;
    EXPECT_EQ(GetUserDataFolder(), quorvex);
    box.Installed("Client.ini", "CLIENT", "USE_APP_DATA_QRVX", "FALSE");
    EXPECT_EQ(GetUserDataFolder(), quorvex) << "the batch keeps what it found";
  }
  EXPECT_EQ(GetUserDataFolder(), seven);
  // The folder was found and made just above. Removing it shows that the next batch does the work
  // again and does not rely on that earlier result.
  ASSERT_TRUE(QDir(seven).removeRecursively());
  {
    const qv::SkinLookupBatch batch;
    EXPECT_EQ(GetUserDataFilePath("Client.ini"), seven + "Client.ini");
  }
  EXPECT_TRUE(QFileInfo(seven).isDir());
}

TEST_F(UserFoldersTest, ProgramFolderPaths) {
  EXPECT_EQ(GetProgramFolder(), box.ProgramDir());
  EXPECT_EQ(GetInstalledFilePath("Server.ini"), box.ProgramDir() + "Server.ini");
  EXPECT_EQ(GetInstalledClientIniPath(), box.ProgramDir() + "Client.ini");
  EXPECT_EQ(GetSoundsFolder(), box.ProgramDir() + "Sounds");
  // The program folder already ends in a separator, so the rest follows "[PP]" directly.
  EXPECT_EQ(ExpandProgramFolder("[PP]Down"), box.ProgramDir() + "Down");
  // Both texts start out filled because the function appends to them; a caller that wants the bare
  // parts has to pass empty ones.
  CString folder = "x:", name = "y:";
  SplitProgramPath(folder, name);
  EXPECT_EQ(folder, "x:" + box.ProgramDir());
  EXPECT_EQ(name, "y:" + GetProgramFileName());
  EXPECT_FALSE(GetProgramFileName().isEmpty());
  EXPECT_FALSE(GetProgramFileName().contains('/'));
}

TEST_F(UserFoldersTest, SkinImagesPreferTheOverrideFolder) {
  // Only the override folder is looked at on disk. "bar.png" is in neither folder, and the path in
  // the standard one is returned all the same, so a caller may get the name of a file that does
  // not exist.
  Touch(box.ProgramDir() + "Skins/Custom/logo.png");
  EXPECT_EQ(GetSkinImagePath("logo.png"), box.ProgramDir() + "Skins/Custom/logo.png");
  EXPECT_EQ(GetSkinImagePath("bar.png"), box.ProgramDir() + "Skins/bar.png") << "not checked";
}

TEST_F(UserFoldersTest, ImageFilesAreFoundByBaseNameWithAnyExtension) {
  const QString emoticons = box.ProgramDir() + "emoticon/";
  Touch(emoticons + "smile.gif");
  // The name has to match everything before the last dot. This file's base name is "wink.old", so
  // a search for "wink" does not find it.
  Touch(emoticons + "wink.old.png");
  EXPECT_EQ(FindImageFile("smile"), emoticons + "smile.gif");
  EXPECT_EQ(FindImageFileIfExists("smile"), emoticons + "smile.gif");
  EXPECT_EQ(FindImageFile("wink"), "");
  EXPECT_EQ(FindImageFileIfExists("wink"), "");
  EXPECT_EQ(FindImageFileIfExists("none"), "");
}

TEST_F(UserFoldersTest, DefaultDownloadFoldersAreMadeUnderDocuments) {
  const QString docs = box.DocumentsDir() + "/";
  EXPECT_EQ(GetDefaultTalkDownloadFolder(), docs + "Quorvex7/Talk 받은 파일");
  EXPECT_EQ(GetDefaultMessageDownloadFolder(), docs + "Quorvex7/Message 받은 파일");
  EXPECT_EQ(GetDefaultTeamTalkDownloadFolder(), docs + "Quorvex7/TeamTalk 대화 받은 파일");
  EXPECT_TRUE(QFileInfo(docs + "Quorvex7/Talk 받은 파일").isDir());

  box.Installed("Client.ini", "CLIENT", "APP_NAME", "Desk");
  // The first name is the common parent folder, the second is used for team talk and the third for
  // messages.
  SetSiteDownloadNames(SiteDownloadNames{"한별시메신저 받은 파일", "대화 받은 파일", "쪽지 받은 파일", false});
  EXPECT_EQ(GetDefaultMessageDownloadFolder(), docs + "한별시메신저 받은 파일/쪽지 받은 파일");
  EXPECT_EQ(GetDefaultTeamTalkDownloadFolder(), docs + "한별시메신저 받은 파일/대화 받은 파일");
  // With the flag set, the application name from the ini file is the folder directly under the
  // documents, with no level below it for talk files.
  SetSiteDownloadNames(SiteDownloadNames{"", "", "", true});
  EXPECT_EQ(GetDefaultTalkDownloadFolder(), docs + "Desk");
}

TEST_F(UserFoldersTest, ConfiguredDefaultDownloadFolderCreatesEveryLevel) {
  box.Installed("Client.ini", "MESSAGE", "USE_MESSAGE_DOWNLOAD_FOLDER", "Y");
  box.Installed("Client.ini", "MESSAGE", "MESSAGE_DOWNLOAD_FOLDER", "[PP]Down\\Msg");
  EXPECT_EQ(GetDefaultMessageDownloadFolder(), box.ProgramDir() + "Down/Msg");
  EXPECT_TRUE(QFileInfo(box.ProgramDir() + "Down/Msg").isDir());
  EXPECT_FALSE(QFileInfo::exists(box.DocumentsDir() + "/Quorvex7")) << "the standard folder is not made";
}

TEST_F(UserFoldersTest, TableFoldersWinAndOnlyTheNoteFolderIsCreated) {
  // A talk folder from the table is returned as it stands, even if it does not exist, while asking
  // for the message folder makes it.
  box.Table()["TALK_DOWNLOAD_FOLDER"] = box.Path("nowhere/talk");
  box.Table()["MESSAGE_DOWNLOAD_FOLDER"] = box.Path("notes");
  box.Table()["TEAMTALK_DOWNLOAD_FOLDER"] = "[PP]team";
  EXPECT_EQ(GetTalkDownloadFolder(), box.Path("nowhere/talk"));
  EXPECT_FALSE(QFileInfo::exists(box.Path("nowhere")));
  EXPECT_EQ(GetMessageDownloadFolder(), box.Path("notes"));
  EXPECT_TRUE(QFileInfo(box.Path("notes")).isDir());
  EXPECT_EQ(GetTeamTalkDownloadFolder(), box.ProgramDir() + "team");

  box.Table()["TALK_DOWNLOAD_FOLDER"] = box.Path("talk");
  QDir().mkpath(box.Path("talk"));
  // The temporary and shortcut folders hang below the talk download folder, so they move with its
  // table entry, and asking for them makes them.
  EXPECT_EQ(GetDrmTempFolder(), box.Path("talk/temp/Wrapsody"));
  EXPECT_TRUE(QFileInfo(box.Path("talk/temp/Wrapsody")).isDir());
  EXPECT_EQ(GetShortcutFolder(), box.Path("talk/shortcut"));
  EXPECT_TRUE(QFileInfo(GetShortcutFolder()).isDir());
  // Without the entry the standard folder under the documents applies again.
  box.Table().erase("TALK_DOWNLOAD_FOLDER");
  EXPECT_EQ(GetTalkDownloadFolder(), box.DocumentsDir() + "/Quorvex7/Talk 받은 파일");
}

TEST_F(UserFoldersTest, CreateFolderPathMakesEveryMissingLevel) {
  // Backslashes are taken as separators, and the one at the end adds no further level.
  CreateFolderPath(box.Path("a\\b\\c\\"));
  EXPECT_TRUE(QFileInfo(box.Path("a/b/c")).isDir());
  // A name without a separator makes nothing, so no stray folder appears in the working directory.
  CreateFolderPath("relative-without-separator");
  EXPECT_FALSE(QFileInfo::exists("relative-without-separator"));
}

TEST_F(UserFoldersTest, RunRecordPresenceAndRemoval) {
  EXPECT_FALSE(RunInfoExists());
  Touch(box.UserDir() + "runInfo.dat");
  EXPECT_TRUE(RunInfoExists());
  DeleteRunInfo();
  EXPECT_FALSE(RunInfoExists());
}

TEST_F(UserFoldersTest, ProtectedDocumentsNeedTheDocumentComponent) {
  // The readable copy is written below the talk download folder, so that has to lie inside the
  // sandbox.
  box.Table()["TALK_DOWNLOAD_FOLDER"] = box.Path("talk");
  const QString doc = box.Path("report.docx");
  Touch(doc);
  CString out;
  // With no module set, the result is 0 and the document's own path comes back, so the caller goes
  // on with the file it has.
  EXPECT_EQ(DecryptDrmDocument(doc, out), 0);
  EXPECT_EQ(out, doc);

  struct Case {
    // A 1 from a step means success. The rows are both steps succeeding, decrypting failing after
    // a successful open, and opening failing.
    int openResult, decryptResult;
    bool readableCopy;
  } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    int closed = 0, option = 0;
    // The callbacks refer to locals of this round and must not run after it. The next round
    // replaces them, and TearDown clears the last ones.
    SetDrmDocumentModule(DrmDocumentModule{
        [&](const CString&, void** handle, int opt) { option = opt; *handle = &closed; return c.openResult; },
        [&](void*) { return c.decryptResult; }, [&](void* h) { ++*static_cast<int*>(h); }});
    // The result is 1 only if both steps succeed, otherwise that of the step that failed. In the
    // last row opening gives 0, so the 1 set up for decrypting must not show.
    EXPECT_EQ(DecryptDrmDocument(doc, out), c.readableCopy ? 1 : (c.openResult == 1 ? c.decryptResult : c.openResult));
    EXPECT_EQ(out, c.readableCopy ? box.Path("talk/temp/Wrapsody/report.docx") : doc);
    EXPECT_EQ(option, 34955);
    // An opened handle is closed exactly once, also when decrypting fails; one that never opened
    // is not closed.
    EXPECT_EQ(closed, c.openResult == 1 ? 1 : 0);
  }
}

}  // namespace
