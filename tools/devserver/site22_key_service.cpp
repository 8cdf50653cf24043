// The SITE22 groupware's key service: the key travels in XML, inside CDATA.
#include "tools/devserver/link_services.h"

namespace devserver {

HttpResponse AnswerSite22Key(const HttpRequest& request, const CUserDirectory& directory) {
  const auto user = directory.FindById(LinkField(request, "userId"));
  if (!user) return LinkTextAnswer(200, "<result><code>404</code></result>", "text/xml; charset=utf-8");
  return LinkTextAnswer(200,
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result><code>200</code><ndata><info><![CDATA[key " +
                            user->id + "&22]]></info></ndata></result>",
                        "text/xml; charset=utf-8");
}

}  // namespace devserver
