#pragma once
// Attachments that reach the chat view from other windows: a co-editing document the
// cloud-document worker registered, and a screen capture the capture window hands in.
#include "common/talk_line_to_send.h"
#include "platform/win_types.h"

// wParam the JSON text of the registered document ("downUrl", "endDate", "fileList"
// of {"filePath", "FileSize"}), an owned CString.
inline constexpr UINT UM_CLOUD_DOC_READY = WM_USER + 1029;
// wParam an owned TalkLineToSend (common/talk_line_to_send.h): the chat text and the
// attachment text; the view asks before it sends them.
inline constexpr UINT UM_SEND_CAPTURE = WM_USER + 5427;

// The attachment line of a registered co-editing document,
// "ATTACH://<size>/<path>||<encoded address>/<end date>", and its path; "" when the
// document names no file or size.
CString CloudDocumentLineText(const CString& json, CString* filePath);
