#pragma once
// The starters of web requests named by a URL template: the template's placeholders
// are filled with the session's values, the address is split into the pieces the
// HTTP worker needs and a CHttpThread runs the request.
#include <cstdint>

#include "platform/win_types.h"

struct UrlTemplateRequest {
  CString templateText;
  HWND owner = 0;
  CStringArray files;
  CString bearerToken;
  bool isPost = false;
  CString attendeesJson;
  CString itemKey;
  bool reportCoEditFailure = false;
  bool fillPassword = true;
};

// What the worker is started with: host, port, path, body and request flags of the
// filled template, split by SplitUrlTemplateAddress (a body only for a POST: its
// query; a POST to an address without "?" has an empty body and the whole address).
struct FilledUrlRequest {
  CString host;
  int port = 0;
  CString path;
  CString body;
  std::uint32_t flags = 0;
};
FilledUrlRequest FillUrlTemplate(const UrlTemplateRequest& request);

// Nothing for an empty template.
void StartUrlTemplateRequest(const UrlTemplateRequest& request);
// The template is the server configuration's value of `name` + "_URL"; nothing when
// the configuration has none. The password is not filled in.
void StartUrlTemplateRequestById(const CString& name, HWND owner, const CString& bearerToken, bool isPost);
