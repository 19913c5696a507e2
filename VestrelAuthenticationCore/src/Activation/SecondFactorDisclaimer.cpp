#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"

#include "Pin/PublishedBinding.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

AnyView disclaimerLeadingText(std::string text) {
    return Text(std::move(text)).frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading});
}

AnyView disclaimerSheet(AnyView content) {
    return drillDownContext(modalContext(navigationViewWrapped(content), ModalContext::modal), DrillDownContext::start);
}

} // namespace

SecondFactorTextsConfiguration secondFactorTextsConfiguration() {
    if (auto configuration = Container::shared().optional<SecondFactorTextsConfiguration>())
        return *configuration;
    return SecondFactorTextsConfiguration::genericSecondFactor();
}

SecondFactorAuthDisclaimerViewModel::SecondFactorAuthDisclaimerViewModel(std::function<void()> completion)
    : SecondFactorAuthDisclaimerViewModel(std::move(completion), loginAppCoreClient(),
                                          secondFactorTextsConfiguration()) {}

SecondFactorAuthDisclaimerViewModel::SecondFactorAuthDisclaimerViewModel(std::function<void()> completion,
                                                                         AppCoreClient client,
                                                                         SecondFactorTextsConfiguration texts)
    : active2FACompletion(std::move(completion))
    , secondFactorDisclaimerDetailsURL(*URL::parse("//authentication/secondFactorAuthDisclaimerDetails"))
    , appCoreClient(std::move(client))
    , secondFactorTextsConfig(std::move(texts)) {}

void SecondFactorAuthDisclaimerViewModel::openAuthenticationAppStore() const {
    auto url = secondFactorTextsConfig.authenticationAppStoreURL ? secondFactorTextsConfig.authenticationAppStoreURL()
                                                                 : std::nullopt;
    if (!url || !SystemURLOpener::canOpen(*url))
        return;
    SystemURLOpener::open(*url);
}

AnyView SecondFactorAuthenticationDisclaimerView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto& texts = model.secondFactorTextsConfig;
    std::weak_ptr<SecondFactorAuthDisclaimerViewModel> weak = viewModel;

    std::vector<AnyView> secondaryButtons;
    const auto storeURL = texts.authenticationAppStoreURL ? texts.authenticationAppStoreURL() : std::nullopt;
    const auto installText = texts.buttonInstall2FaText ? texts.buttonInstall2FaText() : std::nullopt;
    if (storeURL && installText)
        secondaryButtons.push_back(
            AnyView(GeneralButton::initWithLabelView(
                        ButtonScheme::secondary, ButtonSize::medium(),
                        Text(*installText).frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::center}),
                        [weak] {
                            if (auto self = weak.lock())
                                self->openAuthenticationAppStore();
                        }))
                .accessibilityIdentifier("second_factor_install"));
    secondaryButtons.push_back(
        AnyView(GeneralButton::initWithLabelView(
                    ButtonScheme::secondary, ButtonSize::medium(),
                    Text(texts.buttonActivatePush2FaText())
                        .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::center}),
                    [weak] {
                        if (auto self = weak.lock())
                            self->present2FAPushDisclaimer = true;
                    }))
            .accessibilityIdentifier("second_factor_push_details"));

    auto content = VStack({.alignment = HAlign::center, .spacing = 5},
                          {
                              Image::asset(texts.logoImage()),
                              disclaimerLeadingText(texts.title())
                                  .font(Typography::titleStrongXL())
                                  .foregroundColor(ColorAssets::typographyTitle()),
                              disclaimerLeadingText(texts.description1())
                                  .font(Typography::bodyRegularM())
                                  .foregroundColor(ColorAssets::typographyText())
                                  .padding(Edges::vertical, 16),
                              disclaimerLeadingText(L10n::second_factor_description_2()).padding(Edges::bottom, 24),
                              AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                                   texts.buttonActivate2FaText(),
                                                                   [weak] {
                                                                       auto self = weak.lock();
                                                                       if (self && self->active2FACompletion)
                                                                           self->active2FACompletion();
                                                                   }))
                                  .accessibilityIdentifier("second_factor_activate"),
                              HStack({.alignment = VAlign::center, .spacing = 8}, std::move(secondaryButtons))
                                  .padding(Edges::top, 8),
                          });
    auto screen = addBackgroundColor(content.padding(Edges::horizontal, 16).padding(Edges::bottom, 48));
    auto presented = pin::publishedBinding(viewModel, &SecondFactorAuthDisclaimerViewModel::present2FAPushDisclaimer);
    return screen
        .sheet(presented,
               [weak, presented] {
                   auto self = weak.lock();
                   if (!self)
                       return AnyView(EmptyView());
                   return disclaimerSheet(self->appCoreClient.view(self->secondFactorDisclaimerDetailsURL, presented));
               })
        .accessibilityIdentifier("second_factor_disclaimer");
}

SecondFADisclaimerDetailsViewModel::SecondFADisclaimerDetailsViewModel()
    : SecondFADisclaimerDetailsViewModel(secondFactorTextsConfiguration()) {}

SecondFADisclaimerDetailsViewModel::SecondFADisclaimerDetailsViewModel(SecondFactorTextsConfiguration texts)
    : secondFactorTextsConfig(std::move(texts)) {}

AnyView SecondFactorAuthDisclaimerDetailsView::body(ViewContext& cx) const {
    auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    auto viewModel = cx.stateObject([] { return std::make_shared<SecondFADisclaimerDetailsViewModel>(); });
    const auto& texts = viewModel->secondFactorTextsConfig;
    auto content = VStack({.alignment = HAlign::leading, .spacing = 0},
                          {
                              Image::asset(std::string(Asset::Illustrations::Auth::CrontoPushInfo::size120x120)),
                              disclaimerLeadingText(texts.pushTitle())
                                  .font(Typography::titleStrongXL())
                                  .foregroundColor(ColorAssets::typographyTitle())
                                  .padding(Edges::vertical, 16),
                              disclaimerLeadingText(texts.pushWhatIs2FaQuestionText())
                                  .font(Typography::bodyStrongM())
                                  .foregroundColor(ColorAssets::typographyText()),
                              disclaimerLeadingText(texts.pushDescription()).font(Typography::bodyRegularS()),
                              disclaimerLeadingText(texts.pushHowTo2FaQuestionText())
                                  .font(Typography::bodyStrongM())
                                  .padding(Edges::top, 16),
                              disclaimerLeadingText(texts.pushInstructionsText()).font(Typography::bodyRegularS()),
                              disclaimerLeadingText(L10n::second_factor_questons_or_problems())
                                  .font(Typography::bodyStrongM())
                                  .padding(Edges::top, 16),
                              Button(L10n::generic_call_hotline(),
                                     [viewModel] { viewModel->showContactSheet = true; })
                                  .accessibilityIdentifier("second_factor_details_hotline"),
                          })
                       .padding(Edges::horizontal, 16)
                       .padding(Edges::vertical, 30);
    auto isPresented = this->isPresented;
    auto done = Button(L10n::menu_done_button_text(),
                       [navigation, isPresented] {
                           navigation->dismiss(nullptr);
                           isPresented.set(false);
                       })
                    .accessibilityIdentifier("second_factor_details_done");
    auto contact = pin::publishedBinding(viewModel, &SecondFADisclaimerDetailsViewModel::showContactSheet);
    return addBackgroundColor(ScrollView({content}, Axis::vertical, true))
        .navigationTitle(texts.pushTitle())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar({ToolbarItemAt(ToolbarPlacement::leading, done)})
        .sheet(contact,
               [contact] {
                   return disclaimerSheet(AppCore::shared().view(*URL::parse("//contact-sheet"), contact));
               })
        .accessibilityIdentifier("second_factor_details");
}

AnyView secondFactorAuthDisclaimerDetailsScreen(const std::any& data) {
    if (const auto* binding = std::any_cast<Binding<bool>>(&data))
        return SecondFactorAuthDisclaimerDetailsView{*binding};
    return SecondFactorAuthDisclaimerDetailsView{Binding<bool>::constant(false)};
}

} // namespace hvk
