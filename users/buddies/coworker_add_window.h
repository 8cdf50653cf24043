#pragma once
// The co-worker registration window ("협업사용자 추가", 380 x 523 centred in the work
// area, one per menu command): the user looks an outside co-worker up by name or
// e-mail with the organisation's web service, takes a known entry from the pick
// menu (the short form, 258 high, its fields locked) or fills the full form with
// the signed consent and pledge, and registers. The documents are copied into
// PhotoTemp as "agreemen" and "promise", go to the file server under the key
// "<own id>_<14 digits>", and then the form is submitted with the key; a "success"
// answer asks for the buddy folders again and closes the window with its notice.
// The blank forms are fetched from Client.ini [AUTHORIZATION] AGREEMENT and PROMISE.
#include <vector>

#include "ui/skin/animated_image.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "users/buddies/coworker_form_rules.h"

class CUFont;

class CDoDazoUserAddWindow : public CWnd {
 public:
  enum Control : UINT {
    kClose = 1000,
    kRegister = 1001,
    kCancel = 1002,
    kName = 1003,
    kEmail = 1004,
    kCompany = 1005,
    kPhoneMiddle = 1006,
    kPhoneLast = 1007,
    kNameLookup = 1008,
    kEmailLookup = 1009,
    kPhonePrefix = 1010,
    kConsentFile = 1011,
    kPledgeFile = 1012,
    kConsentBrowse = 1013,
    kPledgeBrowse = 1014,
    kConsentForm = 1015,
    kPledgeForm = 1016,
  };
  static constexpr int kWidth = 380;
  static constexpr int kFullHeight = 523;
  static constexpr int kExistingHeight = 258;
  // The pick menu's commands: entry i is kFirstEntry + i.
  static constexpr UINT kFirstEntry = 1000;
  static constexpr UINT kNewEntry = 2000;

  CDoDazoUserAddWindow() = default;
  ~CDoDazoUserAddWindow() override;

  // Reads the three addresses and creates the hidden pop-up centred in the work area.
  virtual BOOL Create(CWnd* parent);

  CUSkinEdit& Edit(Control id);
  CUDropDownList& PhonePrefix() { return phonePrefix_; }
  CUSkinButton& Button(Control id);
  CLoading& Loading() { return loading_; }
  bool IsRegistered() const { return registered_ != 0; }
  bool IsExistingCoworkerMode() const { return existingMode_ != 0; }
  // What the last notice said.
  const CString& LastNotice() const { return lastNotice_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void PostNcDestroy() override { delete this; }
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseCommand();
  void OnRegister();
  void OnNameLookup();
  void OnEmailLookup();
  void OnBrowse(UINT id);
  void OnFormDownload(UINT id);
  LRESULT OnEditTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnReply(WPARAM wParam, LPARAM lParam);
  LRESULT OnFormDownloadFailed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateControls();
  void MakeEdit(CUSkinEdit& edit, Control id, DWORD extraStyle, const CString& hint);
  void MakeButton(CUSkinButton& button, Control id, const CString& caption, const char* image, COLORREF back,
                  COLORREF text);
  void StartLookup(CUSkinEdit& field, const CString& emptyNotice, const CString& templateText, const char* placeholder,
                   int kind);
  void OnSubmitReply(const CString& text);
  void OnLookupReply(int kind, const CString& text);
  void OfferEntries(int kind, const std::vector<CoworkerEntry>& entries);
  void TakeEntry(const CoworkerEntry& entry);
  void StartNewEntry();
  void SetPersonFieldsLocked(bool locked);
  void SetExistingCoworkerMode(bool existing);
  // Copies an existing document into PhotoTemp under the base name and lists the copy;
  // false when it exists and could not be copied.
  bool CopyDocument(const CString& sourcePath, const CString& base, CStringArray& uploads);
  CString PhoneText() const;
  void Notice(const CString& text);
  void PaintWindow(CDC& dc, int w, int h);

  CUFont* titleFont_ = nullptr;
  CUFont* textFont_ = nullptr;
  CUSkinButton close_;
  CUSkinButton register_;
  CUSkinButton cancel_;
  CUSkinButton consentForm_;
  CUSkinButton pledgeForm_;
  CUSkinEdit name_;
  CUSkinEdit email_;
  CUSkinEdit company_;
  CUDropDownList phonePrefix_;
  CUSkinEdit phoneMiddle_;
  CUSkinEdit phoneLast_;
  CUSkinButton nameLookup_;
  CUSkinButton emailLookup_;
  CUSkinEdit consentFile_;
  CUSkinEdit pledgeFile_;
  CUSkinButton consentBrowse_;
  CUSkinButton pledgeBrowse_;
  CLoading loading_;
  CString nameAddress_;
  CString emailAddress_;
  CString submitAddress_;
  int registered_ = 0;
  int existingMode_ = 0;
  CString lastNotice_;
};

// The main menu's command: a new registration window over the parent, shown and in front.
CDoDazoUserAddWindow* OpenCoworkerRegistrationWindow(CWnd* parent);
