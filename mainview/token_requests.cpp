/*
 * Packs the template, the Bearer token and the owner window into one request and hands it to the
 * URL-template sender.
 */
#include "mainview/token_requests.h"

#include "net/url_template_request.h"

void StartTokenRequest(const CString& templateText, const CString& bearerToken, HWND owner) {
  UrlTemplateRequest request;
  request.templateText = templateText;
  request.bearerToken = bearerToken;
  request.isPost = templateText.contains('?');
  request.owner = owner;
  request.fillPassword = false;
  StartUrlTemplateRequest(request);
}
