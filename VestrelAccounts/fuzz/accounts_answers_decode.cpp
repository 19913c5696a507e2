// The accounts calls' answers decoded into their models. The first byte picks the answer, the
// rest is the JSON text. Decoding the text must agree with decoding its free-form value (the
// same model, or the same kind of error); an answer that has a JSON form of its own encodes to
// text that decodes again and encodes to the same text once more.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "json/DecodingAgreement.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

// Binds the fuzz target's name once, so the cases below supply just the type, whether it can be
// encoded, and the model's label. `encodable` is a template argument, so the choice is made at
// compile time for each model.
template <class T, Encodable encodable> void check(std::string_view text, const char* model) {
    hvk::decoding_agreement::check<T, encodable>(text, "accounts_answers_decode", model);
}

} // namespace

// libFuzzer calls this over and over in one process with arbitrary bytes, so nothing may be
// carried over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no model to pick, and `size - 1` below would wrap round to a
    // huge length.
    if (size == 0)
        return 0;
    using enum Encodable;
    // A view into the fuzzer's buffer, neither copied nor null-terminated, so it must not be kept
    // after the call. A one-byte input gives an empty text, which is still checked.
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder maps all byte values onto the twenty models: 0, 20 and 40 pick
    // `AccountsResponse`, 39 gives 19 and goes to `default`. A new model needs a larger divisor as
    // well as its own case. Renumbering cases changes which model a stored input reaches.
    switch (data[0] % 20) {
    case 0: check<hvk::AccountsResponse, yes>(text, "AccountsResponse"); break;
    case 1: check<hvk::Account, yes>(text, "Account"); break;
    case 2: check<hvk::CombinedAssetsResponse, yes>(text, "CombinedAssetsResponse"); break;
    case 3: check<hvk::TimeDepositsResponse, yes>(text, "TimeDepositsResponse"); break;
    case 4: check<hvk::AccountPositionsResponse, yes>(text, "AccountPositionsResponse"); break;
    case 5: check<hvk::CustodyAccountDetailsResponse, yes>(text, "CustodyAccountDetailsResponse"); break;
    case 6: check<hvk::CustodyAccountPerformanceResponse, yes>(text, "CustodyAccountPerformanceResponse"); break;
    // `no` here and in the next case leaves out the encoding round trip; agreement between the two
    // ways of decoding is still checked.
    case 7: check<hvk::PositionBookingsResponse, no>(text, "PositionBookingsResponse"); break;
    case 8: check<hvk::AssetTrendsResponse, no>(text, "AssetTrendsResponse"); break;
    case 9: check<hvk::TransactionGroupsResponse, yes>(text, "TransactionGroupsResponse"); break;
    case 10: check<hvk::ScheduledBookingsResponse, yes>(text, "ScheduledBookingsResponse"); break;
    case 11: check<hvk::AccountConditionsResponse, yes>(text, "AccountConditionsResponse"); break;
    case 12: check<hvk::AccountCategoriesResponse, yes>(text, "AccountCategoriesResponse"); break;
    case 13: check<hvk::AccountTransactionsSearchResponse, yes>(text, "AccountTransactionsSearchResponse"); break;
    case 14: check<hvk::MultiBankingAccountsResponse, yes>(text, "MultiBankingAccountsResponse"); break;
    case 15: check<hvk::SingleCreditsResponse, yes>(text, "SingleCreditsResponse"); break;
    case 16: check<hvk::CreditLinesResponse, yes>(text, "CreditLinesResponse"); break;
    case 17: check<hvk::CreditPositionDetailResponse, yes>(text, "CreditPositionDetailResponse"); break;
    case 18: check<hvk::CreditAmortisationConditionsResponse, yes>(text, "CreditAmortisationConditionsResponse"); break;
    // Reached only by remainder 19. If the divisor grows without a matching case, the extra
    // remainders land here too.
    default: check<hvk::MortgagePositionsWithTranchesResponse, yes>(text, "MortgagePositionsWithTranchesResponse"); break;
    }
    // Returned whether or not the text decoded: malformed JSON is an ordinary input, not a
    // failure.
    return 0;
}
