#pragma once
namespace dd {

class Engine;
class GameObject;

// One connectivity check: a GET of `engine.options().checkUrl` (http or https only) on a
// worker thread, with a time-out. The answer lands on the main thread as a routine of
// `owner` (dropped if the owner goes): connectionResult, and "Connected" or "Not connected"
// in the log. Checks do not cancel one another; each writes its result when it finishes.
void CheckInternetConnection(Engine& engine, GameObject& owner);

}  // namespace dd
