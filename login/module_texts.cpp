#include "login/module_texts.h"

#include "common/text_convert.h"

CString ModuleBufferText(const std::u16string& buffer) { return CString::fromUtf16(buffer.c_str()); }

CString AskAdministratorText(int result) {
  return CString(QStringLiteral(u"관리자에게 문의하세요. ([ERROR])")).replace("[ERROR]", IntToString(result));
}
