#include "mainview/quick_menu_own_record.h"

#include <json/json.h>

#include <QGuiApplication>
#include <QScreen>

#include "common/session_state.h"
#include "common/url_template.h"
#include "storage/db_emulator.h"

std::optional<User> FindOwnRecord() { return CDBEmulator::GetInstance().Directory().CopyUser(GetMyUserId()); }

User OwnRecord() { return FindOwnRecord().value_or(User{}); }

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QSize() : screen->geometry().size();
}

CString DetailPiece(const CString& info, int n) { return DetailField(info, n - 1); }

CString CompactJsonText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return QString::fromStdString(Json::writeString(builder, value));
}
