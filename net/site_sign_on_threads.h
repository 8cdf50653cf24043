#pragma once
// Two site editions sign the user on to their web systems by fetching a short-lived
// credential first, each on a worker of its own:
// - CSite22AuthKeyThread asks the groupware's key service and opens the groupware
//   page (SITE22_GROUPWARE_URL) with "<AUTH_KEY>" filled in;
// - CSite73TokenThread posts to the token service and opens its link with
//   "<SITE73_TOKEN>" filled in, or tells the main window the service's error.
// The starters fill the fields and call Start; the worker runs on a copy.
#include <cstdint>

#include "platform/win_types.h"

struct CSite22AuthKeyThread {
  int isPost = 0;
  CString host;
  int port = 0;
  CString path;
  CString body;
  std::uint32_t requestFlags = 0;
  int kind = 0;  // 0: the key is only fetched, nothing opens

  void Start() const;
  void Run() const;
};

struct CSite73TokenThread {
  CString host;
  int port = 0;
  CString path;
  CString body;
  CString credential;  // "Authorization: Basic " value; the service is sent it as it stands
  CString link;        // the page, holding "<SITE73_TOKEN>"
  CString alarmId;
  int isPost = 0;
  CString kind;
  int openThroughSiteLink = 0;  // non-zero: the filled link goes to OpenSiteSsoLink
  std::uint32_t requestFlags = 0;
  HWND owner = 0;

  void Start() const;
  void Run() const;
};

// The key inside "ndata", then "info", after "<![CDATA[" up to the next "]"; empty
// when the reply has none.
CString ExtractSite22AuthKey(const CString& reply);
