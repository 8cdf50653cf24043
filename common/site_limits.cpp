#include "common/site_limits.h"

namespace qv {

CGuardedValue<SiteLimitRules>& SiteLimits() {
  static CGuardedValue<SiteLimitRules> rules;
  return rules;
}

}  // namespace qv
