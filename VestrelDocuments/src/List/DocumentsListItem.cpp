/*
 * Draws a row of the documents list: an unread marker, an icon, the texts and, in edit mode, a
 * check mark in front. The row observes the list view model, so changes of the edit mode or the
 * selection build it again. A tap on the check mark goes back to that model, while a tap on the
 * rest opens the document.
 */
#include "VestrelDocuments/List/DocumentsListItem.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "VestrelDocuments/Viewer/DocumentContentView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// The size applies to the image alone; the padding around the button adds 2 on each side, so a
// size of 30 takes up 34 in the row.
AnyView documentRowCheckMark(const std::shared_ptr<DocumentsListViewModel>& viewModel,
                             const std::string& documentId, bool isSelected, double size) {
    const auto asset =
        isSelected ? "Icons/Indicators/Success/Filled-30" : "Icons/Docs/EllipseEmpty/Outlined-30";
    std::weak_ptr<DocumentsListViewModel> weak = viewModel;
    auto image = assetImage(asset)
                     .resizable()
                     .aspectRatio(ContentMode::fill)
                     .foregroundColor(ColorAssets::graphicsIconStandard())
                     .layoutPriority(1)
                     .frame(size, size);
    // The action can run after this build is over, so it owns a copy of the id and holds the model
    // weakly. It toggles the selection in the model, and the icon changes with the next build.
    return Button(
               [weak, documentId] {
                   if (auto model = weak.lock())
                       model->toggleDocumentSelection(documentId);
               },
               image)
        .padding(Edges::all, 2)
        .accessibilityIdentifier("documents_row_check_" + documentId)
        .accessibilityValue(isSelected ? "selected" : "");
}

// Lets a long name give way to the row's width, so its one line ends in an ellipsis.
FrameSpec shrinkableDocumentRowPart() {
    return FrameSpec{.minWidth = 0, .alignment = Alignment::leading};
}

AnyView documentRowTextBlock(const DocumentsResponse::Document& document) {
    // The spacer takes the free width between name and amount, which keeps the amount at the
    // trailing edge. The name is held to one line, so a long one doesn't make the row taller.
    std::vector<AnyView> titleLine{Text(document.documentName).lineLimit(1), Spacer()};
    // Documents without an amount get no amount view at all, so no placeholder such as a zero
    // appears.
    if (document.amount)
        titleLine.push_back(
            AnyView(NullableAmountView{document.amount->value, document.amount->currency,
                                       ColorAssets::semanticNegative500(), ColorAssets::typographyText()})
                .accessibilityIdentifier("documents_row_amount"));
    std::vector<AnyView> accountLines{Text(document.accountInfoText())};
    // The IBAN is a second line under the account text. Without it the block is one line shorter,
    // as no empty line is kept.
    if (document.iban)
        accountLines.push_back(Text(*document.iban));
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      HStack({.alignment = VAlign::top}, std::move(titleLine))
                          .frame(shrinkableDocumentRowPart())
                          .font(Typography::bodyMediumM())
                          .foregroundColor(ColorAssets::typographyText()),
                      VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(accountLines))
                          .font(Typography::bodyRegularXS())
                          .foregroundColor(ColorAssets::typographyTextSecondary()),
                      Text(dayMonthYearText(document.creationDate))
                          .font(Typography::bodyRegularXS())
                          .foregroundColor(ColorAssets::typographyTextSecondary()),
                  });
}

} // namespace

AnyView DocumentsListItem::body(ViewContext& cx) const {
    const auto& model = cx.observedObject(viewModel);
    const bool isEditMode = model.isEditMode.value();
    // Ids that remain selected outside edit mode have no effect on the row, since the selection is
    // looked up only while editing.
    const bool isSelected = isEditMode && model.selectedDocumentIds->contains(document.id);

    // The marker slot is filled in both cases: an unread document gets a dot as wide and high as
    // spacing, a read one a spacer without an identifier.
    auto readMarker = document.read ? Spacer()
                                    : Image::system("circle.fill")
                                          .resizable()
                                          .aspectRatio(ContentMode::fit)
                                          .foregroundColor(ColorAssets::standardAccent500())
                                          .layoutPriority(1)
                                          .frame(spacing, spacing)
                                          .accessibilityIdentifier("documents_row_unread");
    // The marker sits closer to the content than the icon does to the texts: with a spacing of 8
    // the gaps are 2 and 8.
    auto label = HStack({.alignment = VAlign::center, .spacing = spacing * 0.25},
                        {
                            readMarker,
                            HStack({.alignment = VAlign::center, .spacing = spacing},
                                   {
                                       assetImage("Icons/Docs/Document/Outlined-20")
                                           .foregroundColor(ColorAssets::graphicsIconStandard()),
                                       documentRowTextBlock(document),
                                   })
                                .frame(shrinkableDocumentRowPart()),
                        });
    // Id and name are copied into the closure, so opening the document doesn't depend on this row
    // still existing.
    auto link = NavigationLink(label, [id = document.id, name = document.documentName] {
        return drillDownContext(AnyView(DocumentContentView::fromList(id, name)), DrillDownContext::details);
    });

    std::vector<AnyView> row;
    // The check mark is a sibling of the link and not part of its label, so that selecting a
    // document doesn't open it as well.
    if (isEditMode)
        row.push_back(documentRowCheckMark(viewModel, document.id, isSelected, checkMarkButtonSize));
    row.push_back(link.accessibilityIdentifier("documents_row_open_" + document.id));
    // The outer frame can shrink like the inner ones. All of them need this minimum width of 0, or
    // a long name could push the row beyond the available width.
    return HStack({.alignment = VAlign::center, .spacing = spacing * 0.25}, std::move(row))
        .padding(Edges::top, 8)
        .padding(Edges::bottom, 8)
        .frame(shrinkableDocumentRowPart())
        .accessibilityIdentifier("documents_row_" + document.id);
}

} // namespace hvk
