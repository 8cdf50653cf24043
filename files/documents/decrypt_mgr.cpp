#include "files/documents/decrypt_mgr.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"

namespace {

const char16_t kSixteenZeros[] = u"0000000000000000";

// The text after the last separator; the whole path without one.
CString PlainNameOf(const CString& path) {
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return at < 0 ? path : path.mid(at + 1);
}

void Alert(const CString& text, HWND parent) { ShowAlertBox(text, parent); }

// The automation's own error fields, read while reporting an error it raised: a read
// that raises again gives nothing.
CString ErrorTextOrNothing(IDrmAutomation& driver) {
  try {
    return driver.ErrorText();
  } catch (const DrmAutomationError&) {
    return CString();
  }
}
long StatusOrZero(IDrmAutomation& driver) {
  try {
    return driver.Status();
  } catch (const DrmAutomationError&) {
    return 0;
  }
}

}  // namespace

CString DrmDocumentId() {
  const CString id = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("DRM_DOCUMENT_ID"),
                                            QString::fromUtf16(kSixteenZeros));
  static const QRegularExpression kSixteenDigits(QStringLiteral("^[0-9]{16}$"));
  if (kSixteenDigits.match(id).hasMatch()) return id;
  DebugLog("DRM_DOCUMENT_ID is not 16 digits; the default is used\n");
  return QString::fromUtf16(kSixteenZeros);
}

CDecryptMgr::CDecryptMgr() {
  if (qv::SiteProfile().Get(&SiteProfileValues::drmDecrypt) != 0) PreparePaths();
}

void CDecryptMgr::PreparePaths() {
  initFolder_ = GetProgramFolder() + QStringLiteral("fsdinit");
  tempFolder_ = GetProductDataFolder() + QStringLiteral("/DecTemp");
}

void CDecryptMgr::SetAutomationMaker(DrmAutomationMaker maker) {
  maker_ = std::move(maker);
  driver_.reset();
}

int CDecryptMgr::DecryptFile(const CString& source, CString& result, HWND parent) {
  if (!driver_) driver_ = maker_ ? maker_() : MakeDrmAutomationStandIn();
  if (!driver_) {
    Alert(QStringLiteral(u"DRM 초기화에 실패했습니다."), parent);
    return kStop;
  }
  // An edition switched on after the manager was made still gets its folders.
  if (tempFolder_.isEmpty()) PreparePaths();
  try {
    return DecryptProtected(source, result, parent);
  } catch (const DrmAutomationError&) {
    Alert(QStringLiteral(u"오류! : %1 [%2]").arg(ErrorTextOrNothing(*driver_), QString::number(StatusOrZero(*driver_))), parent);
    return kStop;
  }
}

int CDecryptMgr::DecryptProtected(const CString& source, CString& result, HWND parent) {
  const std::int16_t check = driver_->CheckDocument(source);
  if (check == IDrmAutomation::kPlain) return kPlain;
  if (check != IDrmAutomation::kProtected) return kStop;
  const CString documentId = DrmDocumentId();
  const std::int16_t setUp = driver_->SetUpDocument(initFolder_, documentId, source);
  if (setUp != 0) {
    Alert(QStringLiteral(u"지원 확장자가 아닌경우 복호화 불가능 합니다.[%1]").arg(setUp), parent);
    return kStop;
  }
  MakeUserDataFolder(tempFolder_);
  const CString target = tempFolder_ + QLatin1Char('/') + PlainNameOf(source);
  driver_->DecryptDocument(initFolder_, documentId, source, target);
  if (driver_->Status() == 0) {
    result = target;
    return kDecrypted;
  }
  // A failure without a text is still a failure: the caller must not send a copy that
  // was never named.
  const CString text = driver_->ErrorText();
  Alert(QStringLiteral(u"복호화할 수 없습니다.\nErrorNum : %1\n%2").arg(QString::number(driver_->Status()), text), parent);
  return kStop;
}

bool TakeReadableDocument(CString& path, HWND parent) {
  if (qv::SiteProfile().Get(&SiteProfileValues::drmDecrypt) == 0) return true;
  CString copy;
  const int decrypted = CDecryptMgr::GetInstance().DecryptFile(path, copy, parent);
  if (decrypted < 0) return false;
  if (decrypted > 0) path = copy;
  return true;
}
