/*
 * Turns a press into an address built from linkType and the configured host and tries to open it;
 * on failure it logs the reason and shows the address in the optional note.
 */
#include "menus/ButtonLink.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WebPage.h"
#include "engine/ui/Text.h"
#include "state/Texts.h"

namespace dd {

std::string ButtonLink::pageAddress(int linkType, const std::string& host) {
  const char* path = linkType == kPrivacyPolicy ? "/p/privacy-policy.html"
                     : linkType == kTerms       ? "/p/terms-conditions.html"
                     : linkType == kMainPage    ? "/p/main-page.html"
                                                : nullptr;
  // An unknown type or a host that isPlainHost turns down gives an empty address, and
  // onPointerDown then returns without a log line.
  if (!path || !isPlainHost(host)) return {};
  return "https://" + host + path;
}

void ButtonLink::onPointerDown(const PointerEventData&) {
  const std::string address = pageAddress(linkType, engine().options().siteHost);
  if (address.empty()) return;
  std::string why;
  if (openWebPage(address, why)) return;
  engine().log().warn("links", why + "; the page is at " + address);
  if (Text* shown = note.get()) {
    shown->text = fillText(tr(engine(), "links.no_browser"), {address});
    shown->gameObject().setActive(true);
  }
}

}  // namespace dd
