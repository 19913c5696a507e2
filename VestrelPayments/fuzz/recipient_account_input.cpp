// Edits of the recipient's account field as the page sends them, one per line: the first byte
// picks where the edit starts, the second how much it replaces and whether it is a paste, the
// rest is the typed or pasted text. Each goes through the field's hook, is stored upper-cased
// and runs the account's checks; the search field takes the same edits. No crash, the caret
// stays inside the shown text, and what is stored stays valid UTF-8.
#include "FuzzRequire.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelPayments/Recipients/RecipientFormBeneficiaryAccountViewModel.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "recipient_account_input", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty())
        return 0;
    const auto kind = (input[0] & 1) ? PaymentType::international : PaymentType::domestic;
    input.remove_prefix(1);
    RecipientFormBeneficiaryAccountViewModel account("", "", false, kind, [] {}, [] {}, false, false);
    int edits = 0;
    while (input.size() >= 2 && edits++ < 64) {
        const auto start = static_cast<unsigned char>(input[0]);
        const auto length = static_cast<unsigned char>(input[1]);
        input.remove_prefix(2);
        const auto lineEnd = input.find('\n');
        const std::string replacement(input.substr(0, lineEnd));
        input.remove_prefix(lineEnd == std::string_view::npos ? input.size() : lineEnd + 1);
        if (!isValidUtf8(replacement))
            continue; // the page only ever sends text
        const std::string before = account.accountNumber.get();
        const auto units = static_cast<std::size_t>(utf16Length(before));
        const std::size_t at = start % (units + 1);
        const std::size_t replaced = std::min<std::size_t>(units - at, length % 8);
        const auto result = account.accountNumberTextChange(before, NSRange{at, replaced}, replacement,
                                                            (length & 0x80) != 0);
        check(result.cursorPosition >= 0 && result.cursorPosition <= utf16Length(result.text), "caret outside");
        account.accountNumber = uppercasedAscii(result.text);
        check(isValidUtf8(account.accountNumber.get()), "stored text is no UTF-8");
        (void)account.isAccountNumberComplete();
        account.reference = replacement;
        account.formatReference();
        check(isValidUtf8(account.reference.get()), "reference is no UTF-8");
    }
    return 0;
}
