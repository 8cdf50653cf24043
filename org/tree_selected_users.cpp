/*
 * Hands its callers one shared list, built on the first call.
 */
#include "org/tree_selected_users.h"

std::vector<User>& TreeSelectedUsers() {
  static std::vector<User> users;
  return users;
}
