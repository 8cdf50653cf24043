#pragma once
// The launch marker of the start chain: Client.ini [SETTING] CKEY holds it enciphered
// with the line cipher's key and URL-encoded. The client and Launcher decode it alike,
// so that a command line Launcher hands on as marked is one the client accepts.
#include <QByteArray>

#include "platform/win_types.h"

// The URL decoding of the launch values: a percent sign too close to the end leaves
// the whole text as it is.
QByteArray UrlDecodeUnlessShort(const QByteArray& bytes);
// The launch marker of Client.ini [SETTING] CKEY: URL-decoded, then deciphered with the
// line cipher's current key.
CString ReadLaunchMarker();
// The built-in CKEY value: the marker text that the companion programs share,
// enciphered with the built-in key.
CString DefaultLaunchMarkerSetting();
// The marker text itself.
CString LaunchMarkerText();
// Whether the command line holds the marker; an empty marker (a setting that does not
// decode) marks nothing.
bool HoldsLaunchMarker(const CString& commandLine, const CString& marker);
