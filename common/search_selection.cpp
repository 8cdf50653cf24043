#include "common/search_selection.h"

std::vector<SearchSelectedUser>& SearchSelectedUsers() {
  static std::vector<SearchSelectedUser> users;
  return users;
}
