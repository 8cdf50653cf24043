// The decision of a clicked file link of a note (its local file, its time stamp, the
// user's own notes, the download folder) and the co-editing request's address.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "notes/write/note_link_rules.h"
#include "support/temp_dir.h"

namespace {

// Runs a table of facts through the decision. A local file opens only if it exists, is trusted and
// has the link's stamp; if the link has no stamp, being the writer or owner of the note is enough.
TEST(NoteLinkRulesTest, TheTimeStampDecidesBetweenTheLocalFileAndAFetch) {
  struct Case {
    const char* what;
    NoteLinkFacts facts;
    NoteLinkAction action;
  };
  auto facts = [](bool exists, bool trusted, const char* local, const char* link, bool writing, bool own) {
    NoteLinkFacts f;
    f.localExists = exists;
    f.localTrusted = trusted;
    f.localStamp = local;
    f.linkStamp = link;
    f.writing = writing;
    f.ownNote = own;
    return f;
  };
  // Nothing local exists here, so only the earlier download can keep the picture from being
  // fetched again.
  NoteLinkFacts picture = facts(false, false, "", "", false, false);
  picture.picture = true;
  picture.downloadedCopyExists = true;
  // In "changed since" the local file is an hour newer than the link, and the fetch wins even for
  // an own note: ownership counts only when the link has no stamp.
  const Case cases[] = {
      {"unchanged", facts(true, true, "20261227100000", "20261227100000", false, false), NoteLinkAction::kOpenLocal},
      {"changed since", facts(true, true, "20261227110000", "20261227100000", false, true), NoteLinkAction::kFetch},
      {"no stamp, own note", facts(true, true, "20261227110000", "", false, true), NoteLinkAction::kOpenLocal},
      {"no stamp, writing", facts(true, true, "20261227110000", "", true, false), NoteLinkAction::kOpenLocal},
      {"no stamp, received", facts(true, true, "20261227110000", "", false, false), NoteLinkAction::kFetch},
      {"the sender's path", facts(true, false, "20261227100000", "20261227100000", false, false),
       NoteLinkAction::kFetch},
      {"missing file", facts(false, false, "", "20261227100000", false, false), NoteLinkAction::kFetch},
      {"a downloaded picture", picture, NoteLinkAction::kOpenDownloaded},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideNoteLink(c.facts), c.action) << c.what;
}

TEST(NoteLinkRulesTest, OnlyAPathInsideTheFolderCounts) {
  qvtest::TempDir temp;
  // Real files are created because existence is part of the check: none.txt lies inside the folder
  // and is still refused.
  const QString folder = temp.File("download");
  QDir().mkpath(folder + "/N1");
  QFile inside(folder + "/N1/a.txt");
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.close();
  QFile outside(temp.File("b.txt"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  EXPECT_TRUE(IsPathInsideFolder(folder + "/N1/a.txt", folder));
  EXPECT_FALSE(IsPathInsideFolder(temp.File("b.txt"), folder));
  // The text begins with the folder's path but resolves to the existing b.txt outside it, so
  // comparing prefixes alone would accept it.
  EXPECT_FALSE(IsPathInsideFolder(folder + "/N1/../../b.txt", folder));
  EXPECT_FALSE(IsPathInsideFolder(folder + "/none.txt", folder));
}

// The user id is encoded, so its space becomes %20, while a file id containing & is refused
// outright. A refusal, an empty id or an empty template all give an empty address.
TEST(NoteLinkRulesTest, TheCoEditingAddressTakesOnlyAPlainIdPercentEncoded) {
  const CString url = "https://docs.example/open?u=<USER_ID>&f=<FILEID>";
  EXPECT_EQ(CoEditRequestAddress(url, "kim lee", "doc-1.x_2"), "https://docs.example/open?u=kim%20lee&f=doc-1.x_2");
  EXPECT_EQ(CoEditRequestAddress(url, "kim", "1&admin=1"), "");
  EXPECT_EQ(CoEditRequestAddress(url, "kim", ""), "");
  EXPECT_EQ(CoEditRequestAddress("", "kim", "doc1"), "");
}

}  // namespace
