#pragma once
// What the certificate registration sends: the certificate and key files as the
// service reads them, the form body, the login module's three certificate entries,
// and the exchange itself on a worker thread.
#include <QByteArray>
#include <cstddef>
#include <string>

#include "platform/win_types.h"

// One certificate as the login module describes it. The module allocates the record
// and its display text with the list's allocate (the client's allocator); the
// window frees both. What follows the display text is the module's own.
struct GPKIData {
  char16_t* displayText = nullptr;
};

// The window's array of records, handed to the module's GetGpkiList.
struct GpkiDataList {
  void* (*allocate)(std::size_t bytes) = nullptr;
  void (*append)(GpkiDataList* list, GPKIData* record) = nullptr;
  void* owner = nullptr;  // the window's std::vector<GPKIData*>
};

namespace qv::login_module {
using GetGpkiListFn = void (*)(GpkiDataList* list);
// Writes the file's full path into a buffer of kGpkiPathChars UTF-16 units.
using GetGpkiPathFn = void (*)(const char16_t* displayText, char16_t* path);
}  // namespace qv::login_module

inline constexpr int kGpkiPathChars = 260;

struct GpkiModuleEntries {
  qv::login_module::GetGpkiListFn GetGpkiList = nullptr;
  qv::login_module::GetGpkiPathFn GetGpkiCertPath = nullptr;
  qv::login_module::GetGpkiPathFn GetGpkiKeyPath = nullptr;
};

// The entries of the module named by Client.ini [LOGINVIEW] LOGIN_DLL (null when
// it is not there or lacks them).
GpkiModuleEntries FindGpkiModuleEntries();
// Frees a record the module made (its display text first).
void FreeGpkiData(GPKIData* record);
// An allocation the window can free: the allocator the list hands to the module.
void* AllocateGpkiMemory(std::size_t bytes);

// The service reads the file as pieces of 16 bytes, each Base64-encoded by itself
// with its own padding, one after the other.
std::string EncodeInSixteenByteBlocks(const QByteArray& bytes);
// The file's text as above; empty when the file cannot be read.
std::string EncodeFileInBlocks(const CString& path);

// "b64Key=..&b64Cert=..&password=..&userId=..", each value UTF-8 and URL-encoded.
std::string GpkiRegistrationBody(const std::string& keyText, const std::string& certificateText,
                                 const CString& password, const CString& userId);

// The private key and its password travel in the body: only an https address is
// used (its certificate checked); any other, plain http included, is refused.
bool IsAcceptedGpkiAddress(const CString& address);

struct GpkiRequest {
  std::string certificate;
  std::string key;
  CString password;
  CString address;
  CString userId;
  HWND window = 0;
};

// Posts UM_HTTP_RESULT to the request's window from a worker thread: wParam 1 and the
// answer (an owned CString in lParam), or wParam 0 and why the exchange failed. An address
// that is refused is not contacted.
void StartGpkiRegistration(GpkiRequest request);
