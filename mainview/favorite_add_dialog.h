#pragma once
// The add-or-modify dialog of one favourite link: a title box and an address box,
// checked against the store before the dialog ends with IDOK (it changes nothing in
// the store itself), and the add flow that the favourites menu and the editor share.
#include "mainview/favorite_agent.h"
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

inline constexpr UINT IDC_FAVORITE_TITLE = 1003;
inline constexpr UINT IDC_FAVORITE_ADDRESS = 1004;

class CFavoriteAddDlg : public CUSkinDialog {
 public:
  CFavoriteAddDlg(CWnd* parent, const CString& title);

  void SetAgent(const CFavoriteAgent* agent) { agent_ = agent; }
  void SetAddMode() {
    addMode_ = true;
    old_ = {};
  }
  void SetEditEntry(const CString& oldTitle, const CString& oldAddress) {
    addMode_ = false;
    old_ = {oldTitle, oldAddress};
  }
  const CString& AcceptedTitle() const { return acceptedTitle_; }
  const CString& AcceptedAddress() const { return acceptedAddress_; }
  CUSkinEdit& TitleBox() { return titleBox_; }
  CUSkinEdit& AddressBox() { return addressBox_; }
  // The message of the last refused confirmation (tests read it; a box shows it).
  const CString& LastRefusal() const { return lastRefusal_; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void SetInitialFocus() override;
  LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Refuse(const FavoriteCheckResult& result);

  const CFavoriteAgent* agent_ = nullptr;
  bool addMode_ = true;
  FavoriteEntry old_;
  CUSkinLabel titleLabel_;
  CUSkinLabel addressLabel_;
  CUSkinEdit titleBox_;
  CUSkinEdit addressBox_;
  CString acceptedTitle_;
  CString acceptedAddress_;
  CString lastRefusal_;
};

// Client.ini [CLIENT] APP_NAME, the caption of the favourites' message boxes.
CString FavoriteBoxCaption();

// The add dialog over the parent with the store; on IDOK the entry is added and the
// file saved, and the user is told which happened: added only when both succeeded.
// The added entry on success.
std::optional<FavoriteEntry> RunFavoriteAdd(CWnd* parent, CFavoriteAgent& agent);
