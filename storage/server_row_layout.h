#pragma once
// The rows the server database sends back ("SDBRESPONSE"): per mirrored table, the
// table family's switch bit, the columns in the order the row's fields follow the
// table name, and how many fields (table name included) a row must have at least.
// The client's intake and the development server's answers share this layout.
#include <vector>

#include "platform/win_types.h"

struct ServerRowLayout {
  CString table;
  int familyBit = 0;
  std::vector<CString> columns;  // field 1 onwards (the owner id is not a field)
  int minimumFields = 0;         // counting the table name
};

// The layout of that table (exact name or all lower case); nullptr for any other.
const ServerRowLayout* FindServerRowLayout(const CString& table);
const std::vector<ServerRowLayout>& ServerRowLayouts();
