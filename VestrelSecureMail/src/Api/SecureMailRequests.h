#pragma once
// The one request of the secure-mail calls that is no plain JSON request: a new mail as a
// multipart form, built the same way for sending and for tests.
#include "VestrelCore/Networking/MultipartRequest.h"
#include "VestrelSecureMail/Models/SecureMailRequests.h"
#include "foundation/URL.h"

namespace hvk::SecureMailRequests {

/// POST "mails": the fields "recipient", "subject" and "body", then one part "files" per file.
MultipartRequest newMail(const URL& base, const NewMailRequestBody& body);

} // namespace hvk::SecureMailRequests
