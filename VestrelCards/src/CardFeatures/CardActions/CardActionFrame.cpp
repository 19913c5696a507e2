#include "CardFeatures/CardActions/CardActionFrame.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "foundation/Locale.h"
#include "ui/Views.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

std::shared_ptr<const VeslApiCardsProtocol> cardsClientOrNull() {
    return Container::shared().optional<VeslApiCardsProtocol>();
}

Error missingCardsClientError() {
    return Error(APIError::general());
}

bool showsErrorInBanner(const Error& error) {
    return !isNotConnectedToInternet(error) && !isInternalServerError(error);
}

namespace {

/// `text` without the blanks a locale's currency pattern leaves where the hidden code stood
/// ("CHF 20.00" in de-CH keeps " 20.00"): the texts put the code beside the number themselves.
std::string withoutOuterBlanks(std::string text) {
    static const std::vector<std::string> blanks{" ", "\xC2\xA0", "\xE2\x80\xAF"};
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (const auto& blank : blanks) {
            if (text.starts_with(blank)) {
                text.erase(0, blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.erase(text.size() - blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

} // namespace

std::string feeFormatText(std::string_view key, const Amount& charge) {
    // Without values the table's text comes back with its placeholders as they stand; the number
    // goes in as text so that it never passes through binary floating point.
    const std::string format = L10n::lookup(key);
    const std::string number = withoutOuterBlanks(amountText(charge, {.hideCurrency = true}));
    static const std::regex floating(R"(%(\d+\$)?(\.\d+)?f)");
    std::smatch found;
    if (!std::regex_search(format, found, floating))
        return format;
    std::string filled;
    std::vector<TextArgument> arguments;
    if (found[1].matched) {
        // Numbered placeholders: the number keeps its place among the values.
        filled = found.prefix().str() + "%" + found[1].str() + "@" + found.suffix().str();
        arguments = {TextArgument(number), TextArgument(charge.currency)};
    } else {
        std::string escaped;
        for (char c : number)
            escaped += c == '%' ? std::string("%%") : std::string(1, c);
        filled = found.prefix().str() + escaped + found.suffix().str();
        arguments = {TextArgument(charge.currency)};
    }
    return formatText(filled, arguments, Locale::current());
}

AnyView cardActionBannerSection(const std::optional<CardActionErrorBanner>& banner,
                                Binding<std::optional<CardActionErrorBanner>> binding) {
    if (!banner)
        return EmptyView();
    Binding<bool> isPresented([binding] { return binding.get().has_value(); },
                              [binding](bool presented) {
                                  if (!presented)
                                      binding.set(std::nullopt);
                              });
    auto statusBanner =
        StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false}, banner->title, {},
                                          banner->message, false, true, isPresented, 20, 5);
    return Section({},
                   plainTextCase(AnyView(statusBanner).accessibilityIdentifier("card_action_error_banner")));
}

AnyView cardActionContentSection(const Card& card, std::vector<MultilineContent::Item> items,
                                 bool bannerShown) {
    items.insert(items.begin(), MultilineContent::Item(card.product.productName, card.number));
    return Section({}, AnyView(MultilineContent{std::move(items)})
                           .fixedSize(false, true)
                           .padding(Edge::top, bannerShown ? 0 : 16)
                           .accessibilityIdentifier("card_action_content"))
        .listRowBackground(ColorAssets::backgroundSurface());
}

AnyView cardActionButtonSection(std::string title, std::function<void()> action, bool disabled,
                                std::string identifier) {
    auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       std::move(title), std::move(action)))
                      .disabled(disabled)
                      .accessibilityIdentifier(std::move(identifier));
    // The footer lays its content out at its own width; the button spans the screen's.
    return Section({}, AnyView(),
                   VStack({.alignment = HAlign::center}, {button}).frame(FrameSpec{.maxWidth = infinity}));
}

AnyView cardActionScreen(std::vector<AnyView> sections, CardActionFrame frame, ViewContext& cx) {
    const std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    auto screen = themedListStyle(List(std::move(sections)));
    screen = screen.background(ColorAssets::backgroundDefault(), Edges::all);
    screen = backport(screen).listBackgroundHidden();
    if (frame.accentTint)
        screen = screen.tint(ColorAssets::standardAccent500());
    screen = screen.navigationTitle(std::move(frame.title))
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    // An empty text: the spinner alone.
    screen = frame.loadingText.empty()
                 ? loadingOverlay(screen, {frame.isLoading}, 0)
                 : loadingOverlayWithText(screen, frame.isLoading, std::move(frame.loadingText), 0);
    screen = screen.onReceive(std::move(frame.dismissView),
                              std::function<void(const Void&)>([navigation](const Void&) {
                                  if (auto model = navigation.lock())
                                      model->dismiss();
                              }));
    screen =
        multiPurposeError(screen, frame.error, true, ErrorModifierAction{ErrorModifierAction::defaultClose{}},
                          true, ErrorModifierAction{ErrorModifierAction::defaultBack{}}, false,
                          ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    return frame.onAppear ? screen.onAppear(std::move(frame.onAppear)) : screen;
}

} // namespace hvk
