#pragma once
// The layout of the first-generation note view as plain arithmetic: where every
// control lies for a client size and the view's fold and height state, and how the
// two resizable lists shrink to fit a short window. The view applies the rectangles
// (message_view1.cpp); nothing here touches a window.
#include <map>

#include "platform/geometry.h"
#include "platform/win_types.h"

struct NoteViewLayoutState {
  int mode = 2;
  int receiverHeight = 80;
  int attachHeight = 80;
  bool senderOpen = true;
  bool attachOpen = true;
  bool receiverOpen = true;
  bool attachingAllowed = true;
  int pictureHeight = 0;      // P: the drawn picture's height, 0 without a picture
  bool subjectRow = true;     // the subject switch (T = 0 when on, else 38)
  bool replyAll = true;       // the reply-all button exists
  bool importantBox = false;  // the important check box exists
  int importantWidth = 0;
  bool individualOption = true;
  bool receiptOption = true;
  int individualWidth = 0;
  int receiptWidth = 0;
  int downloadAllWidth = 18;
  int downloadAllHeight = 18;
  bool capture = true;
  bool dragCapture = false;
  bool importantNote = false;
};

// Keys beside the control ids.
inline constexpr UINT kLayoutAttachSplitter = 2001;   // top only (rect.top)
inline constexpr UINT kLayoutReceiverSplitter = 2002; // top only
inline constexpr UINT kLayoutSubjectLabel = 2003;
inline constexpr UINT kLayoutTimeLabel = 2004;

// Every placed control by id (the fold pairs by their shared id). Controls that the
// mode does not have are still listed where their row exists; the view skips those
// it did not create.
std::map<UINT, CRect> ComputeNoteViewLayout(const NoteViewLayoutState& state, int width, int height);

// Shrinks the two list heights until they fit the room the client height leaves
// (client height - 245, 50 less with the sender list open). A zero height takes no
// share, each step is at least one pixel and the loop ends once the heights fit or
// both are 0. A client height of 0 changes nothing.
void FitNoteLists(int clientHeight, bool senderOpen, int& receiverHeight, int& attachHeight);

// The list height a splitter release gives: the list's height less the offset, at
// least 40.
int SplitterListHeight(int listHeight, int offset);

// The drawn size of a note picture: at most 90 px high, the width in proportion.
void ScaleNotePicture(int width, int height, float& drawnWidth, float& drawnHeight);
