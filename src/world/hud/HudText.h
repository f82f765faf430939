#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace dd {

// Writes a text only when it changes, so that unchanged labels keep their cached layout.
inline void setText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get(); t && t->text != value) t->text = value;
}

// A number as the game writes it plainly: whole numbers without decimals ("3"), others in
// their shortest exact form ("2.5").
std::string plainNumber(float value);

}  // namespace dd
