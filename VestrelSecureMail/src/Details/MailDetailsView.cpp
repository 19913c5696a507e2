/*
 * Builds the screen for one mail: header, attachments, body text, status banners, a reply button
 * and an archive toolbar. Taps go to the view model, which runs the requests and publishes the
 * mail, the downloaded file, the banner type and the dismiss flag; the body turns those into the
 * preview, the write-back to the caller's binding and the closing of the screen. The helpers above
 * the body rebuild their part from the model's current values. Closures that act on the model hold
 * it weakly and do nothing once it is gone.
 */
#include "VestrelSecureMail/Details/MailDetailsView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelSecureMail/Archive/ArchiveButton.h"
#include "VestrelSecureMail/Details/MailAttachmentView.h"
#include "VestrelSecureMail/Mailbox/SecureMailBindings.h"
#include "VestrelSecureMail/Pickers/AttachmentPreview.h"
#include "VestrelSecureMail/Pickers/FloatingButton.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "ui/Grids.h"
#include "ui/ListSelection.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "ui/Views.h"

#include <any>
#include <map>
#include <string>
#include <utility>

namespace hvk {

namespace {

using DetailsModel = MailDetailsViewModel;

// Stacks three warnings and the sent confirmation. The warnings share the model's single
// bannerType, so at most one of them matches at a time; the sent banner has its own flag and can
// appear beside a warning.
AnyView mailDetailsBanners(const std::shared_ptr<DetailsModel>& viewModel, const Binding<bool>& showSentBanner) {
    const auto bannerType = secureMailBinding(viewModel, &DetailsModel::bannerType);
    // isEqual turns the shared banner type into the yes-or-no binding that a banner needs. The
    // capture by reference is fine because the lambda is called only while this function runs.
    auto warning = [&bannerType](DetailsModel::BannerType type, const std::string& title, const char* id) {
        return AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{true}, title, {}, std::nullopt,
                                                         false, true, isEqual(bannerType, type), 20, 5))
            .accessibilityIdentifier(id);
    };
    return VStack({.alignment = HAlign::center},
                  {
                      warning(DetailsModel::BannerType::readFailed, L10n::securemail_module_read_failed_banner_title(),
                              "securemail_details_read_failed_banner"),
                      warning(DetailsModel::BannerType::downloadFailed,
                              L10n::securemail_module_download_attachment_failed_banner_title(),
                              "securemail_details_download_failed_banner"),
                      warning(DetailsModel::BannerType::archiveFailed,
                              L10n::securemail_module_archive_failed_banner_title(),
                              "securemail_details_archive_failed_banner"),
                      AnyView(StatusBanner::initWithHtmlContent(status_banner::Success{true},
                                                                L10n::securemail_module_send_successful_banner_title(),
                                                                {}, std::nullopt, false, true, showSentBanner, 20, 5))
                          .accessibilityIdentifier("securemail_details_sent_banner"),
                  });
}

// Wraps one attachment in a button that starts its download. When the mail does not permit
// downloads the row is still listed, but disabled.
AnyView mailDetailsAttachmentRow(const std::shared_ptr<DetailsModel>& viewModel, const MailboxItem& mail,
                                 const MailboxItem::Attachment& attachment) {
    const bool canDownload = mail.canDownload();
    const std::weak_ptr<DetailsModel> weak = viewModel;
    // Hidden by opacity rather than left out, so the chevron keeps its width and rows line up the
    // same whether or not download is allowed.
    auto chevron = [canDownload] {
        return Image::system("chevron.right")
            .foregroundColor(Color::named("text-tertiary"))
            .opacity(canDownload ? 1 : 0);
    };
    // The id is copied into the action because the attachment is a reference into the model's
    // mail, which may be replaced before the tap.
    return VStack({.alignment = HAlign::center, .spacing = 0},
                  {
                      Divider().padding(Edges::leading, 16),
                      Button(
                          [weak, id = attachment.id] {
                              if (auto model = weak.lock())
                                  model->download(id);
                          },
                          AnyView(MailAttachmentView{attachment, chevron}))
                          .disabled(!canDownload)
                          .accessibilityIdentifier("securemail_details_attachment_" + attachment.id),
                  });
}

// Lays out the header, the attachment rows, a divider and the full body, in that order. The model
// must hold a mail; the references taken here are used only while the views are being built.
AnyView mailDetailsContent(const std::shared_ptr<DetailsModel>& viewModel, const DetailsModel& model,
                           const Binding<bool>& showSentBanner) {
    const auto& mail = model.mailboxItem.value();
    std::vector<AnyView> rows{AnyView(MailItemView{model.mailItemViewModel()})
                                  .padding(Edges::leading, 8)
                                  .padding(Edges::top | Edges::bottom | Edges::trailing, 16)
                                  .accessibilityIdentifier("securemail_details_header")};
    // Rows are identified by attachment id rather than position, so ids should be unique within a
    // mail.
    for (const auto& attachment : mail.attachments)
        rows.push_back(mailDetailsAttachmentRow(viewModel, mail, attachment).id(attachment.id));
    rows.push_back(Divider());
    rows.push_back(Text(mail.body)
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                       .foregroundColor(ColorAssets::typographyText())
                       .font(Typography::bodyRegularM())
                       .padding(Edges::trailing, 16)
                       .padding(Edges::leading | Edges::top | Edges::bottom, 24)
                       .accessibilityIdentifier("securemail_details_body"));
    // The banners are the section's header, and section headers are pinned below, so a message
    // stays in sight while a long mail is scrolled.
    auto section = Section({VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(rows))
                                .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                                .background(ColorAssets::backgroundSurface(), Edges::all)},
                           mailDetailsBanners(viewModel, showSentBanner));
    return ScrollView({pinnedSectionHeaders(LazyVStack({.alignment = HAlign::center}, {section}))
                           .padding(Edges::top, 16)})
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

// Returns no items when the mail cannot be archived. This is the check that guards archiving: the
// model's archive() does not repeat it.
std::vector<ToolbarItem> mailDetailsToolbar(const std::shared_ptr<DetailsModel>& viewModel, const MailboxItem& mail) {
    if (!mail.canArchive())
        return {};
    const std::weak_ptr<DetailsModel> weak = viewModel;
    // The Spacer after the button pushes it to the leading edge of the bottom bar.
    return {ToolbarItemAt(ToolbarPlacement::bottomBar,
                          HStack({AnyView(ArchiveButton{false,
                                                        [weak] {
                                                            if (auto model = weak.lock())
                                                                model->archive();
                                                        }}),
                                  Spacer()}))};
}

} // namespace

// Assembles the screen from the inside out: content and reply button, then title and toolbar, then
// preview, change handlers, loading overlay and network fallbacks. Later wrappers enclose earlier
// ones, so the overlay covers the content and the fallbacks enclose the overlay.
AnyView MailDetailsView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    const auto dismiss = cx.environment(DismissKey{});
    // The model starts from a copy of the caller's mail. Later changes flow from the model back to
    // the binding through the onChange handler further down, not the other way.
    const auto initial = mailboxItem.get();
    // An injected factory takes precedence; without one the model is made with its default
    // services.
    auto viewModel = cx.stateObject([make = makeViewModel, initial] {
        return make ? make(initial) : std::make_shared<MailDetailsViewModel>(initial);
    });
    const auto& model = cx.observedObject(viewModel);
    auto& showSentBanner = cx.state<bool>(false);
    // The closures below are kept by views and bindings, so they take this weak pointer instead of
    // extending the model's life.
    const std::weak_ptr<DetailsModel> weak = viewModel;
    const auto& mail = model.mailboxItem.value();

    std::vector<AnyView> layers{mailDetailsContent(viewModel, model, showSentBanner.binding())};
    // The reply button is a second layer over the content, held in the bottom trailing corner by
    // the ZStack's alignment. It is left out when the mail allows no reply.
    if (mail.canReply()) {
        auto navigation = navigationModel.shared_from_this();
        auto sentBanner = showSentBanner.binding();
        layers.push_back(AnyView(FloatingButton(
            "Icons/Contact/Reply/Outlined-20",
                [weak, navigation, sentBanner] {
                    auto model = weak.lock();
                    if (!model)
                        return;
                    // Passes the binding itself, not its current value, so the new mail screen can
                    // switch on the sent banner here. The mail is read at the moment of the tap
                    // and therefore carries status changes made since the screen opened.
                    std::map<std::string, std::any> data{{"showSentBanner", sentBanner},
                                                         {"mailboxItem", model->mailboxItem.value()}};
                    navigation->present(urlFromStaticString(SecureMailModule::newMailRoute), std::move(data),
                                        NavigationModel::NavigationType::fullScreen);
                })).accessibilityIdentifier("securemail_details_reply"));
    }
    auto screen = themedSectionClip(ZStack({.alignment = Alignment::bottomTrailing}, std::move(layers)))
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    screen = backport(screen).listBackgroundHidden();
    screen = dynamicToolbar(screen.navigationTitle(L10n::securemail_module_mail_details_title())
                                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_))
                 .toolbar(mailDetailsToolbar(viewModel, mail));
    // Connects the preview to the model's file URL: a URL means there is a file to show, no URL
    // means no preview. With the model gone, it reads as no file.
    Binding<std::optional<URL>> previewedFile(
        [weak] {
            auto model = weak.lock();
            return model ? model->attachmentURL.value() : std::nullopt;
        },
        [weak](std::optional<URL> file) {
            auto model = weak.lock();
            if (!model)
                return;
            // Clearing the file goes through previewClosed(), which also removes the downloaded
            // file; setting attachmentURL to nullopt here would leave that file behind.
            if (file)
                model->attachmentURL = std::move(file);
            else
                model->previewClosed();
        });
    screen = attachmentPreview(screen, previewedFile);
    // Closes the screen when the model raises its flag after a successful archive; a change back
    // to false is ignored.
    screen = screen.onChange(model.shouldDismiss.value(),
                             std::function<void(const bool&, const bool&)>([dismiss](const bool&, const bool& now) {
                                 if (now)
                                     dismiss();
                             }));
    // Writes the changed mail to the caller's binding, so a new read or archived status reaches
    // the owner of the mail as well.
    screen = screen.onChange(mail, std::function<void(const MailboxItem&, const MailboxItem&)>(
                                       [binding = mailboxItem](const MailboxItem&, const MailboxItem& now) {
                                           binding.set(now);
                                       }));
    // May run again when the screen reappears; markAsRead() sends nothing unless the mail is still
    // unread.
    screen = screen.onAppear([weak] {
        if (auto model = weak.lock())
            model->markAsRead();
    });
    // The flag covers downloading and archiving but not marking as read, so opening an unread mail
    // does not raise the overlay.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // Download and archive errors reach the network fallbacks as well as the banners. A failed
    // mark-as-read has no fallback here and shows just its banner.
    auto downloadError = secureMailBinding(viewModel->downloadProvider, &DetailsModel::DownloadProvider::error);
    auto archiveError = secureMailBinding(viewModel->archiveProvider, &DetailsModel::ArchiveProvider::error);
    screen = networkFallback(screen, downloadError, false, true, true, nullptr, nullptr);
    screen = networkFallback(screen, archiveError, false, true, true, nullptr, nullptr);
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
