#include "VestrelCore/UI/OverviewAccountItem.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

OverviewAccountItemViewModel::OverviewAccountItemViewModel(std::shared_ptr<const AccountProtocol> account,
                                                           AmountAlignment amountAlignment, bool showAccountName,
                                                           bool isSelected, bool showAmount)
    : account(this, std::move(account))
    , showAccountName(showAccountName)
    , isSelected(isSelected)
    , amountAlignment(amountAlignment)
    , showAmount(showAmount) {}

Amount OverviewAccountItemViewModel::amount() const {
    const auto& current = account.get();
    return current ? current->balance() : emptyAmount;
}

std::optional<std::string> OverviewAccountItemViewModel::accountNumberText() const {
    const auto& current = account.get();
    if (!current)
        return std::nullopt;
    if (auto iban = current->iban())
        return iban;
    return current->accountNumber();
}

AnyView OverviewAccountItem::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto& account = model.account.get();
    if (!account)
        return EmptyView();
    const auto& amount = model.amount();
    auto amountText = [&] {
        const auto& colour =
            amount.value.sign() < 0 ? ColorAssets::semanticNegative500() : ColorAssets::typographyText();
        return Text(amount.description()).font(Typography::bodyRegularS()).foregroundColor(colour);
    };
    const bool trailingAmount =
        model.showAmount && model.amountAlignment == OverviewAccountItemViewModel::AmountAlignment::trailing;
    const bool bottomAmount =
        model.showAmount && model.amountAlignment == OverviewAccountItemViewModel::AmountAlignment::bottom;

    std::vector<AnyView> column;
    // Without section headers (choosing a default debit account) the owner stands in the row.
    if (model.showAccountName && !account->accountOwnerName().empty())
        column.push_back(Text(account->accountOwnerName())
                             .font(Typography::bodyRegularXS())
                             .foregroundColor(ColorAssets::typographyTextSecondary()));
    column.push_back(Text(account->displayCategory())
                         .font(model.isSelected ? Typography::bodyStrongM() : Typography::bodyMediumM())
                         .foregroundColor(ColorAssets::typographyText())
                         .lineLimit(1));
    if (auto number = model.accountNumberText(); number && !number->empty())
        column.push_back(
            Text(*number).font(Typography::bodyRegularXS()).foregroundColor(ColorAssets::typographyTextSecondary()));
    if (bottomAmount)
        column.push_back(amountText());

    std::vector<AnyView> row{
        Image::system("building.columns").foregroundColor(ColorAssets::graphicsIconStandard()).accessibilityHidden(),
        VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(column)),
    };
    if (trailingAmount) {
        row.push_back(Spacer());
        row.push_back(amountText());
    }
    // The item spans the row it is put in, its texts from the leading edge.
    return HStack({.alignment = VAlign::center}, std::move(row))
        .padding(Edges::vertical, 2)
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

} // namespace hvk
