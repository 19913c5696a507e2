#include "VestrelCore/UI/StatusBanner.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <variant>

namespace hvk {

namespace {

using namespace std::chrono_literals;

/// One banner's dismissal, kept for its identity. The self-dismissal is cancelled when the
/// banner is dismissed or leaves the screen, and a second dismissal of the same showing is
/// ignored: otherwise a closed banner's timer would run `onDismiss` once more and could remove
/// another banner from its owner's list.
struct BannerDismissal {
    ScheduledTask selfDismissal;
    bool dismissed = false;
};

std::function<void()> bannerDismissAction(std::shared_ptr<BannerDismissal> dismissal, Binding<bool> isPresented,
                                          std::function<void()> onDismiss) {
    return [dismissal = std::move(dismissal), isPresented = std::move(isPresented),
            onDismiss = std::move(onDismiss)] {
        if (dismissal->dismissed)
            return;
        dismissal->dismissed = true;
        dismissal->selfDismissal.cancel();
        if (onDismiss)
            onDismiss();
        else
            isPresented.set(false);
    };
}

AnyView bannerIcon(const StatusBannerLook& kindLook) {
    return Image::system(kindLook.icon).foregroundColor(kindLook.head);
}

std::function<AnyView()> htmlContent(std::optional<std::string> html) {
    return [html = std::move(html)]() -> AnyView {
        if (!html)
            return {};
        return HtmlAttributedText(*html, false, nullptr);
    };
}

} // namespace

const char* name(const StatusBannerKind& kind) noexcept {
    if (std::holds_alternative<status_banner::Warning>(kind))
        return "warning";
    if (std::holds_alternative<status_banner::Success>(kind))
        return "success";
    return "information";
}

StatusBannerLook look(const StatusBannerKind& kind) {
    if (std::holds_alternative<status_banner::Success>(kind))
        return {ColorAssets::semanticPositive100(), ColorAssets::semanticPositiveOn100(),
                ColorAssets::semanticPositive900(), ColorAssets::semanticPositive500(), "checkmark.circle.fill",
                "Success"};
    if (std::holds_alternative<status_banner::Information>(kind))
        return {ColorAssets::semanticInformation100(), ColorAssets::semanticInformationOn100(),
                ColorAssets::semanticInformation900(), ColorAssets::semanticInformation500(), "info.circle.fill",
                "Information"};
    return {ColorAssets::semanticWarning100(), ColorAssets::semanticWarningOn100(), ColorAssets::semanticWarning900(),
            ColorAssets::semanticWarning500(), "exclamationmark.triangle.fill", "Warning"};
}

bool hasCloseButton(const StatusBannerKind& kind) noexcept {
    if (std::holds_alternative<status_banner::Success>(kind))
        return true;
    if (auto* information = std::get_if<status_banner::Information>(&kind))
        return information->dismissible;
    return false;
}

bool dismissesItself(const StatusBannerKind& kind) noexcept {
    if (auto* success = std::get_if<status_banner::Success>(&kind))
        return success->autoDismiss;
    if (auto* information = std::get_if<status_banner::Information>(&kind))
        return information->dismissible && information->autoDismiss;
    return std::get<status_banner::Warning>(kind).autoDismiss;
}

StatusBanner StatusBanner::initWithHtmlContent(StatusBannerKind kind, std::optional<std::string> title,
                                               std::vector<std::optional<std::string>> bullets,
                                               std::optional<std::string> html, bool keepContentOnDismiss,
                                               bool useSystemPadding, Binding<bool> isPresented,
                                               double horizontalPadding, double verticalPadding) {
    return StatusBanner{.kind = kind,
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = std::move(bullets),
                        .useSystemPadding = useSystemPadding,
                        .horizontalPadding = horizontalPadding,
                        .verticalPadding = verticalPadding,
                        .changeContentFont = true,
                        .keepContentOnDismiss = keepContentOnDismiss,
                        .isPresented = std::move(isPresented),
                        .onDismiss = nullptr,
                        .content = htmlContent(std::move(html))};
}

StatusBanner StatusBanner::initWithDismissAction(StatusBannerKind kind, std::optional<std::string> title,
                                                 std::vector<std::optional<std::string>> bullets,
                                                 std::optional<std::string> html, bool keepContentOnDismiss,
                                                 std::function<void()> onDismiss) {
    return StatusBanner{.kind = kind,
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = std::move(bullets),
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = keepContentOnDismiss,
                        .isPresented = Binding<bool>::constant(true),
                        .onDismiss = std::move(onDismiss),
                        .content = htmlContent(std::move(html))};
}

AnyView StatusBanner::body(ViewContext& cx) const {
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    auto titleAccessibilityFocus = cx.state<bool>(false);
    auto dismissal = cx.state<std::shared_ptr<BannerDismissal>>(std::make_shared<BannerDismissal>()).get();
    const bool presented = isPresented.get();
    if (!presented && !keepContentOnDismiss)
        return {};

    const auto kindLook = look(kind);
    const Color& background = presented ? kindLook.background : Color::clear;
    auto dismiss = bannerDismissAction(dismissal, isPresented, onDismiss);

    AnyView head;
    if (presented) {
        std::vector<AnyView> row;
        if (bullets.empty()) {
            row.push_back(RegularStatusBanner{kind, title, description});
        } else {
            std::vector<AnyView> bulletRows;
            for (const auto& bullet : bullets)
                if (bullet)
                    bulletRows.push_back(HStack({.alignment = VAlign::center},
                                                {Text("•").padding(Edges::leading, 3),
                                                 Text(*bullet)
                                                     .fixedSize(false, true)
                                                     .font(Typography::bodyStrongS())
                                                     .foregroundColor(kindLook.head)
                                                     .padding(Edges::leading, 3)}));
            row.push_back(bannerIcon(kindLook).frame(15, 15));
            row.push_back(VStack({.alignment = HAlign::leading}, std::move(bulletRows)));
        }
        if (hasCloseButton(kind)) {
            row.push_back(Spacer());
            row.push_back(Button(dismiss, Image::system("xmark").foregroundColor(kindLook.close))
                              .accessibilityLabel(L10n::generic_close_voice())
                              .accessibilityIdentifier("status_banner_close"));
        }
        head = HStack({.alignment = VAlign::center}, std::move(row))
                   .accessibilityElement(AccessibilityChildBehavior::combine);
        if (!useSystemPadding)
            head = head.padding(Edges::top, 16);
        head = head.frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
    }

    AnyView extra = content ? content() : AnyView();
    if (!extra.isEmpty()) {
        if (changeContentFont)
            extra = extra.font(Typography::bodyRegularS());
        extra = extra.background(background, Edges::horizontal).foregroundColor(kindLook.content);
    }

    AnyView banner = VStack({.alignment = HAlign::leading, .spacing = 10}, {head, extra})
                         .accessibilityFocused(titleAccessibilityFocus.binding());
    if (useSystemPadding) {
        banner = banner.padding().listRowInsets(EdgeInsets{});
    } else {
        banner = banner.padding(Edges::horizontal, presented ? horizontalPadding : 0)
                     .padding(Edges::vertical, presented ? verticalPadding : 0);
        if (presented)
            banner = banner.listRowInsets(EdgeInsets{});
    }
    const bool selfDismissing = dismissesItself(kind);
    const std::string kindName = name(kind);
    return banner.background(background, Edges::horizontal)
        .onChange(presented,
                  std::function<void(const bool&, const bool&)>(
                      [scheduler, titleAccessibilityFocus, dismissal](const bool&, const bool& now) {
                          if (now)
                              dismissal->dismissed = false; // a new showing may be dismissed again
                          scheduler->schedule(100ms, [titleAccessibilityFocus, now] { titleAccessibilityFocus.set(now); });
                      }))
        .onAppear([scheduler, titleAccessibilityFocus, dismissal, dismiss, selfDismissing] {
            dismissal->dismissed = false;
            scheduler->schedule(100ms, [titleAccessibilityFocus] { titleAccessibilityFocus.set(true); });
            if (selfDismissing) {
                dismissal->selfDismissal.cancel();
                dismissal->selfDismissal = scheduler->schedule(4s, dismiss);
            }
        })
        .onDisappear([dismissal] { dismissal->selfDismissal.cancel(); })
        .accessibilityIdentifier("status_banner")
        .transformElements([kindName](Element& e) { e.setAttribute("bannerKind", kindName); });
}

AnyView RegularStatusBanner::body() const {
    const auto kindLook = look(kind);
    AnyView descriptionView;
    if (description)
        descriptionView = AnyView(HtmlAttributedText(*description, false, nullptr))
                              .font(Typography::bodyMediumS())
                              .padding(Edges::bottom, 5)
                              .foregroundColor(kindLook.head)
                              .accessibilityIdentifier("status_banner_description");
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      HStack({.alignment = VAlign::center},
                             {
                                 bannerIcon(kindLook).accessibilityHidden(),
                                 Text(title.value_or(kindLook.defaultTitle))
                                     .fixedSize(false, true)
                                     .font(Typography::bodyStrongS())
                                     .foregroundColor(kindLook.head)
                                     .padding(Edges::leading, 3)
                                     .accessibilityIdentifier("status_banner_title"),
                             }),
                      descriptionView,
                  });
}

} // namespace hvk
