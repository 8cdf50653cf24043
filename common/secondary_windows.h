#pragma once
// The secondary windows of one class each (no generations to pick, so not kinds of
// the window factory): the note box, the call-forwarding and user-information
// windows, the region capture, the photo album, and the two windows the main window
// opens itself (meeting-room reservation, call diverting). Their features install a
// creator at start-up; until then the openers find none, log the request and open
// nothing. Also the few operations the openers call on such a window once it is
// open. User-interface thread only.
#include <any>
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;

enum class SecondaryWindow { NoteBox, Forward, ModUserInfo, RegionCapture, Album, Reservation, DivertCall, kCount };

// What a creator is given: where the window goes (screen), its owner, and the values
// its opener and its creator agree on.
struct SecondaryWindowRequest {
  CRect rect;
  CWnd* owner = nullptr;
  std::any args;
};

// Creates the window, not yet shown (the window owns itself); null when it failed.
using SecondaryWindowCreator = std::function<CWnd*(const SecondaryWindowRequest&)>;
void SetSecondaryWindowCreator(SecondaryWindow which, SecondaryWindowCreator creator);
bool HasSecondaryWindowCreator(SecondaryWindow which);
// Null without a creator.
CWnd* CreateSecondaryWindow(SecondaryWindow which, const SecondaryWindowRequest& request);

// The values the region capture's start operation takes.
struct REGION_CAPTURE_START {
  CWnd* chatView = nullptr;
  CString roomId;
  int mode = 0;   // 0 a window, 1 a dragged region
  int flags = 0;  // 0 unless the site's capture switch is on
};

// The picture album: one picture with its title (a note attachment, a profile photo),
// or a room's pictures (local thumbnail paths, their senders' names, the room key and
// the item to show first, "" for the last). saveAllowed 0 hides the save button.
struct ALBUM_OPEN {
  static ALBUM_OPEN Picture(const CString& path, const CString& caption, int saveAllowed) {
    ALBUM_OPEN open;
    open.path = path;
    open.caption = caption;
    open.saveAllowed = saveAllowed;
    return open;
  }
  static ALBUM_OPEN Album(const CStringArray& items, const CStringArray& names, const CString& key,
                          const CString& selectedItem, int saveAllowed) {
    ALBUM_OPEN open;
    open.albumMode = true;
    open.items = items;
    open.names = names;
    open.key = key;
    open.selectedItem = selectedItem;
    open.saveAllowed = saveAllowed;
    return open;
  }

  bool albumMode = false;
  CString path;
  CString caption;
  CStringArray items;
  CStringArray names;
  CString key;
  CString selectedItem;
  int saveAllowed = 0;
};

// An open album: shows the item (a thumbnail path of its list) with its sender.
class IAlbumWindow {
 public:
  virtual ~IAlbumWindow() = default;
  virtual void ShowAlbumItem(const CString& sender, const CString& item) = 0;
};

// The settings window (and the hot-key window of the same kind): shows a page.
class IConfigurationWindow {
 public:
  virtual ~IConfigurationWindow() = default;
  virtual void SelectPage(int page) = 0;
};

// The meeting-room reservation window: closing it only hides it until the main
// window, at its own end, asks for the real close.
class IReservationWindow {
 public:
  virtual ~IReservationWindow() = default;
  virtual void SetCloseForReal() = 0;
};

// The user detail window (window kind 8): in the single-window mode the open one is
// moved and shows the next user asked for.
class IUserDetailWindow {
 public:
  virtual ~IUserDetailWindow() = default;
  virtual void ShowUser(const CString& userId) = 0;
};

// The note box: shows the folder or note of the key.
class INoteBoxWindow {
 public:
  virtual ~INoteBoxWindow() = default;
  virtual void ShowKey(const CString& key) = 0;
};
