#pragma once
// The window the login view sits in, as the view asks it: the sign-in's connection,
// the account requests made before or outside a sign-in, and the login menu's update
// check and about window. The main window implements it; the view finds it as its
// parent, so each view reaches its own main window and a view under another parent
// (tests of the view alone) reaches none. User-interface thread only.
#include "platform/win_types.h"

class CWnd;

class ILoginHost {
 public:
  // The hand-over of a sign-in: keeps the id and password and starts the connection.
  virtual void Connect(const CString& id, const CString& password) = 0;
  virtual bool IsOnline() const = 0;
  // Sends the sign-in over the connection that is up; the login view gets the answer.
  virtual void SendLogin(HWND loginView) = 0;

  // Each opens a connection for account requests when none is up.
  virtual void SendChangePassword(const CString& id, const CString& newPassword) = 0;
  virtual void SendOtpRequest(const CString& id, const CString& value) = 0;
  virtual void SendVerifyRequest(const CString& id, const CString& value) = 0;
  virtual void SendVerifyOtpRequest(const CString& first, const CString& second, const CString& third,
                                    const CString& fourth) = 0;
  // The answer has come: the account connection ends.
  virtual void CloseAccountConnection() = 0;

  // The login menu's commands.
  virtual void StartManualUpdateCheck() = 0;
  virtual void ShowMessengerInfo() = 0;

 protected:
  ~ILoginHost() = default;
};

// The host of a login view: its parent when that implements the interface, else none.
ILoginHost* LoginHostOf(CWnd* view);
