#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Text;

// Opens one of the publisher's pages in the system's browser when pressed. Where no browser
// can be started, `note` (when set) shows the address so the player can type it.
class ButtonLink : public Behaviour {
 public:
  static constexpr int kPrivacyPolicy = 1;
  static constexpr int kTerms = 2;
  static constexpr int kMainPage = 3;

  int linkType = 0;
  Ref<Text> note;

  // The page's address on `host`, or empty for a type that names no page. Always https: the
  // pages hold nothing that needs the plain scheme, and a link should not be open to tampering.
  static std::string pageAddress(int linkType, const std::string& host);

  void onPointerDown(const PointerEventData& e) override;
};

}  // namespace dd
