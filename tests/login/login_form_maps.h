#pragma once
// The message maps of the login form fixture's recording windows and its program
// folder: included by exactly one source of a test program. The frame counts
// WM_CLOSE instead of closing.
#include "login_form_fixture.h"

namespace logintest {

BEGIN_MESSAGE_MAP(RecordingLoginView, CLoginView)
  ON_MESSAGE(UM_PROCESS_LOGIN, &RecordingLoginView::OnProcessLogin)
  ON_MESSAGE(UM_LAUNCH_LOGIN, &RecordingLoginView::OnLaunchLogin)
  ON_MESSAGE(UM_WEB_SIGNON, &RecordingLoginView::OnWebSignOn)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RecordingFrame, CUSkinFrameWnd)
  ON_MESSAGE(UM_EXIT_PROGRAM, &RecordingFrame::OnExitProgram)
  ON_MESSAGE(WM_CLOSE, &RecordingFrame::OnCloseRequest)
END_MESSAGE_MAP()

qvtest::SkinProgramFolder* LoginFormTest::folders_ = nullptr;

}  // namespace logintest
