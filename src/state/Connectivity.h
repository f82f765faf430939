#pragma once

namespace dd {

class Engine;

// The connectivity check: a background web request to the configured address
// (engine.options().checkUrl) with a time-out. Its result lands on the main thread as a
// routine on the "MainGame" object: connectionResult, and "Connected" or "Not connected"
// in the log.
void CheckInternetConnection(Engine& engine);

}  // namespace dd
