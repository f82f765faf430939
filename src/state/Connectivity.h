#pragma once
namespace dd {

class Engine;
class GameObject;

// One connectivity check: a GET of `engine.options().checkUrl` (http or https only) on a
// worker thread, with a time-out that covers the name look-up too. The answer lands on the
// main thread as a routine of `owner` (dropped if the owner goes): connectionResult, and
// "Connected" or "Not connected" in the log when the answer differs from the last one logged.
//
// At most one check runs at a time: while one is under way this starts nothing and returns
// false. Nothing waits for a check: when the game closes, a check still running is told to
// stop and finishes on its own.
bool CheckInternetConnection(Engine& engine, GameObject& owner);

}  // namespace dd
