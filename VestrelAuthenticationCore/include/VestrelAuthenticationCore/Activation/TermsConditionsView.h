#pragma once
// The screen that asks for the bank's terms before a login or an activation goes on: the notice,
// the document (a PDF sheet or a web sheet with done and share), and the agreement, which the
// presenter's provider carries out. A failed agreement is told in an alert and the screen stays
// usable; what follows a successful one is the presenter's.
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class TermsConditionsApiProvider {
public:
    virtual ~TermsConditionsApiProvider() = default;
    /// Finishes without a value once the terms are accepted, or fails.
    virtual AnyPublisher<Void, Error> accept() const = 0;
};

struct TermsConditionsApiProviderClient final : TermsConditionsApiProvider {
    explicit TermsConditionsApiProviderClient(std::function<AnyPublisher<Void, Error>()> accept)
        : _accept(std::move(accept)) {}

    std::function<AnyPublisher<Void, Error>()> _accept;

    AnyPublisher<Void, Error> accept() const override;
};

class TermsConditionsViewModel final : public ObservableObject,
                                       public std::enable_shared_from_this<TermsConditionsViewModel> {
public:
    /// `url`: the document's address as text; "about:blank" when absent or when it does not parse.
    /// The main queue is the container's "mainQueue" scheduler.
    TermsConditionsViewModel(std::shared_ptr<const TermsConditionsApiProvider> apiProvider,
                             std::optional<std::string> url);
    TermsConditionsViewModel(std::shared_ptr<const TermsConditionsApiProvider> apiProvider,
                             std::optional<std::string> url, SchedulerPtr mainQueue);

    URL termsURL;
    CancellableSet subscriptions;
    SchedulerPtr mainQueue;
    Published<bool> showTermsCondition{this, false};
    Published<std::optional<URL>> shareSheetUrl{this, std::nullopt};
    /// What the web sheet shows; set when the sheet first appears.
    Published<std::optional<URL>> url{this, std::nullopt};
    Published<bool> isLoading{this, false};
    /// The web sheet's loading failure.
    Published<std::optional<Error>> error{this, std::nullopt};
    std::shared_ptr<const TermsConditionsApiProvider> apiProvider;
    /// The last failed agreement, shown in an alert until it is dismissed.
    Published<std::optional<Error>> acceptanceError{this, std::nullopt};

    void accept();
    /// A document whose address contains ".pdf" (anywhere, case-sensitive) goes to the PDF sheet.
    bool isPDFDocument() const;
};

struct TermsConditionsView {
    TermsConditionsView(std::shared_ptr<const TermsConditionsApiProvider> apiProvider, std::optional<std::string> url)
        : apiProvider(std::move(apiProvider))
        , url(std::move(url)) {}

    std::shared_ptr<const TermsConditionsApiProvider> apiProvider;
    std::optional<std::string> url;

    AnyView body(ViewContext& cx) const;
};

/// The web sheet of the terms document; works on its presenter's model.
struct TermsConditionSheetView {
    std::shared_ptr<TermsConditionsViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
