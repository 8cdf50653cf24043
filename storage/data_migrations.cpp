#include "storage/data_migrations.h"

#include "common/time_key.h"
#include "common/wait_event.h"
#include "platform/threads.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/like_pattern.h"
#include "storage/statement_builders.h"

// ---- the migrations ----

CString CDataMigrationInterface::GetTitle() { return QStringLiteral(u"업데이트 중입니다."); }
CString CDataMigrationInterface::GetConfigKey() { return {}; }
int CDataMigrationInterface::GetTotal() { return total; }
void CDataMigrationInterface::Run(HWND, CWaitEvent*) {}

void CDataMigrationInterface::SendProgress(int done) {
  if (window != 0) SendMessage(window, UM_MIGRATION_PROGRESS, static_cast<WPARAM>(done), total);
}

DataIndexMigration::DataIndexMigration(DatabaseInterface& db) : CDataMigrationInterface(db) { total = 30; }
CString DataIndexMigration::GetTitle() { return QStringLiteral(u"데이터베이스 최적화 중"); }
CString DataIndexMigration::GetConfigKey() { return QString::fromLatin1(kMigrationIndexKey); }

void DataIndexMigration::Run(HWND, CWaitEvent*) {
  static const char* const kIndexes[] = {
      "CREATE INDEX ChatContentOwnerIndex ON tblChatContent (sOwnerId)",
      "CREATE INDEX MessageOwnerIndex ON tblMessage (sOwnerId)",
      "CREATE INDEX TalkDateIndex ON tblChatContent (sTalkDate DESC)",
  };
  int step = 0;
  for (const char* statement : kIndexes) {
    db_.ExecuteSql(statement);  // an index that exists already fails; that is fine
    const int done = ++step * 10;
    if (total > done - 1) SendProgress(done);
  }
}

CReadCompleteMigration::CReadCompleteMigration(DatabaseInterface& db) : CDataMigrationInterface(db) { total = -1; }
CString CReadCompleteMigration::GetTitle() { return QStringLiteral(u"대화기능 개선 중"); }
CString CReadCompleteMigration::GetConfigKey() { return QString::fromLatin1(kMigrationReadCompleteKey); }

int CReadCompleteMigration::GetTotal() {
  if (total < 0 && db_.Query("SELECT sOwnerId FROM tblChatContent GROUP BY sOwnerId", owners_))
    total = owners_.GetSize();
  return total;
}

void CReadCompleteMigration::Run(HWND, CWaitEvent*) {
  for (int i = 0; i < owners_.GetSize(); ++i) {
    const CString owner = owners_.GetCell(i, 0);
    const CString quoted = EscapeSqlQuotes(owner);
    CStringTable rooms;
    // Per room, the newest line whose unread list does not hold the owner.
    if (db_.Query("SELECT MAX(sTalkDate), sRoomId FROM tblChatContent WHERE sOwnerId='" + quoted +
                      "' AND NOT (" + ContainsConditionText("sUnReadUserIds", "[" + owner + "]") +
                      ") GROUP BY sRoomId",
                  rooms)) {
      // One transaction per owner: a room's mark is one row, and thousands of rooms
      // would otherwise each wait for their own commit.
      db_.RunAtomically([&] {
        for (int r = 0; r < rooms.GetSize(); ++r)
          db_.Execute("INSERT OR REPLACE INTO tblReadComplete (sRoomId, sUserId, sOwnerId, sDate) VALUES (?,?,?,?)",
                      {rooms.GetCell(r, 1), owner, owner, rooms.GetCell(r, 0)});
        return true;
      });
    }
    if (GetTotal() >= i + 1) SendProgress(i + 1);
  }
}

// ---- the list ----

CDataMigrationList::CDataMigrationList(DatabaseInterface& db) {
  migrations_.push_back(std::make_unique<DataIndexMigration>(db));
  migrations_.push_back(std::make_unique<CReadCompleteMigration>(db));
}

bool CDataMigrationList::DropDoneMigrations(CDBEmulator& store) {
  std::lock_guard<std::mutex> hold(lock_);
  for (auto it = migrations_.begin(); it != migrations_.end();) {
    if (!store.GetConfigValue((*it)->GetConfigKey()).isEmpty()) {
      it = migrations_.erase(it);
    } else {
      ++it;
    }
  }
  return !migrations_.empty();
}

bool CDataMigrationList::IsEmpty() const {
  std::lock_guard<std::mutex> hold(lock_);
  return migrations_.empty();
}

size_t CDataMigrationList::Count() const {
  std::lock_guard<std::mutex> hold(lock_);
  return migrations_.size();
}

void CDataMigrationList::SetWindow(IMigrationProgress* window) {
  std::lock_guard<std::mutex> hold(lock_);
  window_ = window;
}

IMigrationProgress* CDataMigrationList::GetWindow() const {
  std::lock_guard<std::mutex> hold(lock_);
  return window_;
}

std::unique_ptr<CDataMigrationInterface> CDataMigrationList::TakeFirst() {
  std::lock_guard<std::mutex> hold(lock_);
  if (migrations_.empty()) return nullptr;
  std::unique_ptr<CDataMigrationInterface> first = std::move(migrations_.front());
  migrations_.erase(migrations_.begin());
  return first;
}

void CDataMigrationList::RunAll() {
  running_ = 1;
  IMigrationProgress* progress = GetWindow();
  int sum = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& migration : migrations_) sum += migration->GetTotal();
  }
  if (progress) progress->SetTotal(sum);
  CWaitEvent event(QStringLiteral("DataMigration"), 1000, true);
  while (std::unique_ptr<CDataMigrationInterface> migration = TakeFirst()) {
    migration->window = progress ? progress->GetProgressHwnd() : 0;
    if (progress) progress->SetTitle(migration->GetTitle());
    migration->Run(migration->window, &event);
    if (progress) progress->AddDone(migration->GetTotal());
  }
  if (progress) progress->Finish();
  running_ = 0;
}

CDataMigrationList& GetDataMigrationList() {
  static CDataMigrationList list(DatabaseInterface::GetInstance());
  return list;
}

qv::WorkerThread DataMigrationThreadProc(CDataMigrationList& list) {
  return qv::StartWorker(QStringLiteral("DataMigration"), [&list] { list.RunAll(); });
}

void MarkDataMigrationsStarted(CDBEmulator& store, const CDataMigrationList& list) {
  if (list.IsRunning()) return;
  for (const char* key : {kMigrationIndexKey, kMigrationReadCompleteKey}) {
    if (store.GetConfigValue(QString::fromLatin1(key)).isEmpty())
      store.SetConfigValue(QString::fromLatin1(key), MakeTimeKey(18));
  }
}

CString CopyDatabaseBeforeMigrations(DatabaseInterface& db, CDBEmulator& store) {
  if (!store.GetConfigValue(QString::fromLatin1(kMigrationReadCompleteKey)).isEmpty()) return {};
  return db.MakeDatedCopy();
}
