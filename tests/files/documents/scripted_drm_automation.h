#pragma once
// A DRM automation object played by a test: its answers come from a script, and what
// it was asked is kept there. With kWriteCopy the decryption writes copyBytes to the
// target, as the product would write the readable copy.
#include <QFile>
#include <memory>

#include "files/documents/drm_automation.h"

namespace qvtest {

struct DrmScript {
  static constexpr int kRaiseInDecrypt = 1;
  static constexpr int kWriteCopy = 2;

  std::int16_t check = IDrmAutomation::kPlain;
  std::int16_t setUp = 0;
  long status = 0;
  CString errorText;
  int flags = 0;
  QByteArray copyBytes = "readable copy";
  // What the object was asked.
  bool setUpAsked = false;
  CString documentId;
  CString target;
};

// The script of one set of answers.
inline DrmScript DrmAnswers(std::int16_t check, std::int16_t setUp = 0, long status = 0,
                            const CString& errorText = CString(), int flags = 0) {
  DrmScript script;
  script.check = check;
  script.setUp = setUp;
  script.status = status;
  script.errorText = errorText;
  script.flags = flags;
  return script;
}

class ScriptedDrmAutomation : public IDrmAutomation {
 public:
  explicit ScriptedDrmAutomation(std::shared_ptr<DrmScript> script) : script_(std::move(script)) {}
  std::int16_t CheckDocument(const CString&) override { return script_->check; }
  std::int16_t SetUpDocument(const CString&, const CString& documentId, const CString&) override {
    script_->setUpAsked = true;
    script_->documentId = documentId;
    return script_->setUp;
  }
  void DecryptDocument(const CString&, const CString&, const CString&, const CString& target) override {
    script_->target = target;
    if ((script_->flags & DrmScript::kRaiseInDecrypt) != 0) throw DrmAutomationError("decrypt");
    if ((script_->flags & DrmScript::kWriteCopy) != 0) {
      QFile copy(target);
      if (copy.open(QIODevice::WriteOnly)) copy.write(script_->copyBytes);
    }
  }
  long Status() override { return script_->status; }
  CString ErrorText() override { return script_->errorText; }

 private:
  std::shared_ptr<DrmScript> script_;
};

inline DrmAutomationMaker ScriptedDrmMaker(std::shared_ptr<DrmScript> script) {
  return [script] { return std::unique_ptr<IDrmAutomation>(new ScriptedDrmAutomation(script)); };
}

}  // namespace qvtest
