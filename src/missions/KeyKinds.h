#pragma once
namespace dd {

struct MainGameState;

// The key kinds of mission cars and the counters of the shared state they spend.
namespace keys {

inline constexpr int kElectronic = 2;  // pl_keys_2
inline constexpr int kCarKey = 3;      // pl_keys_3
inline constexpr int kKeyCard = 4;     // pl_keys_4

// The counter a kind spends, or null for a kind no key opens.
inline int* counterFor(MainGameState& g, int kind);

}  // namespace keys
}  // namespace dd

#include "state/MainGameState.h"

namespace dd::keys {

inline int* counterFor(MainGameState& g, int kind) {
  switch (kind) {
    case kElectronic: return &g.pl_keys_2;
    case kCarKey: return &g.pl_keys_3;
    case kKeyCard: return &g.pl_keys_4;
    default: return nullptr;
  }
}

}  // namespace dd::keys
