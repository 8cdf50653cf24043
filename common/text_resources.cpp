#include "common/text_resources.h"

#include <QFileInfo>

#include "common/user_folders.h"
#include "platform/profile_file.h"

namespace {

constexpr int kTextBufferSize = 4096;

// A number of a rule line, decimal or 0x-hexadecimal; an empty or bad field is 0.
long RuleNumber(const CStringArray& fields, int index) {
  if (index >= fields.size()) return 0;
  bool ok = false;
  const long value = fields[index].trimmed().toLong(&ok, 0);
  return ok ? value : 0;
}

CString RuleText(const CStringArray& fields, int index) {
  return index < fields.size() ? fields[index].trimmed() : CString();
}

// One line "flags|text|title source|target mask|command id|parent id|action|conditions";
// missing fields at the end read as empty.
void AppendRuleLine(const CString& line, RClickMenuArrays& arrays) {
  const CStringArray fields = line.split(QLatin1Char('|'));
  arrays.flags.push_back(RuleNumber(fields, 0));
  arrays.texts.append(RuleText(fields, 1));
  arrays.titleSources.append(RuleText(fields, 2));
  arrays.targetMasks.push_back(static_cast<int>(RuleNumber(fields, 3)));
  arrays.commandIds.push_back(RuleNumber(fields, 4));
  arrays.parentIds.push_back(static_cast<int>(RuleNumber(fields, 5)));
  arrays.actions.append(RuleText(fields, 6));
  arrays.conditions.append(RuleText(fields, 7));
}

CString ReadProfileText(const CString& section, const CString& key, const CString& path) {
  QString value;
  GetPrivateProfileString(section, key, QString(), value, kTextBufferSize, path);
  return value;
}

// A text module kept in an INI file beside the program.
class CTextModuleFile : public ITextModule {
 public:
  explicit CTextModuleFile(const CString& path) : path_(path) {}

  int GetStringId(const CString& key) override {
    bool ok = false;
    const int id = ReadProfileText("StringId", key, path_).trimmed().toInt(&ok);
    return ok ? id : -1;
  }

  CString LoadString(int id) override { return ReadProfileText("StringTable", QString::number(id), path_); }

  bool GetRClickMenu(const CString& menuName, RClickMenuArrays& arrays) override {
    CStringArray lines;
    GetPrivateProfileSection(QStringLiteral("RClickMenu ") + menuName, lines, path_);
    for (const CString& line : lines) AppendRuleLine(line.mid(line.indexOf('=') + 1), arrays);
    return true;
  }

 private:
  CString path_;
};

}  // namespace

CString TextModuleFilePath() { return GetProgramFolder() + "ResourceDll.ini"; }

std::unique_ptr<ITextModule> LoadTextModuleFile(const CString& path) {
  if (!QFileInfo(path).isFile()) return nullptr;
  return std::make_unique<CTextModuleFile>(path);
}

CResourceMgr::CResourceMgr() : module_(LoadTextModuleFile(TextModuleFilePath())) {}

void CResourceMgr::SetTextModule(std::unique_ptr<ITextModule> module) {
  module_ = std::move(module);
  texts_.clear();
  menus_.clear();
}

const RClickMenuList* CResourceMgr::GetRClickMenu(const CString& menuName) {
  if (menuName.isEmpty()) return nullptr;
  const auto kept = menus_.find(menuName);
  if (kept != menus_.end()) return kept->second.get();
  RClickMenuArrays arrays;
  if (!module_ || !module_->GetRClickMenu(menuName, arrays)) return nullptr;
  auto rules = std::make_unique<RClickMenuList>(BuildMenuRules(arrays));
  const RClickMenuList* list = rules.get();
  menus_[menuName] = std::move(rules);
  return list;
}

CString CResourceMgr::GetString(const CString& key, const CString& defaultText) {
  const auto kept = texts_.find(key);
  if (kept != texts_.end() && !kept->second.isEmpty()) return kept->second;

  CString text;
  if (module_) {
    const int id = module_->GetStringId(key);
    if (id >= 0) {
      text = module_->LoadString(id);
      texts_[key] = text;
    }
  }
  if (text.isEmpty()) {
    text = defaultText;
    texts_[key] = text;
  }
  return text;
}

CString Text(const char* key, const char16_t* fallback) {
  return CResourceMgr::GetInstance().GetString(QString::fromLatin1(key), QString::fromUtf16(fallback));
}
