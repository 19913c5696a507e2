/*
 * The four delivery calls all pass through `answer`, which logs the call's name and then picks a
 * publisher: one the test completes later, a failure, or the value of the matching field. The two
 * update calls store their argument before that, so a request is kept even when its answer fails
 * or is held back. The logs are mutable because the protocol's methods are const. The maps are
 * consulted when a call is made, so a test fills them before the screen makes the call.
 */
#pragma once
// The delivery screens' fake of the documents client: the four delivery calls answer at once with
// the values set here, fail with the error set for their name, or wait for the test through
// `pending<T>(name)` when their name is awaited. Every other call fails. The requests sent are kept.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk::deliverytest {

struct FakeDeliveryDocumentsApi : VeslApiDocumentsProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    DefaultDeliverySetting defaultSetting{DocumentDeliveryOption::post};
    DocumentDeliverySettingsResponseBody settings;
    UpdateDocumentDeliverySettingsResponseBody updateAnswer;

    // Keys here and in `awaited` are the method names exactly as the overrides pass them to
    // `answer`, such as "getDeliverySettings". A key that matches none of them has no effect, and
    // the call answers with its value.
    std::map<std::string, Error> failures;
    std::set<std::string> awaited;
    mutable std::vector<std::string> calls;
    mutable std::vector<DefaultDeliverySetting> defaultUpdates;
    mutable std::vector<UpdateDocumentDeliverySettingsRequestBody> updates;

    // Creates the queue for `name` on first use, so the test may ask for it before or after the
    // call is made and gets the same object. `T` must be the output type of the named call, `Void`
    // for "updateDefaultDeliverySetting" for instance.
    template <class T> testing::PendingCalls<T>& pending(const std::string& name) const {
        auto& slot = pendingCalls_[name];
        if (!slot.has_value())
            slot = std::make_shared<testing::PendingCalls<T>>();
        // Casting to a reference avoids a copy of the pointer; a `T` other than the one the slot
        // was created with throws `std::bad_any_cast`.
        return *std::any_cast<std::shared_ptr<testing::PendingCalls<T>>&>(slot);
    }
    // Failed and awaited calls count too, since `answer` logs before it chooses. Calls that end in
    // `unused` are not logged and count as 0.
    std::size_t callCount(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& call : calls)
            count += call == name ? 1 : 0;
        return count;
    }

    AnyPublisher<DefaultDeliverySetting, Error> getDefaultDeliverySetting() const override {
        return answer("getDefaultDeliverySetting", defaultSetting);
    }
    AnyPublisher<Void, Error> updateDefaultDeliverySetting(DefaultDeliverySetting setting) const override {
        defaultUpdates.push_back(setting);
        return answer("updateDefaultDeliverySetting", Void{});
    }
    AnyPublisher<DocumentDeliverySettingsResponseBody, Error> getDeliverySettings() const override {
        return answer("getDeliverySettings", settings);
    }
    AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
    updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const override {
        updates.push_back(body);
        return answer("updateDeliverySettings", updateAnswer);
    }

    AnyPublisher<DocumentsResponse, Error> getDocuments(std::optional<DocumentsParameters>) const override {
        return unused<DocumentsResponse>();
    }
    AnyPublisher<DocumentsResponse, Error> getAccountDocuments(std::string) const override {
        return unused<DocumentsResponse>();
    }
    AnyPublisher<DocumentsResponse::Document, Error> getDocumentDetails(std::string) const override {
        return unused<DocumentsResponse::Document>();
    }
    AnyPublisher<DocumentDownloadResponse, Error> prepareDocumentDownload(std::string) const override {
        return unused<DocumentDownloadResponse>();
    }
    AnyPublisher<Data, Error> downloadDocument(std::string) const override { return unused<Data>(); }
    AnyPublisher<DocumentDownloadResponse, Error> getDownloadState(std::string) const override {
        return unused<DocumentDownloadResponse>();
    }
    AnyPublisher<DocumentsSearchIndexStateResponse, Error> getSearchIndexState() const override {
        return unused<DocumentsSearchIndexStateResponse>();
    }
    AnyPublisher<DocumentsSearchResponse, Error> searchDocuments(std::optional<DocumentsSearchRequestBody>) const override {
        return unused<DocumentsSearchResponse>();
    }
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody) const override {
        return unused<DocumentDownloadResponse>();
    }
    AnyPublisher<Data, Error> downloadZip(std::string) const override { return unused<Data>(); }
    AnyPublisher<Data, Error> markDocumentsRead(MarkReadMultipleDocumentsBody) const override {
        return unused<Data>();
    }
    AnyPublisher<DocumentsResponse, Error> getFilteredDocuments(DocumentFilterParameters) const override {
        return unused<DocumentsResponse>();
    }

private:
    template <class T> AnyPublisher<T, Error> answer(const std::string& name, const T& value) const {
        calls.push_back(name);
        // Checked before `failures`: a name in both waits for the test and its failure is not
        // used.
        if (awaited.contains(name))
            return pending<T>(name).next();
        if (auto failure = failures.find(name); failure != failures.end())
            return Fail<T>(failure->second);
        return Just(value).template setFailureType<Error>();
    }
    template <class T> AnyPublisher<T, Error> unused() const { return Fail<T>(Error(APIError::general())); }

    mutable std::map<std::string, std::any> pendingCalls_;
};

/// An `APIError` of the given status.
inline Error deliveryApiError(std::int64_t status) {
    // Only the status differs from a default `APIError`.
    APIError error;
    error.status = status;
    return Error(error);
}

} // namespace hvk::deliverytest
