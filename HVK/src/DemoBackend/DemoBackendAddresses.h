#pragma once
// The master-data calls under "addresses/" as the demonstration back-end answers them: the postal
// addresses (current and announced), the digital addresses, the domicile countries, the town and
// street search, the post-office-box labels, and the changes. A new change becomes the current
// address when it is valid today, else an announced one; a correction replaces an announced
// address. A change to a domicile abroad, and a list of digital addresses that changes a phone
// number, ask for a signature first (428 "SIGNATURE_REQUIRED"); the change takes effect once the
// signing session is approved. A new list of digital addresses is kept and read back.
// A form the back-end would refuse (no street, a postcode that no town of the country has the form
// of) answers 400 with user messages.
#include "DemoBackend/DemoBackendAddressBook.h"
#include "DemoBackend/DemoBackendCalls.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// The demo customer's address book as a new back-end starts it.
DemoAddressBook demoInitialAddressBook();

/// What the signing screen shows of the change that waits for its signature; none without one.
std::optional<std::vector<std::pair<std::string, std::string>>>
demoPendingChangeRows(const DemoAddressBook& book);

/// The answer to `call` (the path after "/ebanking/v1/") when it starts with "addresses/"; none for
/// any other call. Changes set `calls.changed`.
std::optional<DemoHTTPResponse> answerAddressCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                  std::string_view call);

/// The test login's mock signing: the change that waits for its signature takes effect now, as
/// when its signing session is approved. False when no change waits (or one waits on a session).
bool demoTakeChangeSignedByMock(DemoBackendCalls& calls);

} // namespace hvk
