#include "files/documents/drm_automation.h"

#include "common/debug_log.h"

namespace {

// A machine without the DRM product: every document is used as it is.
class PlainDocumentsStandIn : public IDrmAutomation {
 public:
  std::int16_t CheckDocument(const CString& source) override {
    DebugLog("DRM automation stand-in: %s is taken as a plain document\n", source);
    return kPlain;
  }
  std::int16_t SetUpDocument(const CString&, const CString&, const CString&) override { return 0; }
  void DecryptDocument(const CString&, const CString&, const CString&, const CString&) override {}
  long Status() override { return 0; }
  CString ErrorText() override { return CString(); }
};

}  // namespace

std::unique_ptr<IDrmAutomation> MakeDrmAutomationStandIn() { return std::make_unique<PlainDocumentsStandIn>(); }
