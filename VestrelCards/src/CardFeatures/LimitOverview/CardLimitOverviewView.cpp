/*
 * Draws one card's limits as a list and opens the screens that change them. The view makes its own
 * model once and rebuilds its sections from the model's published values. A tap writes only view
 * state, an optional limit type for a single limit or a flag for the combined change, and the
 * full-screen covers follow that state. Each cover builds its screen from the overview model's
 * card and reports back through one shared callback, which ends in `applyLimitChange`. Loading and
 * errors are laid over the list, and each appearance asks the model to reload.
 */
#include "CardFeatures/LimitOverview/CardLimitOverviewView.h"

#include "CardFeatures/LimitManagement/CardLimitRow.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsView.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitView.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"
#include "CardFeatures/LimitManagement/LimitScreenParts.h"
#include "CardFeatures/LimitOverview/CardLimitManagementViewModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using LimitOverviewModel = CardLimitManagementViewModel;
using LimitOverviewRow = LimitOverviewModel::LimitRowType;
using LimitChangeSuccess = ChangeCardLimitBaseViewModel::OnSuccess;

// Goes to the single-limit screen only; the combined screen is built without a link.
const char* const maximumIncreaseLink = "//cardLimit/maximum/increase";

// Holds the overview weakly, so a change screen that keeps this callback does not keep the
// overview's model alive. A change reported after that model is gone is dropped without an error.
LimitChangeSuccess applyingLimitChangeTo(const std::shared_ptr<LimitOverviewModel>& overview) {
    std::weak_ptr<LimitOverviewModel> weak = overview;
    return [weak](const Card& card, const std::string& title, const std::string& message) {
        if (auto m = weak.lock())
            m->applyLimitChange(card, title, message);
    };
}

// Each presentation gets a model of its own, made once with the card of that moment.
struct SingleLimitScreen {
    Card card;
    CardLimitType limitType;
    LimitChangeSuccess onSuccess;
    // Built with `isPresent` over the overview's chosen limit type, so the type is the one state
    // behind this screen; there is no separate flag to keep in step with it.
    Binding<bool> isPresented;

    AnyView body(ViewContext& cx) const {
        // The factory runs for the first body of a presentation only. Later runs get the same
        // model back, so input the user has begun is not lost when the overview redraws beneath
        // it.
        auto model = cx.stateObject([this] {
            return ChangeCardLimitBaseViewModel::make<ChangeSingleCardLimitViewModel>(card, limitType,
                                                                                      onSuccess);
        });
        return AnyView(ChangeSingleCardLimitView{model, isPresented, maximumIncreaseLink});
    }
};

struct CombinedLimitsScreen {
    Card card;
    LimitChangeSuccess onSuccess;
    Binding<bool> isPresented;

    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([this] {
            return ChangeCardLimitBaseViewModel::make<ChangeMultipleCardLimitsViewModel>(card, onSuccess);
        });
        return AnyView(ChangeMultipleCardLimitsView{model, isPresented});
    }
};

AnyView limitSecondaryText(const std::string& text) {
    return Text(text)
        .font(Typography::bodyRegularXS())
        .foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView limitsFooter() {
    return limitSecondaryText(L10n::cards_limit_management_limit_section_footer()).padding(Edges::top, 4);
}

// Turns one row value into its view. `single` is the state that opens the single-limit cover; the
// tap action copies it together with the type, because it runs long after this call and its
// references have ended.
AnyView limitOverviewRow(const LimitOverviewRow& row, const State<std::optional<CardLimitType>>& single) {
    return std::visit(
        [&](const auto& r) -> AnyView {
            using R = std::decay_t<decltype(r)>;
            // Daily and monthly rows have the same fields and share this branch; the type alone
            // picks label, identifier and the limit to change. A monthly row gives `isDaily`
            // false, so its tap stores `CardLimitType::monthly`. A new kind of row needs a branch
            // of its own, since anything else with a `limit` falls through to the last one and is
            // labelled as the global limit.
            if constexpr (std::is_same_v<R, LimitOverviewRow::daily> ||
                          std::is_same_v<R, LimitOverviewRow::monthly>) {
                constexpr bool isDaily = std::is_same_v<R, LimitOverviewRow::daily>;
                const CardLimitType type = isDaily ? CardLimitType::daily : CardLimitType::monthly;
                return AnyView(CardLimitRow{.title = isDaily
                                                         ? L10n::cards_limit_management_daily_limit_label()
                                                         : L10n::cards_limit_management_monthly_limit_label(),
                                            .editable = r.editable,
                                            .enabled = r.enabled,
                                            .limit = r.limit,
                                            .temporary = r.temporary,
                                            .action = [single, type] { single.set(type); }})
                    .accessibilityIdentifier(isDaily ? "card_limit_row_daily" : "card_limit_row_monthly");
            } else {
                // Card and global limit are for display: their types carry no editable or enabled
                // flag, so the flags are fixed to false and the action is empty.
                constexpr bool isCard = std::is_same_v<R, LimitOverviewRow::cardLimit>;
                return AnyView(CardLimitRow{.title = isCard
                                                         ? L10n::cards_limit_management_card_limit_label()
                                                         : L10n::cards_limit_management_global_limit_label(),
                                            .editable = false,
                                            .enabled = false,
                                            .limit = r.limit,
                                            .temporary = false,
                                            .action = [] {}})
                    .accessibilityIdentifier(isCard ? "card_limit_row_card" : "card_limit_row_global");
            }
        },
        row.value);
}

} // namespace

AnyView CardLimitManagementView::body(ViewContext& cx) const {
    // Made on the first run and kept for this view's identity. A different `card` in a later copy
    // of the view does not reach an existing model, which is why the covers below read
    // `viewModel->card` and not the view's own field.
    auto viewModel =
        cx.stateObject([this] { return std::make_shared<LimitOverviewModel>(card, onCardChange); });
    auto& model = cx.observedObject(viewModel);
    auto& combinedPresented = cx.state<bool>(false);
    auto& singleType = cx.state<std::optional<CardLimitType>>(std::nullopt);

    // Each section in a slot of its own: the success banner that comes with a change and goes by
    // itself leaves the identity of the rows after it alone, so a row tapped at that moment still
    // opens.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (const auto& banner = model.limitAdjustmentSuccessBanner.get()) {
        // The optional banner in the model is the only state. Reading asks whether it is there and
        // writing false removes it; writing true is ignored, as there would be no title or message
        // to show.
        Binding<bool> presented(
            [viewModel] { return viewModel->limitAdjustmentSuccessBanner.get().has_value(); },
            [viewModel](bool shown) {
                if (!shown)
                    viewModel->limitAdjustmentSuccessBanner = std::nullopt;
            });
        sections.emplace_back(
            "success_banner",
            initWithHeader(plainTextCase(AnyView(StatusBanner::initWithHtmlContent(
                                             status_banner::Success{.autoDismiss = true}, banner->title, {},
                                             banner->message, false, true, std::move(presented), 20, 5)))
                               .accessibilityIdentifier("card_limit_success_banner")));
    }

    // This one value decides three things: whether the change section exists, whether its button
    // is enabled, and which section carries the footer.
    const auto action = model.changeLimitsAction();
    const auto& rows = model.limitRows.get();
    std::vector<AnyView> limitRows;
    // A row's id contains its values, so a daily limit that goes from 500 to 800 counts as a new
    // row and not as an update of the old one. Two rows with equal case and values would share an
    // id.
    for (const auto& row : rows)
        limitRows.push_back(limitOverviewRow(row, singleType).id(row.id()));
    // The footer appears at most once. With two rows and an invisible action it stands under the
    // limits; with two rows and a read-only action it moves under the change button; without rows
    // it appears in neither place.
    const bool footerUnderLimits = action == Card::Action::invisible && !rows.empty();
    // Added even when there are no rows, so the slot exists from the first draw and is merely
    // filled later.
    sections.emplace_back(
        "limits", Section(std::move(limitRows), AnyView(), footerUnderLimits ? limitsFooter() : AnyView()));

    if (action != Card::Action::invisible) {
        // A navigation row that goes nowhere: its tap presents the combined change.
        Binding<bool> tapped([] { return false; },
                             [combinedPresented](bool active) {
                                 // The getter stays false, so the link never becomes active
                                 // itself. Only a write of true counts; a false written back must
                                 // not close the combined screen.
                                 if (active)
                                     combinedPresented.set(true);
                             });
        // A read-only action leaves the button visible but disabled; only `invisible` removes it.
        auto button = NavigationLink(
                          std::move(tapped), [] { return AnyView(); },
                          HStack({.alignment = VAlign::center},
                                 {Text(L10n::cards_limit_management_change_limits_action())
                                      .font(Typography::bodyMediumM()),
                                  Spacer()}))
                          .foregroundColor(Color::primary)
                          .disabled(action == Card::Action::readOnly)
                          .accessibilityIdentifier("card_limit_change_limits");
        sections.emplace_back(
            "change", Section({std::move(button)}, AnyView(), rows.empty() ? AnyView() : limitsFooter()));
    }

    // Needs both the debit limits and a current value in them; the second check is what allows the
    // dereference below. `limits` is a copy that lives until the end of this statement.
    if (const auto limits = model.debitLimit(); limits && limits->current)
        sections.emplace_back(
            "current",
            Section({AnyView(CardLimitRow{.title = L10n::cards_limit_management_current_limit_label(),
                                          .editable = false,
                                          .enabled = false,
                                          .limit = *limits->current,
                                          .temporary = false,
                                          .action = [] {}})
                         .accessibilityIdentifier("card_limit_row_current")}));

    // Debit and bank cards get this section whether or not an account is known. `linkedAccount`
    // starts as null, and the error cell takes the account's place for as long as it is null.
    if (model.isDebitOrBankCard()) {
        AnyView content;
        if (const auto& account = model.linkedAccount.get())
            content = AnyView(OverviewAccountItem{std::make_shared<OverviewAccountItemViewModel>(
                account, OverviewAccountItemViewModel::AmountAlignment::trailing, false, false, true)});
        else
            content = AnyView(ErrorCell{
                .image = assetImage("Icons/Assets/GenericUnavailable/Outlined-30"),
                .imageBackground = ColorAssets::backgroundElement(),
                .title = L10n::cards_limit_management_linked_account_not_available_error_title(),
                .description = L10n::cards_limit_management_linked_account_not_available_error_message()});
        sections.emplace_back(
            "linked_account",
            Section({content.accessibilityIdentifier("card_limit_linked_account")},
                    limitSecondaryText(L10n::cards_limit_management_linked_account_section_header())));
    }

    auto screen =
        backport(themedListStyle(List({detail::forEach(std::move(sections))}))).listBackgroundHidden();
    screen = screen.background(ColorAssets::backgroundDefault(), Edges::all);
    const auto onSuccess = applyingLimitChangeTo(viewModel);
    // The content is built when the cover needs it, not when this body runs, so it takes the card
    // that the model holds at that moment.
    screen = screen.fullScreenCover(
        isPresent(singleType.binding()), [viewModel, singleType, onSuccess]() -> AnyView {
            // The type can already be cleared when the content is asked for, for instance while
            // the cover is closing; an empty view then avoids dereferencing an empty optional.
            const auto type = singleType.get();
            if (!type)
                return AnyView();
            return navigationViewWrapped(
                modalContext(AnyView(SingleLimitScreen{viewModel->card, *type, onSuccess,
                                                       isPresent(singleType.binding())}),
                             ModalContext::modal));
        });
    // Works as the cover above, but a plain flag is enough here, since there is no limit type to
    // carry along.
    screen = screen.fullScreenCover(combinedPresented.binding(), [viewModel, combinedPresented, onSuccess] {
        return navigationViewWrapped(modalContext(
            AnyView(CombinedLimitsScreen{viewModel->card, onSuccess, combinedPresented.binding()}),
            ModalContext::modal));
    });
    screen = multiPurposeError(screen, limit_screen::bind(viewModel, &LimitOverviewModel::error), true,
                               ErrorModifierAction{ErrorModifierAction::defaultClose{}}, true,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}}, true,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    // The screen stores this handler, so it holds the model weakly; once the model is gone, an
    // appearance does nothing.
    std::weak_ptr<LimitOverviewModel> weak = viewModel;
    screen = screen.onAppear([weak] {
        if (auto m = weak.lock())
            m->reload();
    });
    // The flag is read while the body runs. The overlay therefore changes through a new run of the
    // body, which the observation of the model brings about.
    screen = loadingOverlay(screen, {model.isLoading.get()}, 0);
    screen = dynamicToolbar(screen.navigationTitle(L10n::cards_limit_management_screen_title())
                                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    return screen.accessibilityIdentifier("card_limit_overview");
}

AnyView cardLimitOverviewView(const Card& card, std::function<void(const Card&)> onCardChange) {
    return AnyView(CardLimitManagementView{card, std::move(onCardChange)});
}

// Uses only the card in `info`; nothing else of it reaches the screen.
AnyView cardLimitOverviewView(const CardInfo& info, std::function<void(const Card&)> onCardChange) {
    return cardLimitOverviewView(info.card, std::move(onCardChange));
}

} // namespace hvk
