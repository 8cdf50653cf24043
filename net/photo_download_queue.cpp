/*
 * Works out the address of a user or room picture, keeps the requests in one deque and serves them
 * one at a time. Both queueing functions settle the address at once, so a request carries the
 * settings that held when it was made, and they put it at either end. StartNextPhotoDownload takes
 * the front request, answers it from the picture folder when it can, and otherwise hands its
 * fields to a downloader. No lock guards the deque, so every caller must be on the same thread.
 */
#include "net/photo_download_queue.h"

#include <QFile>
#include <vector>

#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/url_template.h"
#include "common/user_folders.h"
#include "net/http_messages.h"
#include "net/image_downloader.h"
#include "net/link_user_records.h"
#include "platform/window/window_api.h"

namespace {

std::deque<DOWNLOAD_IMAGE_QUEUE>& Queue() {
  static std::deque<DOWNLOAD_IMAGE_QUEUE> queue;
  return queue;
}

void Enqueue(DOWNLOAD_IMAGE_QUEUE request, bool front) {
  if (front) {
    Queue().push_front(std::move(request));
  } else {
    Queue().push_back(std::move(request));
  }
}

// Two user ids joined by "_" name the other one of the two.
CString PhotoIdOf(const CString& id) {
  CString photoId = id;
  // The search starts at index 1, so a leading underscore alone makes no pair. With the own id
  // "kim", both "kim_lee" and "lee_kim" give "lee"; an id that does not split into exactly two
  // pieces, or has the own id in neither, stays whole.
  if (!id.contains(QLatin1String("GROUP_")) && id.indexOf('_', 1) >= 1) {
    CStringArray pieces;
    if (SplitByChar(id, pieces, '_') == 2) {
      if (pieces[0] == GetMyUserId()) {
        photoId = pieces[1];
      } else if (pieces[1] == GetMyUserId()) {
        photoId = pieces[0];
      }
    }
  }
  const CString separator = GetConcurrentSeparator();
  // Qt finds an empty string at the start position, so without this test an unset separator would
  // cut the id down to one character.
  const qsizetype cut = separator.isEmpty() ? -1 : photoId.indexOf(separator, 1);
  if (cut >= 1) photoId = photoId.left(cut);
  return photoId;
}

void TellCachedPicture(HWND window, const CString& id, const CString& path) {
  if (window == 0 || !IsWindow(window)) return;
  // Zero-filled, and the copies below stop one short of the end, so both texts stay terminated
  // however long the id or path is.
  std::vector<char16_t> key(static_cast<std::size_t>(kPictureKeyBufferChars), u'\0');
  std::vector<char16_t> file(static_cast<std::size_t>(kPicturePathBufferChars), u'\0');
  std::copy_n(reinterpret_cast<const char16_t*>(id.utf16()), std::min<qsizetype>(id.size(), kPictureKeyBufferChars - 1),
              key.begin());
  std::copy_n(reinterpret_cast<const char16_t*>(path.utf16()),
              std::min<qsizetype>(path.size(), kPicturePathBufferChars - 1), file.begin());
  // Must be sent, not posted: the pointers lead into the local buffers, which are gone once this
  // function returns.
  SendMessage(window, UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(key.data()), reinterpret_cast<LPARAM>(file.data()));
}

}  // namespace

CString UserPhotoAddress(const CString& defaultAddress, const CString& id) {
  const CString serverTemplate = ReadConfigTable("OTHER_PICTURE_URL");
  const bool fromServer = !serverTemplate.isEmpty();
  CString address = fromServer ? serverTemplate : ReadSetting("CLIENT", "OTHER_PICTURE_URL", "Client.ini", defaultAddress);
  CString photoId = PhotoIdOf(id);
  CString empCode;
  const LinkUserRecord record = FindLinkUserRecord(photoId);
  if (record.found) {
    CStringArray pieces;
    // More than nine pieces are needed before index 9 exists; with fewer the employee code stays
    // empty and its placeholder is filled with nothing.
    if (SplitByChar(record.info, pieces, '#') > 9) empCode = pieces[9];
  } else if (fromServer && id.contains(QLatin1String("GROUP_"))) {
    // Drops all up to the first ']' and then the extension: "[G]ab12.jpg" gives "ab12" and the id
    // "ab12/40/40". A dot at index 0 is not taken for an extension.
    const qsizetype bracket = defaultAddress.indexOf(']');
    CString rest = bracket < 0 ? defaultAddress : defaultAddress.mid(bracket + 1);
    const qsizetype dot = rest.lastIndexOf('.');
    if (dot >= 1) rest = rest.left(dot);
    photoId = rest + "/40/40";
  }
  ReplacePlaceholder(address, "<USER_ID>", photoId);
  ReplacePlaceholder(address, "<EMPCODE>", empCode);
  // "Y" is a switch and not a template: the address is then the nineteenth '#' field of the
  // record, or the default address when the record has fewer fields.
  if (serverTemplate == QLatin1String("Y")) {
    const LinkUserRecord again = FindLinkUserRecord(photoId);
    if (again.found) {
      CStringArray pieces;
      address = SplitByChar(again.info, pieces, '#') >= 19 ? pieces[18] : defaultAddress;
    }
  }
  return address;
}

void QueueUserPhotoDownload(const CString& defaultAddress, const CString& id, HWND notifyWindow, bool front,
                            bool refresh) {
  DOWNLOAD_IMAGE_QUEUE request;
  request.url = UserPhotoAddress(defaultAddress, id);
  // Kept as the caller gave it; only the address uses the id worked out by PhotoIdOf, so the
  // answer carries the id the window knows.
  request.id = id;
  request.notifyWindow = notifyWindow;
  request.refresh = refresh ? 1 : 0;
  Enqueue(std::move(request), front);
}

void QueueRoomPictureDownload(const CString& defaultAddress, const CString& id, const CString& userIdHeader,
                              HWND notifyWindow, bool front, bool refresh) {
  const CString roomAddress = ReadConfigTable("ROOM_PICTURE_URL");
  DOWNLOAD_IMAGE_QUEUE request;
  request.url = roomAddress.isEmpty() ? defaultAddress : roomAddress;
  request.id = id;
  request.userIdHeader = userIdHeader;
  request.notifyWindow = notifyWindow;
  request.refresh = refresh ? 1 : 0;
  Enqueue(std::move(request), front);
}

void StartNextPhotoDownload() {
  if (Queue().empty()) return;
  const DOWNLOAD_IMAGE_QUEUE request = Queue().front();
  // Taken off before any work, so a request that ends early below cannot block the ones behind it.
  Queue().pop_front();
  // An id that could name a file outside the picture folder is never looked up or
  // removed there; the downloader answers it with the default picture.
  if (IsSafePictureKey(request.id)) {
    // The downloader keeps a picture under its shortened key.
    const CString cached = GetPhotoTempFilePath(ShortenPictureKey(request.id));
    if (QFile::exists(cached)) {
      if (request.refresh == 0) {
        TellCachedPicture(request.notifyWindow, request.id, cached);
        return;
      }
      QFile::remove(cached);
    }
  }
  if (request.url.isEmpty()) return;
  CUImageDownloader downloader;
  downloader.url = request.url;
  downloader.pictureKey = request.id;
  downloader.userId = request.userIdHeader;
  downloader.window = request.notifyWindow;
  downloader.Start();
}

// Gives a copy, so changing the result leaves the waiting requests alone.
std::deque<DOWNLOAD_IMAGE_QUEUE> PendingPhotoRequests() { return Queue(); }

void ClearPhotoRequests() { Queue().clear(); }
