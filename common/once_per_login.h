#pragma once
// What the users tab does once per login after the first organisation load: the
// account check asked of the main window, the initial-password prompt and the
// server-database request of the JSON mirror mode. The main view clears them at
// logout, so the next login runs each again. User-interface thread only.

struct OncePerLoginFlags {
  bool accountCheckPosted = false;
  bool passwordPromptShown = false;
  bool serverDatabaseAsked = false;
};

inline OncePerLoginFlags& OncePerLogin() {
  static OncePerLoginFlags flags;
  return flags;
}

inline void ResetOncePerLogin() { OncePerLogin() = OncePerLoginFlags(); }
