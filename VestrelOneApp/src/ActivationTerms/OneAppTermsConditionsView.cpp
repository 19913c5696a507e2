/*
 * Shows the terms and conditions and opens the success screen once they are accepted. The view
 * wraps acceptOneAppTerms in a provider and hands it to the general terms view, which gets the
 * outcome through the returned publisher. On success a side effect in that publisher sets nextView
 * on the model, and the hidden link reacts to it.
 */
#include "VestrelOneApp/ActivationTerms/OneAppTermsConditionsView.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/Activation/TermsConditionsView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelOneApp/Migration/ActivationStepScreens.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

namespace hvk {

OneAppTermsConditionsViewModel::OneAppTermsConditionsViewModel(std::optional<std::string> terms)
    : OneAppTermsConditionsViewModel(std::move(terms),
                                     {oneapp::resolveMainQueue(), Container::shared().optional<AuthenticationApi>()}) {}

// A missing queue is replaced by the resolved one, while a missing API is kept as null and
// surfaces later as a failure in acceptOneAppTerms.
OneAppTermsConditionsViewModel::OneAppTermsConditionsViewModel(std::optional<std::string> terms,
                                                               Dependencies dependencies)
    : mainQueue(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , apiProvider(std::move(dependencies.apiProvider)) {
    this->terms = std::move(terms);
}

AnyPublisher<Void, Error> acceptOneAppTerms(const std::weak_ptr<OneAppTermsConditionsViewModel>& viewModel,
                                            const std::shared_ptr<AuthenticationApi>& apiProvider,
                                            const SchedulerPtr& mainQueue) {
    // Checked first, so a model that is already gone yields a success without any request, even
    // when there is no API either.
    if (viewModel.expired())
        return Just(Void{}).setFailureType<Error>();
    if (!apiProvider)
        return Fail<Void>(Error(AuthenticationError(AuthenticationError::technical{})));
    // The order matters: receiveOn stands before handleEvents, so nextView is changed on the main
    // queue. handleEvents only looks on, and a failure still travels to the subscriber, which has
    // to show it.
    return apiProvider->acceptTerms()
        .mapError([](const AuthenticationError& error) { return Error(error); })
        .receiveOn(mainQueue)
        .handleEvents({.receiveCompletion = [viewModel](const Completion<Error>& completion) {
            if (completion.isFailure())
                return;
            if (auto model = viewModel.lock())
                model->nextView = true;
        }});
}

AnyView OneAppTermsConditionsView::body(ViewContext& cx) const {
    // A model passed in is observed but stays owned by the caller. Otherwise the screen creates
    // its own and keeps it as state, with the terms it had at that moment.
    std::shared_ptr<OneAppTermsConditionsViewModel> model = viewModel;
    if (model)
        cx.observedObject(model);
    else
        model = cx.stateObject([terms = terms] { return std::make_shared<OneAppTermsConditionsViewModel>(terms); });
    std::weak_ptr<OneAppTermsConditionsViewModel> weak = model;
    // The provider holds the model weakly but keeps its own references to the API and the queue,
    // so a request can be built without locking the model.
    auto provider = std::make_shared<TermsConditionsApiProviderClient>(
        [weak, api = model->apiProvider, queue = model->mainQueue] { return acceptOneAppTerms(weak, api, queue); });
    auto nextView = Binding<bool>([model] { return model->nextView.value(); },
                                  [model](bool value) { model->nextView = value; });
    return hiddenNavigationLink(AnyView(TermsConditionsView(provider, model->terms.value())), nextView,
                                [] { return ActivationStepScreens::resolve()->activationSuccess(); })
        .navigationBarBackButtonHidden(true)
        .accessibilityIdentifier("one_app_terms_view");
}

} // namespace hvk
