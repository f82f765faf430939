#pragma once
#include <string>
#include <string_view>

namespace dd {

// Opens an address in the system's browser through its opener (`xdg-open`), started with an
// argument vector, never a shell: whatever the address holds, it reaches the opener as one
// argument. The child is reaped in the background; the game never waits for it. False, with
// the reason, when no opener could be started.
bool openWebPage(const std::string& url, std::string& error);

// A host name for web links as a setting may give it: letters, digits, dots and hyphens,
// optionally ":port"; no label starts or ends with a hyphen.
bool isPlainHost(std::string_view host);

}  // namespace dd
