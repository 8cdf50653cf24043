#pragma once
// CDecryptMgr: turns a DRM-protected document about to be sent into a readable copy,
// driving the DRM product's automation object (drm_automation.h). Callers ask only
// in editions whose DRM switch is on (SiteProfileValues::drmDecrypt).
//
// Copies go to the per-user folder <local data>/<product folder>/DecTemp (made for
// the user alone) under the document's own file name, and stay there; the product's
// init folder is the program folder's "fsdinit". The document identifier the product
// knows the client by is Client.ini [CLIENT] DRM_DOCUMENT_ID (16 digits).
//
// User-interface thread only (its messages are alert boxes over the caller's window).
#include "common/singleton.h"
#include "files/documents/drm_automation.h"

class CDecryptMgr : public CSingleton<CDecryptMgr> {
 public:
  static constexpr int kDecrypted = 1;  // result names the readable copy
  static constexpr int kPlain = 0;      // not protected: the source is used
  static constexpr int kStop = -1;      // the send stops (the user was told why, or the product said no)

  // One of the three values above. A failed creation of the automation object is
  // tried again at the next call.
  int DecryptFile(const CString& source, CString& result, HWND parent);

  // The maker of the automation object; null puts back the stand-in's. Drops the
  // object made so far.
  void SetAutomationMaker(DrmAutomationMaker maker);
  // Sets the two folders from the program folder and the per-user data folder.
  void PreparePaths();
  const CString& InitFolder() const { return initFolder_; }
  const CString& TempFolder() const { return tempFolder_; }

 protected:
  CDecryptMgr();
  friend class CSingleton<CDecryptMgr>;

 private:
  int DecryptProtected(const CString& source, CString& result, HWND parent);

  CString initFolder_;
  CString tempFolder_;
  DrmAutomationMaker maker_;
  std::unique_ptr<IDrmAutomation> driver_;
};

// Client.ini [CLIENT] DRM_DOCUMENT_ID when it is 16 decimal digits, else sixteen zeros.
CString DrmDocumentId();

// What a sender does with a file about to go: in editions with the DRM switch on, a
// protected document is replaced by its readable copy. False when the send must stop
// (the user has been told why, over parent); path then stays as it was.
bool TakeReadableDocument(CString& path, HWND parent);
