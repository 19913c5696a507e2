/*
 * Builds the values the filter tests compare and stands in for the document search. A model gets
 * its services from the recorder; a search it starts is logged in requests and swaps in a new
 * pending subject, which respond() or fail() then ends. Model and recorder share one
 * TestScheduler, and settle() runs what has been queued on it. The recorder must outlive the
 * models it serves, because the search callback holds its address.
 */
#pragma once
// The option lists of the document filter over a search the test answers when it likes
// (recording every request) on a test scheduler, with the values the back-end sends.
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterServices.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "json/JSONDecoder.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::filteroptionstest {

using Aggregation = DocumentsSearchResponse::SearchAggregation;

inline Aggregation value(DocumentSearchAggregationName name, std::int64_t count, std::string phrase) {
    return Aggregation{name, count, std::move(phrase)};
}
inline Aggregation typeValue(std::int64_t count, std::string phrase) {
    return value(DocumentSearchAggregationName::name, count, std::move(phrase));
}
inline Aggregation categoryValue(std::int64_t count, std::string phrase) {
    return value(DocumentSearchAggregationName::categories, count, std::move(phrase));
}
inline Aggregation accountValue(std::int64_t count, std::string phrase) {
    return value(DocumentSearchAggregationName::accountDescription, count, std::move(phrase));
}

inline DocumentsSearchResponse answer(const std::string& json) {
    return JSONDecoder::shared().decode<DocumentsSearchResponse>(json);
}

/// An account numbered `number`, its category `name`, of `owner`.
inline std::shared_ptr<const AccountProtocol> account(const std::string& number, const std::string& owner,
                                                      const std::string& name = "Privatkonto",
                                                      std::optional<std::string> iban = std::nullopt) {
    return fixtures::FakeAccount::make("id-" + number, owner, name, std::move(iban),
                                       Amount(Decimal(0), "CHF"), number);
}

/// The filter's request the lists start from: every field set.
inline DocumentsSearchRequestBody fullRequest() {
    // Tests expect this body back with a single facet cleared, so a field left unset here could
    // get lost in the model without the comparison noticing.
    DocumentsSearchRequestBody body;
    body.limit = 200;
    body.sortField = DocumentsSearchRequestBody::SortField::documentName;
    body.name = std::vector<std::string>{"Kontoauszug"};
    body.categories = std::vector<std::string>{"Konto"};
    body.accountDescription = std::vector<std::string>{"100.1 Privatkonto (Anna Muster)"};
    body.amountRange = DocumentsSearchRequestBody::AmountRange{.greaterThan = 10, .lessThan = 900};
    body.timeRange = DocumentsSearchRequestBody::TimeRange{};
    return body;
}

struct SearchRecorder {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Belongs to the latest search only, so a test answers after the search has gone out.
    PassthroughSubject<DocumentsSearchResponse, Error> pending;
    std::vector<std::optional<DocumentsSearchRequestBody>> requests;

    SearchRecorder() { loadingtest::ensureServerConfig(); }

    DocumentSimpleFilterServices services() {
        return DocumentSimpleFilterServices{
            .searchDocuments =
                [this](const std::optional<DocumentsSearchRequestBody>& body) {
                    requests.push_back(body);
                    // A subject that has completed delivers nothing more, so a second search in
                    // the same test needs a new one.
                    pending = PassthroughSubject<DocumentsSearchResponse, Error>();
                    return AnyPublisher<DocumentsSearchResponse, Error>(pending);
                },
            .scheduler = scheduler,
        };
    }
    void settle() {
        // Repeated so that work queued during one round can run in the next.
        for (int i = 0; i < 3; ++i)
            scheduler->advance();
    }
    void respond(const DocumentsSearchResponse& response) {
        // The value has to go first: after the completion the subject would drop it.
        pending.send(response);
        pending.send(Completion<Error>::finished());
        settle();
    }
    void fail(Error error) {
        pending.send(Completion<Error>::failure(std::move(error)));
        settle();
    }
};

} // namespace hvk::filteroptionstest
