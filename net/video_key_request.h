#pragma once
// The video-meeting reservation page needs a one-time key from the video service:
// a worker posts the user's identity to VIDEO_KEY_URL (the address's own scheme;
// https with the certificate checked), reads "generateKey" from the JSON reply and
// opens VIDEO_RESERVE_URL with the key. Every failure ends in exactly one notice
// "서비스에 연결할 수 없습니다." on the main window and no page.
#include <string>

#include "net/http_exchange.h"
#include "platform/win_types.h"

struct VideoKeyJob {
  CString userId;
  CString keyAddress;  // VIDEO_KEY_URL, never empty
  CString identity;    // piece 7 of the own record's detail field, or ""
  int screenWidth = 0;
  int screenHeight = 0;
};

// The identity as the service reads it: URL-encode(UTF-8(Base64(identity))).
CString EncodeVideoIdentity(const CString& identity);

// The POST the job sends: the address before "?" as URL, the text after it (UTF-8,
// "<ENC_ID>" and "<USER_ID>" filled) as body, the legacy headers in their order and
// the form content type when "=" stands at index 1 or later. An address without
// "?" gives an empty URL (the exchange then fails).
qv::net::HttpRequestSpec BuildVideoKeyRequest(const VideoKeyJob& job);

// "generateKey" of a JSON reply; empty for an empty, non-JSON or key-less reply.
CString ExtractVideoKey(const std::string& reply);

// The reservation page: VIDEO_RESERVE_URL with "<KEY>" and "<ENC_ID>" filled; empty
// when the setting is empty.
CString BuildVideoReservePage(const CString& key, const CString& encodedIdentity);

// The whole job on the calling thread; StartVideoKeyRequest runs it on a worker.
void RunVideoKeyRequest(const VideoKeyJob& job);
void StartVideoKeyRequest(const VideoKeyJob& job);
