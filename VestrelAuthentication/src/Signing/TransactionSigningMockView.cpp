#include "VestrelAuthentication/Signing/TransactionSigningMockView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

#include <utility>

namespace hvk::testlogin {

namespace {

using MockViewState = TransactionSigningMockViewModel::ViewState;

AnyView mockSigningContent(const std::shared_ptr<TransactionSigningMockViewModel>& viewModel,
                           MockViewState state, const Binding<bool>& started) {
    std::weak_ptr<TransactionSigningMockViewModel> weak = viewModel;
    switch (state) {
    case MockViewState::sign:
        return VStack({Spacer(), assetImage("Illustrations/Auth/Security/120x120"),
                       Text(L10n::authentication_transaction_signing_confirm_generic_title())
                           .font(Font::title)
                           .foregroundColor(ColorAssets::typographyTitle())
                           .multilineTextAlignment(TextAlignment::center)
                           .padding(Edges::vertical, 16),
                       Spacer(),
                       AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                            L10n::generic_ok(),
                                                            [weak] {
                                                                if (auto self = weak.lock())
                                                                    self->submitSignature();
                                                            }))
                           .padding(Edges::horizontal | Edges::bottom, 16)
                           .accessibilityIdentifier("test_signing_confirm")})
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
            .accessibilityIdentifier("test_signing_sign");
    case MockViewState::error:
    case MockViewState::signError:
    case MockViewState::signDenied:
        return AnyView(
                   ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                       L10n::general_error_title(), L10n::general_error_caption(),
                       ButtonConfiguration{L10n::generic_back_voice(), [started] { started.set(false); }}))
            .accessibilityIdentifier("test_signing_error");
    case MockViewState::signValidated:
        break;
    }
    return EmptyView();
}

} // namespace

AnyView TransactionSigningMockView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([make = makeViewModel] {
        return make ? make() : std::make_shared<TransactionSigningMockViewModel>();
    });
    const auto& model = cx.observedObject(viewModel);
    const auto state = model.viewState.value();
    auto validated = signingValidated;
    auto started = transactionSigningStarted;
    auto screen = mockSigningContent(viewModel, state, started).navigationBarHidden();
    screen =
        screen.onAppear([viewModel, signingUseCase = useCase] { viewModel->startSigning(signingUseCase); });
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    return screen
        .onChange<MockViewState>(state,
                                 [validated, started](const MockViewState&, const MockViewState& now) {
                                     if (now != MockViewState::signValidated)
                                         return;
                                     validated.set(true);
                                     started.set(false);
                                 })
        .accessibilityIdentifier("test_signing_view");
}

} // namespace hvk::testlogin
