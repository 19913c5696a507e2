/*
 * Builds the screen where the user picks another contract or adds a new one. Both kinds of row end
 * by setting one shared flag, showNextView, and that flag opens the login route through an
 * unlabelled navigation link behind the list. The row for a new contract sets the flag right after
 * ContractUtils::addContract returns. A contract row hands it to ContractUtils::switchContract as
 * a callback instead, because that switch finishes later.
 */
#include "VestrelAuthenticationCore/Contracts/ContractSwitcherView.h"

#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView chevron() {
    return Image::asset("Icons/Navigation/ChevronRight/Outlined-20").foregroundColor(ColorAssets::graphicsIconNeutralSemi());
}

AnyView addContractRow(std::function<void()> onTap) {
    auto label = HStack({.alignment = VAlign::center},
                  {
                      Image::asset("Icons/Actions/Add/Filled-30").foregroundColor(ColorAssets::standardMain500()),
                      Text(L10n::authentication_contract_switcher_add_new_contract_button_title())
                          .foregroundColor(ColorAssets::typographyText())
                          .font(Font::body.weighted(Font::Weight::medium))
                          .padding(Edges::vertical, 10),
                      Spacer(),
                      chevron(),
                  })
        .contentShape();
    // A button, so that the whole width of the list row takes the tap.
    return Button(std::move(onTap), std::move(label))
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier(ContractSwitcherView::addContractRowIdentifier);
}

} // namespace

AnyView ContractRow::body() const {
    std::vector<AnyView> texts;
    // A contract without a full name gets a row with the number line alone, not an empty first
    // line.
    if (contract.fullName)
        texts.push_back(Text(*contract.fullName)
                            .foregroundColor(ColorAssets::typographyText())
                            .font(Font::body.weighted(Font::Weight::medium)));
    texts.push_back(Text(L10n::menu_contract_number_text(contract.username))
                        .foregroundColor(ColorAssets::typographyTextSecondary())
                        .font(Font::subheadline));
    // trailingView may be unset. Calling an empty std::function throws, so it is tested first and
    // an empty view takes its place.
    return HStack({.alignment = VAlign::center, .spacing = 8},
                  {
                      VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(texts))
                          .padding(Edges::vertical, verticalPadding),
                      Spacer(),
                      trailingView ? trailingView() : AnyView(),
                  })
        .contentShape();
}

AnyView ContractSwitcherView::body(ViewContext& cx) const {
    // The closures below capture this handle by value, since they run on later taps, when body has
    // already returned.
    auto& showNextView = cx.state<bool>(false);
    const auto contracts = contractManager->otherContracts();

    // The contract id is both the identity of a row and the tail of its accessibility identifier,
    // so ids have to be unique within the list.
    auto rows = ForEach(
        contracts, [](const Contract& contract) { return contract.id; },
        [showNextView](const Contract& contract) {
            auto choose = [showNextView, id = contract.id] {
                // The login opens once the chosen contract is current, not before: a login
                // started earlier would still be for the previous contract.
                ContractUtils::switchContract(id, [showNextView] { showNextView.set(true); });
            };
            return Button(std::move(choose), AnyView(ContractRow{contract, chevron, 10}))
                .buttonStyle(PlainButtonStyle::shared())
                .accessibilityIdentifier(contractRowIdentifierPrefix + contract.id);
        });

    // The link has an empty label and sits in the list's background, so the user sees no extra row
    // and it opens through the flag alone. The parsed URL is dereferenced directly, which requires
    // loginRoute to remain a valid URL.
    auto loginLink = NavigationLink(
        showNextView.binding(), [] { return AppCore::shared().view(*URL::parse(loginRoute)); }, AnyView());

    return List({
                    Section({addContractRow([showNextView] {
                        // addContract does its work before it returns, so the login screen opens
                        // with the forced logout and the addContract state already in place.
                        ContractUtils::addContract();
                        showNextView.set(true);
                    })}),
                    Section({std::move(rows)},
                            Text(L10n::authentication_contract_switcher_contracts_section_title())
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .font(Font::footnote)),
                })
        .background(std::move(loginLink), Alignment::center)
        .navigationTitle(L10n::authentication_contract_switcher_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
}

} // namespace hvk
