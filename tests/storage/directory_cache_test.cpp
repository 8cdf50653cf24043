#include "storage/directory_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

namespace {

User MakeUser(const char* id, const char* info, const char* partId = "") {
  User u;
  u.id = id;
  u.info = info;
  u.partId = partId;
  u.tooltip = QString("tip of %1").arg(info);
  return u;
}

Part MakePart(const char* id, const char* name) {
  Part p;
  p.id = id;
  p.name = name;
  return p;
}

TEST(DirectoryCacheTest, UsersAreFoundInTheMapsThenTheFolderList) {
  DirectoryCache cache;
  User* org = cache.PutUser(MakeUser("lee", "이순신#과장#개발팀"));
  User* common = cache.PutUser(MakeUser("lee", "common"), DirectoryCache::Group::Common);
  User* agencyOnly = cache.PutUser(MakeUser("choi", "agency"), DirectoryCache::Group::Agency);
  User* inFolder1 = cache.AddFolderUser(MakeUser("park", "박#대리", "f1"));
  User* inFolder2 = cache.AddFolderUser(MakeUser("park", "박#대리", "f2"));
  cache.PutUser(MakeUser("choi", "common choi"), DirectoryCache::Group::Common);

  EXPECT_EQ(cache.FindUser("lee"), org);  // the organisation first
  EXPECT_EQ(cache.FindCommonGroupMember("lee"), common);
  EXPECT_EQ(cache.FindUser("choi")->info, "common choi");  // common before agency
  EXPECT_EQ(cache.FindAgencyGroupMember("choi"), agencyOnly);
  EXPECT_EQ(cache.FindUser("park"), inFolder1);
  EXPECT_EQ(cache.FindUserInMap("park"), nullptr);
  std::vector<User*> entries{org};
  EXPECT_EQ(cache.FindUsersById("park", entries), 2);
  EXPECT_EQ(entries, (std::vector<User*>{inFolder1, inFolder2}));

  const struct {
    const char* id;
    const char* namePart;
    const char* name;
    const char* tooltip;
  } names[] = {{"lee", "이순신", "이순신 과장", "tip of 이순신#과장#개발팀"},
               {"choi", "common choi", "common choi", "tip of common choi"},
               {"nobody", "", "", ""}};
  for (const auto& n : names) {
    EXPECT_EQ(cache.GetUserNamePart(n.id), n.namePart) << n.id;
    EXPECT_EQ(cache.GetUserName(n.id, GetUserNameSeparator()), n.name) << n.id;
    EXPECT_EQ(cache.GetUserTooltip(n.id), n.tooltip) << n.id;
  }
  cache.PutUser(MakeUser("hash", "#직위만"));
  EXPECT_EQ(cache.GetUserNamePart("hash"), "");
  EXPECT_EQ(cache.GetUserName("hash", "#"), "#직위만");
  EXPECT_EQ(cache.FindPart("nobody"), nullptr);
  EXPECT_EQ(cache.FindCommonGroup("nobody"), nullptr);
}

TEST(DirectoryCacheTest, ASecondReplyUpdatesTheRecordInPlaceAndClearingKeepsIt) {
  DirectoryCache cache;
  Part* dept = cache.PutPart(MakePart("D1", "개발팀"));
  User* user = cache.PutUser(MakeUser("lee", "이순신#과장"));
  Part* group = cache.PutPart(MakePart("G1", "공용"), DirectoryCache::Group::Common);
  EXPECT_EQ(cache.PutPart(MakePart("D1", "개발1팀")), dept);
  EXPECT_EQ(dept->name, "개발1팀");
  EXPECT_EQ(cache.PutUser(MakeUser("lee", "이순신#부장")), user);
  EXPECT_EQ(cache.GetUserName("lee", " "), "이순신 부장");
  EXPECT_EQ(cache.FindCommonGroup("G1"), group);

  cache.Clear();
  EXPECT_EQ(cache.FindUser("lee"), nullptr);
  EXPECT_EQ(cache.FindPart("D1"), nullptr);
  EXPECT_EQ(dept->name, "개발1팀");  // windows may still hold it
  EXPECT_EQ(user->info, "이순신#부장");
  EXPECT_NE(cache.PutUser(MakeUser("lee", "new")), user);  // a new record after a clear
}

TEST(DirectoryCacheTest, ReadersOnOtherThreadsWhileRecordsUpdate) {
  DirectoryCache cache;
  for (int i = 0; i < 100; ++i) cache.PutUser(MakeUser(qPrintable(QString("u%1").arg(i)), "이름#직위"));
  std::atomic<bool> stop{false};
  std::atomic<int> badReads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      while (!stop) {
        for (int i = 0; i < 100; ++i) {
          const CString id = QString("u%1").arg(i);
          const CString name = cache.GetUserName(id, " ");
          if (name != "이름 직위" && name != "새이름 새직위") ++badReads;
          if (User* u = cache.FindUser(id)) {
            auto hold = cache.ReadLock();
            if (u->id != id) ++badReads;
          }
        }
        cache.FindUser("u-missing");
        cache.AddFolderUser(MakeUser("folder", "x"));
      }
    });
  for (int round = 0; round < 50; ++round)
    for (int i = 0; i < 100; ++i) {
      const CString id = QString("u%1").arg(i);
      cache.PutUser(MakeUser(qPrintable(id), round % 2 ? "새이름#새직위" : "이름#직위"));
      cache.Update(cache.FindUser(id), [](User& u) { u.status = "1"; });
    }
  stop = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(badReads.load(), 0);
  EXPECT_EQ(cache.UserCount(), 100u);
}

// The organisation reply is stored while windows keep looking users up: readers that
// never pause must not keep the writer out. The bound only guards against a hang.
TEST(DirectoryCacheTest, AWholeReplyIsStoredWhileReadersLoop) {
  constexpr int kReaders = 4;
  constexpr int kReplyUsers = 100000;
  DirectoryCache cache;
  for (int i = 0; i < 100; ++i) cache.PutUser(MakeUser(qPrintable(QString("u%1").arg(i)), "이름#직위"));
  std::vector<CString> reply;
  reply.reserve(kReplyUsers);
  for (int i = 0; i < kReplyUsers; ++i) reply.push_back(QString("r%1").arg(i));

  std::atomic<bool> stop{false};
  std::latch readersLooping(kReaders);
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t)
    readers.emplace_back([&, t] {
      const CString id = QString("u%1").arg(t);
      cache.FindUser(id);
      readersLooping.count_down();
      while (!stop.load(std::memory_order_relaxed)) {
        cache.FindUser(id);
        cache.GetUserName(id, " ");
      }
    });
  readersLooping.wait();

  std::promise<void> stored;
  std::future<void> storedSignal = stored.get_future();
  std::thread writer([&] {
    User user;
    user.info = "새사람#사원";
    for (const CString& id : reply) {
      user.id = id;
      cache.PutUser(user);
    }
    stored.set_value();
  });
  const bool done = storedSignal.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
  stop = true;
  for (std::thread& t : readers) t.join();
  writer.join();
  EXPECT_TRUE(done) << "the readers kept the reply out";
  EXPECT_EQ(cache.UserCount(), static_cast<size_t>(100 + kReplyUsers));
}

// The finders take no lock: while the writer stores ids (the maps growing many times
// over), every id stored before a reader looks is found, as its own record, and
// departments likewise; a cleared cache finds none of them.
TEST(DirectoryCacheTest, StoredIdsAreFoundFromOtherThreadsWhileTheMapsGrow) {
  constexpr int kIds = 20000;
  DirectoryCache cache;
  std::atomic<int> stored{0};
  std::atomic<int> misses{0}, wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&, t] {
      for (unsigned k = static_cast<unsigned>(t); stored.load(std::memory_order_acquire) < kIds; k += 7919) {
        const int ready = stored.load(std::memory_order_acquire);
        if (ready == 0) continue;
        const CString id = QString("r%1").arg(k % static_cast<unsigned>(ready));
        const User* user = cache.FindUser(id);
        const Part* part = cache.FindPart("D" + id);
        if (user == nullptr || part == nullptr) {
          ++misses;
          continue;
        }
        auto hold = cache.ReadLock();
        if (user->id != id || part->id != "D" + id) ++wrong;
      }
    });
  for (int i = 0; i < kIds; ++i) {
    const QString id = QString("r%1").arg(i);
    cache.PutUser(MakeUser(qPrintable(id), "이름#직위", "D1"));
    cache.PutPart(MakePart(qPrintable("D" + id), "부서"));
    stored.store(i + 1, std::memory_order_release);
  }
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(misses.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(cache.UserCount(), static_cast<size_t>(kIds));
  EXPECT_EQ(cache.CountUsersOfPart("D1"), kIds);

  cache.Clear();
  EXPECT_EQ(cache.FindUser("r0"), nullptr);
  EXPECT_EQ(cache.FindPart("Dr0"), nullptr);
  EXPECT_EQ(cache.UserCount(), 0u);
}

}  // namespace
