#pragma once
// TalkNoticeBanner: the room notice over a chat view's transcript. It owns the banner
// and its fold button (made when the first notice comes, the button in the title
// colour), and takes the server's notice answers: a room notice fills the banner (a
// stored notice keeps its banner state), the user's own registration is announced to
// the members once its system line is queued, a deletion is asked of the server and
// carried out on its answer, and the fold button opens the banner again. It reads the
// room and the looks it is handed and acts on the window through the view
// (talk_view_notice.cpp).
#include <memory>

#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_view_looks.h"
#include "ui/skin/skin_button.h"

class CChatNoticePreView;
class CTalkView;

struct TalkNoticeBanner {
  TalkNoticeBanner(CTalkView& view, const TalkRoomIdentity& room, const TalkViewLooks& looks);
  ~TalkNoticeBanner();

  std::unique_ptr<CChatNoticePreView> banner;
  CUSkinButton foldButton;

  // Makes the banner and its button in the view the first time.
  void Ensure();

  // wParam an owned JSON; lParam 0 the user's own registration, 1 the room's notice.
  LRESULT OnNoticeRegistered(WPARAM wParam, LPARAM lParam);
  // wParam an owned JSON with "noticeId" and "roomId"; the server's answer finishes it.
  LRESULT OnDeleteNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeDeleted(WPARAM wParam, LPARAM lParam);
  // wParam the show command of the fold button.
  LRESULT OnNoticeFoldButton(WPARAM wParam, LPARAM lParam);
  // Command 1046: the folded banner opens again.
  void OnNoticeFold();

 private:
  CTalkView& view_;
  const TalkRoomIdentity& room_;
  const TalkViewLooks& looks_;
};
