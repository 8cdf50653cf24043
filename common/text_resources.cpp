#include "common/text_resources.h"

#include <QFileInfo>

#include "common/user_folders.h"
#include "platform/profile_file.h"

namespace {

constexpr int kTextBufferSize = 4096;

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
