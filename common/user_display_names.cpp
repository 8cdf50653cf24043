#include "common/user_display_names.h"

#include <array>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_directory.h"

namespace {

struct ShowType {
  const char* command;
  int id;
  const char* key;
  const char16_t* defaultText;
};

const std::array<ShowType, 18> kShowTypes{{
    {"ID_USER_SHOW_NAME_DEPT", 32854, "ST_USER_SHOW_NAME_DEPT", u"이름 / 부서"},
    {"ID_USER_SHOW_NAME_NICK", 32855, "ST_USER_SHOW_NAME_NICK", u"이름 / 대화명"},
    {"ID_USER_SHOW_NAME_POSITION_NICK", 32856, "ST_USER_SHOW_NAME_POSITION_NICK", u"이름+직책 / 대화명"},
    {"ID_USER_SHOW_NAME_POSITION_PART", 32857, "ST_USER_SHOW_NAME_POSITION_PART", u"이름+직책 / 부서"},
    {"ID_USER_SHOW_NAME_POSITION_NICK_PART", 32858, "ST_USER_SHOW_NAME_POSITION_NICK_PART", u"이름+직책 / 부서+대화명"},
    {"ID_USER_SHOW_NAME_POSITION_PHONE", 32913, "ST_USER_SHOW_NAME_POSITION_PHONE", u"이름+직책 / 전화번호"},
    {"ID_USER_SHOW_NAME_POSITION_PHONE_PART", 32935, "ST_USER_SHOW_NAME_POSITION_PHONE_PART",
     u"이름+직책 / 전화번호+부서"},
    {"ID_USER_SHOW_NAME_PHONE_PART", 32936, "ST_USER_SHOW_NAME_PHONE_PART", u"이름 / 전화번호+부서"},
    {"ID_USER_SHOW_NAME_PHONE", 32937, "ST_USER_SHOW_NAME_PHONE", u"이름 / 전화번호"},
    {"ID_USER_SHOW_NAME_NICK_PART", 32938, "ST_USER_SHOW_NAME_NICK_PART", u"이름 / 부서+대화명"},
    {"ID_CUSTOM_TREE_VIEW_MENU1", 40016, "ST_CUSTOM_TREE_VIEW_MENU1", u"이름+전화번호 / 대화명"},
    {"ID_CUSTOM_TREE_VIEW_MENU2", 40024, "ST_CUSTOM_TREE_VIEW_MENU2", u"이름 / 전화번호+대화명"},
    {"ID_USER_SHOW_NAME_POSITION_PHONE_NICK", 40029, "ST_USER_SHOW_NAME_POSITION_PHONE_NICK",
     u"이름+직책 / 전화번호+대화명"},
    {"ID_USER_SHOW_NAME_POSITION_PHONE_JOB", 40030, "ST_USER_SHOW_NAME_POSITION_PHONE_JOB",
     u"이름+직책 / 전화번호+담당업무"},
    {"ID_USER_SHOW_NAME_POSITION_JOB", 40031, "ST_USER_SHOW_NAME_POSITION_JOB", u"이름+직책 / 담당업무"},
    {"ID_USER_SHOW_NAME_POSITION_PHONE_NICK_JOB", 40032, "ST_USER_SHOW_NAME_POSITION_PHONE_NICK_JOB",
     u"이름+직책 / 전화번호+대화명+담당업무"},
    {"ID_USER_SHOW_NAME_PART_PHONE", 40037, "ST_USER_SHOW_NAME_PART_PHONE", u"이름 / 부서+전화번호"},
    {"ID_USER_SHOW_NAME_POSITION_PART_PHONE", 40038, "ST_USER_SHOW_NAME_POSITION_PART_PHONE", u"이름+직책 / 부서+전화번호"},
}};

const CString kSharpSeparator = QStringLiteral("#");

CStringArray Fields(const CString& record) {
  CStringArray fields;
  SplitString(record, fields, kSharpSeparator);
  return fields;
}

bool NamesAPositionColumn(const CString& label) {
  return label.contains(QStringLiteral(u"직책")) || label.contains(QStringLiteral(u"직위")) ||
         label.contains(QStringLiteral(u"직급"));
}

// A relabelling that turns a position column into one without a position.
bool SiteDropsThePosition() {
  const CStringArray pairs = qv::SiteValues().Get(&SiteEditionValues::labelReplacements);
  for (const CString& pair : pairs) {
    const CString oldLabel = pair.section('\t', 0, 0);
    const CString newLabel = pair.section('\t', 1);
    if (NamesAPositionColumn(oldLabel) && !NamesAPositionColumn(newLabel)) return true;
  }
  return false;
}

CString Site11Tooltip(const CString& userId, const CStringArray& f) {
  struct Line {
    const char16_t* label;
    CString value;
  };
  std::vector<Line> lines{{u"사 번: ", userId},     {u"이 름: ", f.value(0)}, {u"직 위: ", f.value(1)},
                          {u"부 서: ", f.value(2)}, {u"업 무: ", f.value(10)}};
  if (f.size() > 24) {
    lines.push_back({u"전화1: ", f.value(22)});
    lines.push_back({u"전화2: ", f.value(23)});
    lines.push_back({u"전화3: ", f.value(24)});
  }
  lines.push_back({u"H.P.: ", f.value(5)});
  CStringArray out;
  for (const Line& line : lines) {
    if (!line.value.isEmpty()) out << QString::fromUtf16(line.label) + line.value;
  }
  return out.join(QStringLiteral("\r\n"));
}

CString IndexedTooltip(const CString& index, const CStringArray& fields, bool hideEmpty, bool showValues) {
  CStringArray entries;
  SplitString(index, entries, kSharpSeparator);
  CStringArray lines;
  for (const CString& entry : entries) {
    const CString label = entry.section('|', 0, 0);
    const int i = entry.section('|', 1).toInt() - 2;
    if (i >= fields.size()) continue;
    if (i < 0) {
      lines << label + ":";
      continue;
    }
    const CString& value = fields[i];
    if (hideEmpty && value.isEmpty()) continue;
    if (showValues || i == 0) {
      lines << QStringLiteral("%1: %2").arg(label, value);
    } else {
      lines << (value.isEmpty() ? label + ":" : QStringLiteral("%1: ****").arg(label));
    }
  }
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

CString FormatPositionField(const CString& positionField, const CString& separator) {
  if (!positionField.contains('#')) return positionField;
  const CStringArray parts = Fields(positionField);
  if (SiteDropsThePosition()) return parts.value(0);
  return parts.value(0) + separator + parts.value(1);
}

CString FormatUserRecordName(const CString& record, const CString& method) {
  if (!record.contains('#')) return record;
  const CStringArray f = Fields(record);
  if (method == QStringLiteral("PART NAME") && f.size() >= 3) return f[2] + " " + f[0] + " " + f[1];
  if (method == QStringLiteral("NAME") && f.size() >= 2) return f[0] + " " + f[1];
  return f.value(0);
}

CString GetTalkUserPresentation(const CString& userId, const CString& defaultText, const CString& method) {
  const CString how = method.isEmpty() ? ReadIniCached(QStringLiteral("TALK"), QStringLiteral("TALK_USER_PRESENTATION_METHOD"),
                                                       QStringLiteral("Client.ini"), QStringLiteral("NAME"))
                                       : method;
  const std::optional<DirectoryUser> user = FindDirectoryUser(userId);
  const CStringArray f = Fields(user ? user->info : defaultText);
  const int n = static_cast<int>(f.size());
  if (how == QStringLiteral("PART NAME")) return n >= 3 ? f[2] + " " + f[0] + " " + f[1] : f.value(0);
  if (how == QStringLiteral("NAME PART")) return n >= 3 ? f[0] + " " + f[1] + " " + f[2] : f.value(0);
  if (how == QStringLiteral("NAME ID")) return n >= 2 ? QStringLiteral("%1 %2(%3)").arg(f[0], f[1], userId) : f.value(0);
  if (how == QStringLiteral("NAME")) {
    return n >= 2 ? f[0] + qv::SiteValues().Get(&SiteEditionValues::nameSeparator) + f[1] : f.value(0);
  }
  if (how == QStringLiteral("NAMEONLY")) {
    CString name = f.value(0);
    const int marker = name.indexOf(QStringLiteral("@^^@"));
    if (!user && marker >= 1) name.truncate(marker);
    return name;
  }
  return defaultText;
}

CString FormatUserNameList(const CStringArray& fields) {
  CString text = GETSINGLE(CResourceMgr).GetString(QStringLiteral("ST_USER_NAME_LIST_FORMAT"),
                                                   QStringLiteral("[USERNAME] [POSITION]([PART])"));
  if (fields.size() >= 3) text.replace(QStringLiteral("[PART]"), fields[2]);
  if (fields.size() >= 2) text.replace(QStringLiteral("[POSITION]"), fields[1]);
  if (fields.size() >= 1) text.replace(QStringLiteral("[USERNAME]"), fields[0]);
  return text;
}

CString GetUserShowTypeLabels(int commandId) {
  const ShowType* row = &kShowTypes[2];
  for (const ShowType& type : kShowTypes) {
    if (type.id == commandId) row = &type;
  }
  return GETSINGLE(CResourceMgr).GetString(QLatin1String(row->key), QString::fromUtf16(row->defaultText));
}

int GetDefaultUserShowType() {
  const CString command = ReadIniCached(QStringLiteral("TREE"), QStringLiteral("DEFAULT_SHOW_TYPE"), QStringLiteral("Client.ini"),
                                        QStringLiteral("ID_USER_SHOW_NAME_POSITION_NICK"));
  for (const ShowType& type : kShowTypes) {
    if (command == QLatin1String(type.command)) return type.id;
  }
  return ID_USER_SHOW_NAME_POSITION_NICK;
}

CString BuildUserTooltip(const CString& userId, const CString& record, bool showValues) {
  const CString index = ReadConfigTable(QStringLiteral("TOOLTIP_INDEX"));
  const bool hideEmpty = ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("TOOLTIP_HIDE_EMPTY_VALUE"),
                                       QStringLiteral("Client.ini"), QStringLiteral("N")) == QStringLiteral("Y");
  if (IsSite11Edition()) return Site11Tooltip(userId, Fields(record));
  const bool indexedForAll = ReadConfigTable(QStringLiteral("TOOLTIP_INDEX_USE")) == QStringLiteral("Y");
  if (!index.isEmpty() && (indexedForAll || userId == GetMyUserId())) {
    return IndexedTooltip(index, Fields(record), hideEmpty, showValues);
  }
  return FormatTooltipFields(record, hideEmpty);
}

CString FormatTooltipFields(const CString& record, bool hideEmpty) {
  const CString layout = GetUserTooltipSwitch();
  if (layout.isEmpty()) return CString(record).replace('#', '\n');
  CStringArray entries;
  SplitString(layout, entries, QStringLiteral(","));
  const CStringArray fields = Fields(record);
  CStringArray lines;
  for (const CString& entry : entries) {
    const int colon = entry.lastIndexOf(':');
    if (colon < 0) continue;
    const int n = entry.mid(colon + 1).toInt();
    if (n < 0 || n >= fields.size()) continue;
    if (hideEmpty && fields[n].isEmpty()) continue;
    lines << entry.left(colon) + " : " + fields[n];
  }
  return lines.join('\n');
}
