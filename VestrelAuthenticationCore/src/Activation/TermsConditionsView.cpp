#include "VestrelAuthenticationCore/Activation/TermsConditionsView.h"

#include "Pin/PublishedBinding.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PDFSheet.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

URL termsBlankDocument() {
    return *URL::parse("about:blank");
}

} // namespace

AnyPublisher<Void, Error> TermsConditionsApiProviderClient::accept() const {
    return _accept();
}

TermsConditionsViewModel::TermsConditionsViewModel(std::shared_ptr<const TermsConditionsApiProvider> provider,
                                                   std::optional<std::string> text)
    : TermsConditionsViewModel(std::move(provider), std::move(text), loginMainQueue()) {}

TermsConditionsViewModel::TermsConditionsViewModel(std::shared_ptr<const TermsConditionsApiProvider> provider,
                                                   std::optional<std::string> text, SchedulerPtr queue)
    : termsURL(termsBlankDocument())
    , mainQueue(std::move(queue))
    , apiProvider(std::move(provider)) {
    if (text)
        if (auto parsed = URL::parse(*text))
            termsURL = *parsed;
}

void TermsConditionsViewModel::accept() {
    isLoading = true;
    std::weak_ptr<TermsConditionsViewModel> weak = weak_from_this();
    apiProvider->accept()
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (!self)
                    return;
                self->isLoading = false;
                // Without this the user would press "Agree" and see nothing happen.
                if (completion.isFailure())
                    self->acceptanceError = completion.error();
            },
            [](const Void&) {})
        .store(subscriptions);
}

bool TermsConditionsViewModel::isPDFDocument() const {
    return termsURL.absoluteString().find(".pdf") != std::string::npos;
}

AnyView TermsConditionsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([this] { return std::make_shared<TermsConditionsViewModel>(apiProvider, url); });
    std::weak_ptr<TermsConditionsViewModel> weak = viewModel;
    auto screen = AnyView(BlockingPreconditionBaseView{
        .image = Image::asset(std::string(Asset::Illustrations::Auth::TermsConditions::size120x120)),
        .title = L10n::startup_terms_and_conditions_title(),
        .text = L10n::startup_terms_and_conditions_body_1(),
        .extraContent = nullptr,
        .additionalText = std::nullopt,
        .primaryButton = ButtonConfiguration{L10n::startup_terms_and_conditions_agree_button(),
                                             [weak] {
                                                 if (auto model = weak.lock())
                                                     model->accept();
                                             }},
        .secondaryButton = ButtonConfiguration{L10n::startup_terms_and_conditions_learn_more_button(),
                                               [weak] {
                                                   if (auto model = weak.lock())
                                                       model->showTermsCondition = true;
                                               }},
        .headerBottomPadding = 16,
    });

    auto showSheet = pin::publishedBinding(viewModel, &TermsConditionsViewModel::showTermsCondition);
    if (viewModel->isPDFDocument()) {
        Binding<std::optional<URL>> document(
            [weak]() -> std::optional<URL> {
                auto model = weak.lock();
                if (!model || !model->showTermsCondition.value())
                    return std::nullopt;
                return model->termsURL;
            },
            [showSheet](std::optional<URL> value) { showSheet.set(value.has_value()); });
        screen = pdfSheetOverlay(screen, document, true);
    } else {
        screen = screen.sheet(showSheet, [viewModel] { return AnyView(TermsConditionSheetView{viewModel}); });
    }

    Binding<bool> failureShown([weak] { auto model = weak.lock(); return model && model->acceptanceError.value().has_value(); },
                               [weak](bool shown) {
                                   if (auto model = weak.lock(); model && !shown)
                                       model->acceptanceError = std::nullopt;
                               });
    screen = screen.alert(L10n::general_error_title(), failureShown, {AlertButton{L10n::generic_ok()}},
                          L10n::general_error_caption());
    return loadingOverlay(screen, {viewModel->isLoading.value()}, 0)
        .navigationBarHidden()
        .accessibilityIdentifier("authentication_terms_view");
}

AnyView TermsConditionSheetView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto weak = std::weak_ptr<TermsConditionsViewModel>(viewModel);
    auto showDocument = [weak] {
        if (auto self = weak.lock())
            self->url = self->termsURL;
    };
    if (!model.url.value()) {
        auto loading = AnyView(LoadingView{.scheme = LoadingViewScheme::solid}).onAppear(showDocument);
        return networkFallback(loading, pin::publishedBinding(viewModel, &TermsConditionsViewModel::error), false,
                               true, true, nullptr, showDocument)
            .accessibilityIdentifier("terms_sheet_loading");
    }
    const URL shown = *model.url.value();
    auto bar = HStack({.alignment = VAlign::center},
                      {
                          Button(L10n::menu_done_button_text(), [dismiss = cx.dismiss()] { dismiss(); })
                              .foregroundColor(ColorAssets::standardMain500())
                              .accessibilityIdentifier("terms_sheet_done"),
                          Spacer(),
                          Button(
                              [weak, shown] {
                                  if (auto self = weak.lock())
                                      self->shareSheetUrl = shown;
                              },
                              Image::asset(std::string(Asset::Icons::Actions::Share::outlined30))
                                  .font(Typography::bodyRegularL())
                                  .foregroundColor(ColorAssets::graphicsIconStandard()))
                              .accessibilityIdentifier("terms_sheet_share"),
                      })
                   .frame(FrameSpec{.height = 52, .maxWidth = INFINITY});
    auto sheet = VStack({.alignment = HAlign::center, .spacing = 0},
                        {
                            paddingView(bar, false, Edges::horizontal),
                            Divider(),
                            AppCore::shared().view(shown),
                        });
    Binding<bool> sharing([weak] { auto self = weak.lock(); return self && self->shareSheetUrl.value().has_value(); },
                          [weak](bool shown) {
                              if (auto self = weak.lock(); self && !shown)
                                  self->shareSheetUrl = std::nullopt;
                          });
    return sheet
        .sheet(sharing,
               [weak] {
                   auto self = weak.lock();
                   if (!self || !self->shareSheetUrl.value())
                       return AnyView(EmptyView());
                   return AnyView(ActivityView{{*self->shareSheetUrl.value()}, std::nullopt});
               })
        .accessibilityIdentifier("terms_sheet");
}

} // namespace hvk
