#pragma once
// The one fake of the finance-manager calls for this module's tests: each call answers from a
// subject the test drives (or a fixed answer), and every call is recorded with its arguments.
#include "VestrelContovista/Api/VeslApiContovistaProtocol.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "reactive/Reactive.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::contovistatest {

struct FakeContovistaApi final : VeslApiContovistaProtocol {
    std::shared_ptr<ServerConfig> config;
    std::shared_ptr<ServerConfig> serverConfig() const override { return config; }

    /// Set: the call answers this value at once; none: it waits for the subject.
    std::optional<InsightsResponse> insights;
    std::optional<ContovistaSearchResponse> search;
    std::optional<LeftToSpend> leftToSpend;
    std::optional<ContovistaConfigurationResponse> configuration;
    /// None: validation answers through `validationSubject`; a value: success (true) or failure.
    std::optional<bool> validationSucceeds;
    PassthroughSubject<Void, Error> validationSubject;
    PassthroughSubject<ContovistaSearchResponse, Error> searchSubject;

    mutable std::vector<std::pair<std::string, bool>> deletedInsights;
    mutable std::vector<ContovistaSearchBody> searches;
    mutable std::vector<VerifyUrlRequestBody> validations;
    mutable int insightsCalls = 0;

    template <class T> static AnyPublisher<T, Error> answer(const std::optional<T>& value) {
        if (value)
            return Just(*value).template setFailureType<Error>();
        return Fail<T>(Error(APIError::general()));
    }

    AnyPublisher<InsightsResponse, Error> getInsights() const override {
        ++insightsCalls;
        return answer(insights);
    }
    AnyPublisher<InsightsResponse, Error> deleteInsight(std::string id, bool dismissAll) const override {
        deletedInsights.emplace_back(std::move(id), dismissAll);
        return answer(insights);
    }
    AnyPublisher<ContovistaSearchResponse, Error> searchTransactions(std::string query,
                                                                     std::string limit) const override {
        searches.push_back({std::move(query), std::move(limit)});
        if (search)
            return answer(search);
        return searchSubject.eraseToAnyPublisher();
    }
    AnyPublisher<LeftToSpend, Error> getLeftToSpend() const override { return answer(leftToSpend); }
    AnyPublisher<ContovistaConfigurationResponse, Error> getContovistaConfiguration() const override {
        return answer(configuration);
    }
    AnyPublisher<Void, Error> validateUrl(std::string url, std::string signature) const override {
        validations.push_back({std::move(url), std::move(signature)});
        if (!validationSucceeds)
            return validationSubject.eraseToAnyPublisher();
        if (*validationSucceeds)
            return Just(Void{}).setFailureType<Error>();
        return Fail<Void>(Error(APIError::general()));
    }
};

} // namespace hvk::contovistatest
