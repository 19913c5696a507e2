/*
 * The harness stands in for the server behind a DocumentsFilterViewModel. Each load replaces its
 * subject with a fresh one, and the two account loads and the searches are also recorded. A test
 * lets the model ask, then sends the answer on the current subject and settles the scheduler so
 * the model can take it in. The login it sets is process-wide and lasts as long as the harness.
 */
#pragma once
// A document filter whose loads the test answers by hand, on a test scheduler and a fixed clock.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::documentsfiltertest {

using FilterAggregation = DocumentsSearchResponse::SearchAggregation;

// The service callbacks capture this, which is why the harness can't be copied: a copy's model
// would still fill the first harness's subjects.
struct FilterHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<DocumentsSearchIndexStateResponse, Error> index;
    PassthroughSubject<DocumentsSearchResponse, Error> search;
    PassthroughSubject<DocumentsFilterViewModel::AccountList, Error> accounts;
    PassthroughSubject<ContractResponse::ProfileParameters, Error> profile;
    // One entry per search call, oldest first, so the size tells whether a step started a search.
    std::vector<std::optional<DocumentsSearchRequestBody>> searches;
    int accountLoads = 0;
    int profileLoads = 0;
    /// 2026-12-27 14:30 UTC.
    Date now = Date::fromTimeIntervalSince1970(1798381800);
    std::shared_ptr<DocumentsFilterViewModel> model;

    explicit FilterHarness(std::shared_ptr<const AccountProtocol> account = nullptr) {
        loadingtest::ensureServerConfig();
        // The login is set before the model is built, so the model starts inside a session.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        model = std::make_shared<DocumentsFilterViewModel>(
            account != nullptr, account,
            DocumentsFilterViewModel::Services{
                .searchIndexState =
                    [this] {
                        // A finished subject delivers nothing more, so each load needs a new one.
                        // Send only after the load has run, or the value goes to the previous
                        // subject.
                        index = {};
                        return AnyPublisher<DocumentsSearchIndexStateResponse, Error>(index);
                    },
                .searchDocuments =
                    [this](const std::optional<DocumentsSearchRequestBody>& body) {
                        searches.push_back(body);
                        search = {};
                        return AnyPublisher<DocumentsSearchResponse, Error>(search);
                    },
                .accounts =
                    [this] {
                        ++accountLoads;
                        accounts = {};
                        return AnyPublisher<DocumentsFilterViewModel::AccountList, Error>(accounts);
                    },
                .profileParameters =
                    [this] {
                        ++profileLoads;
                        profile = {};
                        return AnyPublisher<ContractResponse::ProfileParameters, Error>(profile);
                    },
                .now = [this] { return now; },
                .scheduler = scheduler});
    }
    ~FilterHarness() {
        // The harness lets go of the model first, so the logout below isn't played out on it.
        model.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    FilterHarness(const FilterHarness&) = delete;
    FilterHarness& operator=(const FilterHarness&) = delete;

    // Several rounds, because work done in one can schedule more for the next.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    template <class T> void answer(PassthroughSubject<T, Error>& subject, const T& value) {
        subject.send(value);
        subject.send(Completion<Error>::finished());
        settle();
    }
    /// The request of the last search the filter started (its input to the search).
    DocumentsSearchRequestBody lastRequest() const {
        // The input is optional twice over. Either level empty gives a default body, so a test
        // that must tell the two apart looks at searches.
        const auto& input = model->searchDocumentsProvider->input.value();
        return input && *input ? **input : DocumentsSearchRequestBody{};
    }
};

inline DocumentsSearchResponse searchAnswer(std::vector<std::string> ids) {
    DocumentsSearchResponse answer;
    answer.documentIds = std::move(ids);
    answer.aggregations["name"] = {FilterAggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"}};
    // The null entry stands for a gap the server may send, which readers of the list have to skip.
    answer.aggregations["accountDescription"] = {
        std::nullopt, FilterAggregation{DocumentSearchAggregationName::accountDescription, 2,
                                        "123.4 Haushalt (Anna Muster)"}};
    return answer;
}

} // namespace hvk::documentsfiltertest
