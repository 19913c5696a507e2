// The secure-mail calls' answers decoded into their models. The first byte picks the answer, the
// rest is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); a decoded mailbox also gives every mail's derived texts.
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T> std::optional<T> secureMailFuzzCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, Encodable::no>(text, "securemail_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        secureMailFuzzCheck<hvk::CountersResponse>(text, "CountersResponse");
        break;
    case 1:
        if (const auto mailbox = secureMailFuzzCheck<hvk::MailboxResponse>(text, "MailboxResponse"))
            for (const auto& mail : mailbox->mailboxItems) {
                (void)mail.dateText();
                (void)mail.canReply();
            }
        break;
    case 2:
        secureMailFuzzCheck<hvk::SubjectsResponse>(text, "SubjectsResponse");
        break;
    default:
        secureMailFuzzCheck<hvk::securemail::RecipientsResponse>(text, "securemail::RecipientsResponse");
        break;
    }
    return 0;
}
