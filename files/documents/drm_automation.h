#pragma once
// The DRM product's automation object as the client drives it: it tells whether a
// document is protected and writes a readable copy of one. The product itself is an
// outside component; the client relies only on the answers named here.
//
// No such object exists on this platform. The maker installed by default gives the
// stand-in, which finds every document plain (so set-up and decryption are never
// asked for) and says so in the debug log; tests install objects of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/win_types.h"

// An error the object raises during a call.
class DrmAutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IDrmAutomation {
 public:
  static constexpr std::int16_t kProtected = 103;
  static constexpr std::int16_t kPlain = 29;

  virtual ~IDrmAutomation() = default;
  // Whether the document is protected (kProtected), plain (kPlain) or neither.
  virtual std::int16_t CheckDocument(const CString& source) = 0;
  // Readies the product for the document; 0 when it can be decrypted.
  virtual std::int16_t SetUpDocument(const CString& initFolder, const CString& documentId, const CString& source) = 0;
  // Writes the readable copy to target; the outcome is read from Status afterwards.
  virtual void DecryptDocument(const CString& initFolder, const CString& documentId, const CString& source,
                               const CString& target) = 0;
  // The last call's status, 0 for success, and its error text.
  virtual long Status() = 0;
  virtual CString ErrorText() = 0;
};

// Makes the object; null when it cannot be created.
using DrmAutomationMaker = std::function<std::unique_ptr<IDrmAutomation>()>;

// The stand-in's maker (the default).
std::unique_ptr<IDrmAutomation> MakeDrmAutomationStandIn();
