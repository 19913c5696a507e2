/*
 * Keeps the recipient search going: it loads the customer's recipients, shapes what is typed and
 * filters the list once typing pauses. A load starts by assigning the provider's input; the answer
 * comes back through the output and error subscriptions made in the constructor. The query runs
 * through a debounce into filterRecipients, whose result lands in searchedRecipients. The
 * recipients and searchTexts_ belong together by index and have to be replaced together.
 */
#include "VestrelPayments/Recipients/SearchRecipientViewModel.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"
#include "foundation/UnicodeNormalization.h"
#include "reactive/Sources.h"
#include "ui/Element.h"

#include <algorithm>
#include <chrono>

namespace hvk {

namespace {

// The client is looked up per request, not when the provider is made. If there is none, the
// request ends in a general API error and reaches the view by the same path as a network failure.
std::shared_ptr<SearchRecipientViewModel::RecipientsProvider> makeProvider(const RecipientLoaders& loaders) {
    using P = SearchRecipientViewModel::RecipientsProvider;
    return std::make_shared<P>(loaders.configuration<P::Configuration>(), [loaders](const RecipientsRequestBody& body) {
        const auto client = loaders.client();
        if (!client)
            return AnyPublisher<RecipientsResponse, Error>(Fail<RecipientsResponse>(Error(APIError::general())));
        return client->searchRecipients(body);
    });
}

/// Composed, so that a decomposed letter and its precomposed form compare equal.
std::string searchForm(std::string_view text) {
    return unicode::normalized(text, unicode::NormalizationForm::nfc);
}

// Stored fields and the query get the same treatment, composing and then uppercasing, so that
// plain byte search can compare them. An absent field stays absent.
std::optional<std::string> searchKey(const std::optional<std::string>& field) {
    if (!field)
        return std::nullopt;
    return uppercasedText(searchForm(*field));
}

// An absent field matches nothing, not even an empty query, which find would report at position 0
// of a present one.
bool contains(const std::optional<std::string>& key, const std::string& query) {
    return key && key->find(query) != std::string::npos;
}

/// The first three characters of the query without blanks, when they are letter, letter, digit.
bool hasIbanStart(const std::string& compact) {
    const auto parts = characters(compact);
    // Two characters do not settle it: "CH" could still begin a name, while "CH9" counts as an
    // IBAN start.
    if (parts.size() < 3)
        return false;
    const std::string start = std::string(parts[0]) + std::string(parts[1]) + std::string(parts[2]);
    return characterCount(start) == 3 && !startsWithThreeDigits(start) && !isRecipientNameInput(start);
}

} // namespace

SearchRecipientViewModel::SearchRecipientViewModel(RecipientLoaders loaders)
    : recipientsProvider(this, makeProvider(loaders)) {
    // The subscriptions capture a raw this, and the debounced one fires later on the scheduler.
    // Each callback tests this token before it touches a member.
    const auto alive = lifetime();
    // Typing "Meie" and going back to "Mei" within 300 ms delivers "Mei" a second time;
    // removeDuplicates drops it and the filter does not run again.
    searchQuery.publisher()
        .debounce(std::chrono::milliseconds(300), loaders.scheduler)
        .removeDuplicates()
        .sink([this, alive](const std::string& query) {
            if (!alive.lock() || !recipients.peek() || characterCount(query) <= 2)
                return;
            searchedRecipients = filterRecipients(*recipients.peek(), searchTexts_, query);
        })
        .store(cancellables);
    recipientsProvider.peek()
        ->output.publisher()
        .sink([this, alive](const std::optional<RecipientsResponse>& answer) {
            if (!alive.lock())
                return;
            // The search texts are rebuilt before the recipients are published, so whoever reacts
            // to the new list already finds the texts that match it.
            searchTexts_.clear();
            if (answer)
                for (const auto& recipient : answer->recipients)
                    searchTexts_.push_back(searchText(recipient));
            // No answer leaves the list absent, which is distinct from an answer with no
            // recipients. Either state lets loadRecipientsIfNeeded ask again.
            recipients = answer ? std::optional(answer->recipients) : std::nullopt;
        })
        .store(cancellables);
    recipientsProvider.peek()
        ->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock())
                showRecipientsError = failure.has_value();
        })
        .store(cancellables);
}

// Ends the subscriptions before the members they write to are destroyed.
SearchRecipientViewModel::~SearchRecipientViewModel() { cancellables.clear(); }

RecipientsRequestBody SearchRecipientViewModel::recentRecipientsRequest() {
    RecipientsRequestBody body;
    body.filterByPaymentType =
        std::vector{PaymentType::domestic, PaymentType::orangePaymentSlip, PaymentType::international};
    return body;
}

void SearchRecipientViewModel::loadRecipientsIfNeeded(const RecipientsRequestBody& body) {
    // Just a non-empty list stops the request.
    if (recipients.peek() && !recipients.peek()->empty())
        return;
    recipientsProvider.peek()->input = body;
}

bool SearchRecipientViewModel::isDomesticIbanInput() const {
    const auto compact = removingSpaces(searchQuery.get());
    if (!hasIbanStart(compact))
        return false;
    const auto upper = uppercasedAscii(compact);
    // Finding the prefix at position 0 is a starts-with test. "ch 93" becomes "CH93" first, so
    // blanks and case do not matter.
    return upper.rfind("CH", 0) == 0 || upper.rfind("LI", 0) == 0;
}

// Not the negation of isDomesticIbanInput: a name or a text under three characters makes both
// false.
bool SearchRecipientViewModel::isInternationalIbanInput() const {
    const auto compact = removingSpaces(searchQuery.get());
    if (!hasIbanStart(compact))
        return false;
    const auto upper = uppercasedAscii(compact);
    return upper.rfind("CH", 0) != 0 && upper.rfind("LI", 0) != 0;
}

TextChangeResult SearchRecipientViewModel::formatSearchInput(const std::string& text, NSRange range,
                                                             const std::string& replacement, bool isPaste) const {
    const auto edited = applyEdit(text, TextEdit{range.location, range.location + range.length, replacement});
    if (!edited) // a range the field cannot have: the edit is refused
        return {text, utf16Length(text)};
    // The mode is judged on the text before the edit, so grouping begins with the edit after the
    // check digits are complete. A paste into an empty field has no earlier text, so the pasted
    // text is judged instead.
    const bool ibanMode =
        containsCountryCheckDigits(text) || (isPaste && text.empty() && containsCountryCheckDigits(replacement));
    std::vector<CompositeFormatter::Element> chain;
    if (ibanMode)
        chain.push_back(std::make_shared<IbanFormatter>(" "));
    const CompositeFormatter formatter(chain);
    // Separators are removed before they are set again, so an edit in the middle regroups the
    // whole text and does not add blanks to old ones.
    const auto shown = formatter.format(formatter.unformat(edited->text));
    const int index = cursorPosition(range, replacement, edited->text, formatter, &formatter);
    // The cursor index refers to the shown text and is converted to UTF-16 units, the measure the
    // refused edit above uses too.
    return {shown, utf16Offset(shown, index)};
}

SearchRecipientViewModel::SearchText SearchRecipientViewModel::searchText(const Recipient& recipient) {
    auto account = searchKey(recipient.accountNumber);
    // Blanks go from the account number but stay in names. "CH93 0076" is kept as "CH930076",
    // where the query "93 00" is found as "9300".
    if (account)
        account = removingSpaces(*account);
    return SearchText{
        .accountNumber = std::move(account),
        .addressName =
            recipient.beneficiaryAddress ? searchKey(recipient.beneficiaryAddress->name) : std::nullopt,
        .beneficiaryName = recipient.beneficiary ? searchKey(recipient.beneficiary->name) : std::nullopt,
    };
}

// Builds the search texts for this one call; the debounced search passes the stored ones to the
// other overload.
std::vector<Recipient> SearchRecipientViewModel::filterRecipients(const std::vector<Recipient>& recipients,
                                                                  std::string_view query) {
    std::vector<SearchText> texts;
    texts.reserve(recipients.size());
    for (const auto& recipient : recipients)
        texts.push_back(searchText(recipient));
    return filterRecipients(recipients, texts, query);
}

std::vector<Recipient> SearchRecipientViewModel::filterRecipients(const std::vector<Recipient>& recipients,
                                                                  const std::vector<SearchText>& texts,
                                                                  std::string_view query) {
    const auto wanted = uppercasedText(searchForm(query));
    const auto wantedAccount = removingSpaces(wanted);
    std::vector<Recipient> hits;
    for (std::size_t i = 0; i < recipients.size() && i < texts.size(); ++i) {
        const auto& text = texts[i];
        // A query of blanks leaves wantedAccount empty, and an empty text would be found in every
        // present account number, hence the guard. Names are searched with the query's blanks
        // kept. A recipient is added once however many fields match, in the order of the list.
        if ((!wantedAccount.empty() && contains(text.accountNumber, wantedAccount)) ||
            contains(text.addressName, wanted) ||
            contains(text.beneficiaryName, wanted))
            hits.push_back(recipients[i]);
    }
    return hits;
}

} // namespace hvk
