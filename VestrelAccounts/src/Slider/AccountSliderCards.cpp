/*
 * Draws the slider's account card, its dashed edit button and the editor's left-to-spend row. A
 * tap on a card presents that account's detail full screen. The button presents the editor and
 * calls updateAccountSlider once that presentation has ended. Card and button hold the navigation
 * model weakly, so a tap after it is gone presents nothing.
 */
#include "VestrelAccounts/Slider/AccountSliderCards.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/AccountListItem.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/SurfaceModifiers.h"
#include "ui/Environment.h"
#include "ui/Geometry.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <memory>

namespace hvk {

AnyView AccountView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    // Scaled here because the geometry closure below gets no ViewContext from which to read the
    // text size.
    const double bottomPadding =
        ScaledMetric{accountItemBottomPadding}.value(cx.environment<DynamicTypeSizeKey>());
    // The closures below can run after body has returned, so they get their own copies of the
    // account, the flag and the id and never refer back to this view.
    auto shown = std::make_shared<const Account>(account);
    const bool owners = hasMultipleAccountOwners;
    std::weak_ptr<NavigationModel> navigation = navigationModel.shared_from_this();
    const std::string accountId = account.id();
    return GeometryReader([shown, owners, bottomPadding, navigation, accountId](const GeometryProxy& proxy) {
               auto item = AnyView(AccountListItem(shown, owners, true, true, true, Typography::bodyMediumL(),
                                                   Typography::bodyRegularXS(),
                                                   AccountListItem::AccountOwnerAlignment::horizontal));
               // The card is at least the offered width divided by 1.1 and may grow in height: a
               // reader 330 wide gives a card of 300 or more.
               return cardStyleDisplay(item.frame(FrameSpec{.minWidth = proxy.size.width / 1.1,
                                                            .maxHeight = std::numeric_limits<double>::infinity(),
                                                            .alignment = Alignment::leading}))
                   .padding(Edges::bottom, bottomPadding)
                   .onTapGesture([navigation, accountId] {
                       if (auto model = navigation.lock())
                           model->present(appendingQueryParameters(URL::parse("//accounts/detail").value(),
                                                                   {{"accountId", accountId}}),
                                          std::any(), NavigationModel::NavigationType::fullScreen);
                   })
                   .accessibilityElement(AccessibilityChildBehavior::combine);
           })
        .accessibilityIdentifier("account_slider_card_" + accountId);
}

AnyView EditAccountsButton::body(ViewContext& cx) const {
    // Remembers that this button opened a presentation. isPresenting is shared by the whole
    // navigation model, so without the flag the end of another screen's presentation would also
    // run the callback.
    auto& isShowingEditor = cx.state<bool>(false);
    (void)cx.environmentObjectToActOn<AppCore>();
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    const double size = ScaledMetric{buttonSize}.value(cx.environment<DynamicTypeSizeKey>());
    std::weak_ptr<NavigationModel> navigation = navigationModel.shared_from_this();

    auto label = VStack({.alignment = HAlign::center, .spacing = 8},
                        {assetImage("Icons/Actions/Edit/Outlined-30"),
                         Text(L10n::dashboard_account_slider_customize_item_label())
                             .font(Typography::bodyMediumXS())
                             .multilineTextAlignment(TextAlignment::center)})
                     .foregroundColor(ColorAssets::componentsButtonTertiaryFill())
                     .frame(FrameSpec{.maxWidth = size, .maxHeight = size})
                     .padding(Edges::vertical, 25)
                     .padding(Edges::horizontal, 20)
                     .overlay(RoundedRectangle(cornerRadius, RoundedCornerStyle::continuous)
                                  .stroke(Color::named("separator"), 1)
                                  .transformElements([](Element& e) {
                                      // The stroke call is given only a colour and a width, so the
                                      // dash pattern is written as attributes onto the elements it
                                      // produces.
                                      e.setAttribute("strokeDash", "3");
                                      e.setAttribute("strokeDashPhase", "0");
                                      e.setAttribute("strokeMiterLimit", "10");
                                  }));
    // A local copy lets the tap closure carry the contract id without capturing the view.
    const auto contract = contractId;
    return Button(
               [isShowingEditor, navigation, contract] {
                   // Changed before present(), so the flag is already up when isPresenting starts
                   // to report this presentation.
                   isShowingEditor = !isShowingEditor.get();
                   if (auto model = navigation.lock())
                       model->present(DataURL::Accounts::edit(), std::any(contract),
                                      NavigationModel::NavigationType::fullScreen);
               },
               label)
        .accessibilityLabel(L10n::dashboard_account_slider_customize_item_voice())
        .padding(Edges::leading)
        .onReceive<bool, Never>(navigationModel.isPresenting.publisher(),
                   [isShowingEditor, update = updateAccountSlider](const bool& presenting) {
                       // Two cases are passed over: a screen is still being presented, or the flag
                       // is down. A false that arrives before any tap therefore does nothing;
                       // after a tap, true is ignored and the next false goes on.
                       if (presenting || !isShowingEditor.get())
                           return;
                       // Lowered before the callback, so one visit to the editor leads to one
                       // update, even if another false follows.
                       isShowingEditor = false;
                       // The callback is optional; without it, closing the editor only resets the
                       // flag.
                       if (update)
                           update();
                   })
        .accessibilityIdentifier("account_slider_edit_button");
}

AnyView EditLeftToSpendListItem::body() const {
    return Text(L10n::dashboard_account_slider_edit_left_to_spend())
        .font(Typography::bodyMediumM())
        .foregroundColor(ColorAssets::typographyText())
        .padding(Edges::vertical, 2)
        .padding(Edges::leading, 4);
}

} // namespace hvk
