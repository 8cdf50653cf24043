// The session's configuration replies: the server's configuration pairs and their
// switches, the end of the configuration, the server clock, the user's own
// information and authority, slogans, the shutdown order and the class timetables.
// They run on the receive thread like every handler.
#include <QDateTime>
#include <json/json.h>

#include "common/broadcaster.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/web_tokens.h"
#include "common/window_factory.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "net/url_template_request.h"
#include "net/window_post.h"
#include "net/window_send.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/store_messages.h"

namespace {

bool IsYes(const CString& value) { return value == "Y"; }

void StoreConfigPair(const CString& key, const CString& value) {
  ServerConfigMap::Set(key, value);
  WriteConfigTable(key, value);
}

void ApplyMessageVersion(CProcessor& p, const CString& value) {
  const int version = value.toInt();
  CUWindowFactory& factory = GETSINGLE(CUWindowFactory);
  // The store follows the server even when the edition already chose that generation:
  // its recall and list rules read the version, not the factory.
  if (version != 0) SetMessageVersion(version);
  if (version != 0 && version != factory.GetNoteGeneration()) {
    factory.SetNoteGeneration(version);
    SendPlain(p.MainWindow(), UM_RECREATE_NOTE_TAB, 2, 0);
  }
  if (version == 2) {
    SessionConfig().noteOptionA.store(1);
    SessionConfig().noteOptionB.store(3);
  }
}

void ApplyDeskUrl(CProcessor& p, const CString& value) {
  if (p.MainView() == 0) return;
  if (ReadSetting("TAB", "TAB_ORDER", "Tab.ini", "").contains("TAB_GROUPWARE")) {
    PostOwnedText(p.MainView(), UM_GROUPWARE_HOME, value);
  }
}

// The switches of single keys; a key matches at most one rule.
void ApplyConfigSwitch(CProcessor& p, const CString& key, const CString& value) {
  SessionConfigSwitches& s = SessionConfig();
  if (key == "USE_MOBILE") {
    Switches().useMobile.store(IsYes(value));
  } else if (key == "USE_UC") {
    Switches().useUc.store(IsYes(value));
  } else if (key == "USE_VELDANE") {
    s.useVeldane.store(IsYes(value));
    SetCoEditSwitch(IsYes(value));
  } else if (key == "COMP_NAME") {
    SetCompanyName(ReadConfigTable("COMP_NAME"));
  } else if (key == "DeskURL") {
    ApplyDeskUrl(p, value);
  } else if (key == "CONCURRENT_SEPARATOR") {
    SetConcurrentSeparator(value);
  } else if (key == "MESSAGE_VERSION") {
    ApplyMessageVersion(p, value);
  } else if (key == "HOME_URL") {
    if (!GetSignInSiteOptions().alternateSync) s.homeUrl.store(!ReadConfigTable("HOME_URL").isEmpty());
  } else if (key == "USE_REPLY_TALK") {
    s.useReplyTalk.store(IsYes(value));
  } else if (key == "USE_MOBILE_PUSH_COUNT") {
    if (IsYes(value)) {
      s.mobileOptions.fetch_or(kMobileOptionPushCount);
    } else {
      s.mobileOptions.fetch_and(~kMobileOptionPushCount);
    }
  } else if (key == "DOWNLOAD_FILE_PATH") {
    s.downloadFilePath.store(value != "NONE");
  } else if (key == "USE_SELECT_USER_LIST") {
    s.useSelectUserList.store(IsYes(value));
  } else if (key == "TOKEN_URL") {
    StartUrlTemplateRequestById("TOKEN", p.MainWindow(), CString(), true);
  }
}

// ---- the server clock ----

bool ParseClockFields(const CString& text, QDateTime& local) {
  if (text.size() < 14) return false;
  for (int i = 0; i < 14; ++i) {
    if (!text[i].isDigit()) return false;
  }
  const QDate date(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
  const QTime time(text.mid(8, 2).toInt(), text.mid(10, 2).toInt(), text.mid(12, 2).toInt());
  if (!date.isValid() || !time.isValid()) return false;
  local = QDateTime(date, time, Qt::LocalTime);
  return local.isValid();
}

void ApplyServerTime(const CString& text) {
  QDateTime local;
  if (!ParseClockFields(text, local)) return;
  const std::int64_t now = QDateTime::currentSecsSinceEpoch();
  std::int64_t server = local.toSecsSinceEpoch();
  if (IsLocalClockMode()) {
    const double offset = static_cast<double>(now - server);
    SetCurrentServerTime(server);
    SetServerClockOffset(offset);
    SetDisplayServerTime(server + static_cast<std::int64_t>(offset));
    return;
  }
  if (text.size() >= 17) {
    bool ok = false;
    const int serverHours = text.mid(16).toInt(&ok);
    if (ok) server += static_cast<std::int64_t>(GetTimeZoneHours() - serverHours) * 3600;
    SetCurrentServerTime(server);
    SetDisplayServerTime(server);
    // Against the local clock with its fraction: a server on our own clock leaves an
    // offset under a second but not 0, so the clock keeps following the local clock
    // instead of counting timer ticks (which fall behind while the thread is busy, and
    // put two clients of one server seconds apart).
    const double localNow = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    SetServerClockOffset(static_cast<double>(server) - localNow);
    return;
  }
  SetCurrentServerTime(server);
  SetDisplayServerTime(server);
}

// ---- the own record ----

CString JsonMemberText(const Json::Value& root, const char* name) {
  const Json::Value& member = root[name];
  return member.isString() ? Utf8ToCString(member.asString()) : CString();
}

// Pieces 11 and 19 of the own record's "#" information; each only when the record
// has that piece, so that a short record is never indexed past its end.
void ApplyMyInfo(const CString& json) {
  Json::Value root;
  if (!ParseJsonText(json, root) || !root.isObject()) return;
  DirectoryCache& directory = ServerDatabaseStore().Directory();
  User* own = directory.FindUser(GetMyUserId());
  if (own == nullptr) own = directory.FindUser(GetOwnerId());
  if (own == nullptr) return;
  const CString publicInfo = JsonMemberText(root, "pubuserinfo");
  const CString duplicateInfo = JsonMemberText(root, "dupinfo");
  directory.Update(own, [&](User& user) {
    CStringArray pieces = user.info.split('#');
    if (pieces.size() > 11) pieces[11] = publicInfo;
    if (pieces.size() > 19) pieces[19] = duplicateInfo;
    user.info = pieces.join('#');
  });
}

// ---- class timetables ----

const char* const kPeriodNames[10] = {"first", "second", "third",   "fourth", "fifth",
                                      "sixth", "seventh", "eighth", "ninth",  "tenth"};

void ApplyClassTimeTable(const CString& json) {
  Json::Value root;
  if (!ParseJsonText(json, root) || !root.isObject()) return;
  std::map<CString, CString> periods;
  for (int n = 0; n < 10; ++n) {
    periods[IntToString(n + 1)] =
        FormatHourMinuteRange(JsonMemberText(root, kPeriodNames[n]), "[HOUR][MINUTE]~[HOUR][MINUTE]", "~");
  }
  SetClassPeriods(periods);
}

void ApplyClassTable(const CString& json) {
  Json::Value root;
  if (!ParseJsonText(json, root) || !root.isObject()) return;
  std::map<CString, CStringArray> classes;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    const CString name = GetWeekdayName("[WEEK]", weekday, 1);
    const CString list = JsonMemberText(root, name.toUtf8().constData());
    if (list.isEmpty()) continue;
    classes[name] = list.split(',');
  }
  SetClassTable(classes);
}

}  // namespace

void RegisterSessionConfigHandlers(CProcessor& processor) {
  processor.RegisterHandler("CONFIG", [](CProcessor& p, const CStringArray& args) {
    if (args.size() != 2) return;
    StoreConfigPair(args[0], args[1]);
    ApplyConfigSwitch(p, args[0], args[1]);
  });
  processor.RegisterHandler("CONFIG_END", [](CProcessor& p, const CStringArray& args) {
    SetSignedInFlag(true);
    SessionConfig().configReceived.store(1);
    if (args.size() >= 1 && args[0] == "VPN") SessionConfig().vpn.store(1);
    qv::PostOwned(p.MainWindow(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>("%ALL%"), kRoomListEmptied);
    PostPlain(p.MainWindow(), UM_LOGGED_IN, 0, 0);
    if (!ReadConfigTable("SSO_URL").isEmpty()) {
      const ProcessorServices services = p.Services();
      if (services.openLinkItem) services.openLinkItem("SSO");
    }
  });
  processor.RegisterHandler("setConfig", [](CProcessor&, const CStringArray& args) {
    if (args.size() != 2) return;
    StoreConfigPair(args[0], args[1]);
    if (args[0] == "QUICK//LIST") GETSINGLE(CMessengerMgr).ReloadQuickMenuList();
    if (args[0] == "NAVI//LIST") GETSINGLE(CMessengerMgr).ReloadTabOrder();
  });
  processor.RegisterHandler("nowTime", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) ApplyServerTime(args[0]);
    PostPlain(p.MainWindow(), UM_SERVER_TIME, 0, 0);
  });
  processor.RegisterHandler("MyInfo", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) ApplyMyInfo(args[0]);
  });
  processor.RegisterHandler("UserAuthority", [](CProcessor&, const CStringArray& args) {
    if (args.isEmpty()) return;
    CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
    manager.SetMainFunctionBits(args[0].toInt());
    manager.ReloadTabAndMenuConfig();
  });
  processor.RegisterHandler("ResponseHomepageurl", [](CProcessor&, const CStringArray& args) {
    if (!args.isEmpty()) SetHomepageUrl(args[0]);
  });
  processor.RegisterHandler("BROWSER_SLOGAN", [](CProcessor&, const CStringArray& args) {
    if (args.size() != 2) return;
    if (ReadIniCached("CLIENT", "USE_BANNER", "Client.ini", "[H]N") != "Y") return;
    SessionConfig().banner.store(!args[1].isEmpty());
    GETSINGLE(CBroadCaster).SetWebBannerUrl(args[1]);
  });
  processor.RegisterHandler("setSlogan", [](CProcessor&, const CStringArray& args) {
    if (!args.isEmpty()) GETSINGLE(CBroadCaster).SetSloganText(args.join('\t'));
  });
  processor.RegisterHandler("MESSENGERSHUTDOWN", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 1) SendPlain(p.MainWindow(), UM_EXIT_PROGRAM, 0, 0);
  });
  processor.RegisterHandler("EMERGENCY", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) SendPlain(p.MainWindow(), UM_EMERGENCY, 0, 0);
  });
  processor.RegisterHandler("ClassTimeTable", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) ApplyClassTimeTable(args[0]);
  });
  processor.RegisterHandler("ClassTable", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) ApplyClassTable(args[0]);
  });
}
