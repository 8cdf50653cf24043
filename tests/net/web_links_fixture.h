#pragma once
// What the web-link tests share: a signed-in user with a cached record, the
// server's configuration and settings table as the client keeps them, the links the
// client hands to the desktop's browser, and the notices it would show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <map>

#include "common/link_notices.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "storage/db_emulator.h"
#include "support/program_folders.h"
#include "support/config_table.h"
#include "support/event_pump.h"

namespace linktest {

struct Notice {
  LinkNoticeKind kind;
  CString text;
  CString caption;
};

using qvtest::PumpFor;

// "#"-separated details with the given fields set (the rest empty).
inline CString Details(const std::map<int, CString>& fields, int count) {
  CStringArray pieces;
  for (int i = 0; i < count; ++i) pieces << (fields.count(i) ? fields.at(i) : CString());
  return pieces.join('#');
}

class WebLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    ServerConfigMap::Clear();
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetLinkNoticeHook([this](LinkNoticeKind kind, const CString& text, const CString& caption) {
      notices_.push_back({kind, text, caption});
    });
    SetMyUserId("kim@corp.example");
    SetLoginPassword("p&ss w0rd");
    SetWebAccessToken("");
    SetPortalLinkageToken("");
    SetServerAddress("10.0.0.5");
  }
  void TearDown() override {
    SetLinkNoticeHook({});
    SetConfigTableAccess(ConfigTableAccess{});
    ServerConfigMap::Clear();
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
    SetLoginPassword("");
    SetSiteBrowserProgram("");
    SetMyNameRecord("");
    SetUserInfoLookup({});
    ClearIniValueCache();
  }

  static void CacheUser(const CString& id, const CString& partId, const CString& info, const CString& ninth = "") {
    User user;
    user.id = id;
    user.partId = partId;
    user.info = info;
    user.phoneStatus = ninth;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
  static void CachePart(const CString& id, const CString& parentId) {
    Part part;
    part.id = id;
    part.parentId = parentId;
    CDBEmulator::GetInstance().Directory().PutPart(part);
  }
  // The links handed to the desktop so far (they arrive through the event loop);
  // each test file catches them with a URL handler of its own.
  virtual QStringList CaughtLinks() const = 0;
  QStringList Opened() {
    PumpFor(30);
    return CaughtLinks();
  }

  qvtest::ProgramFolders folders_;
  std::map<CString, CString> table_;
  std::vector<Notice> notices_;
};

}  // namespace linktest
