/*
 * Draws the screen of one mailbox: the banners, the selectable mails, the text for an empty box,
 * the new-mail button and the toolbar. The body builds all of it from the fields of the view
 * model, while taps, refreshes and selection changes are written back into that model. A row opens
 * its details through a binding that finds the mail by id, so a change made there returns to the
 * list. The callbacks written here hold the model weakly and do nothing once it is gone.
 */
#include "VestrelSecureMail/List/MailListView.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelSecureMail/Archive/ArchiveButton.h"
#include "VestrelSecureMail/Details/MailDetailsView.h"
#include "VestrelSecureMail/Mailbox/SecureMailBindings.h"
#include "VestrelSecureMail/Pickers/FloatingButton.h"
#include "VestrelSecureMail/Row/MailItemView.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "foundation/Date.h"
#include "ui/ListSelection.h"
#include "ui/Views.h"

#include <any>
#include <map>
#include <string>
#include <utility>

namespace hvk {

namespace {

using ListModel = MailListViewModel;
using WeakListModel = std::weak_ptr<ListModel>;

// Turns an action on the model into a plain callback for buttons and modifiers. The weak pointer
// is locked only for the call, so a stored callback does not keep the model alive, yet the model
// cannot vanish while the action runs.
template <class F> std::function<void()> onMailList(const WeakListModel& weak, F action) {
    return [weak, action] {
        if (auto model = weak.lock())
            action(*model);
    };
}

// A mailbox type without a case of its own gets an empty title.
std::string mailListTitle(MailboxType type) {
    switch (type) {
    case MailboxType::inbox:
        return L10n::securemail_module_inbox_title();
    case MailboxType::out:
        return L10n::securemail_module_sent_title();
    case MailboxType::archive:
        return L10n::securemail_module_archive_title();
    default:
        return "";
    }
}

AnyView mailListGeneralErrorContent() {
    return VStack({.alignment = HAlign::leading, .spacing = 16},
                  {
                      Text(L10n::generic_technical_error_message()),
                      Button(L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); })
                          .foregroundColor(ColorAssets::semanticWarning500())
                          .accessibilityIdentifier("securemail_list_hotline"),
                  });
}

// All four banners are in the section at all times, and each one's binding decides whether it
// shows. Three of them compare the same bannerType, so at most one of those is up at once. The
// sent banner has its own flag and can stand beside them. An offlineError matches none of the
// four.
AnyView mailListBanners(const std::shared_ptr<ListModel>& viewModel, const Binding<bool>& showSentBanner) {
    const auto bannerType = secureMailBinding(viewModel, &ListModel::bannerType);
    using Type = ListModel::BannerType;
    // The three banners taken from bannerType or the sent flag without custom content differ only
    // in kind, title, binding and identifier, so the shared layout values are kept here.
    auto plain = [](StatusBannerKind kind, std::string title, Binding<bool> presented, const char* id) {
        return AnyView(StatusBanner::initWithHtmlContent(kind, std::move(title), {}, std::nullopt, false,
                                                         true, std::move(presented), 20, 5))
            .accessibilityIdentifier(id);
    };
    // Built by hand rather than through the helper above because its content is a view with a
    // hotline button, not just a title.
    StatusBanner generalError{
        .kind = status_banner::Warning{false},
        .title = L10n::general_error_title(),
        .useSystemPadding = true,
        .horizontalPadding = 20,
        .verticalPadding = 5,
        .changeContentFont = true,
        .keepContentOnDismiss = false,
        .isPresented = isEqual(bannerType, Type::generalError),
        .content = [] { return mailListGeneralErrorContent(); },
    };
    return Section({
        AnyView(std::move(generalError)).accessibilityIdentifier("securemail_list_general_error_banner"),
        plain(status_banner::Success{true}, L10n::securemail_module_archive_successful_banner_title(),
              isEqual(bannerType, Type::successfulArchive), "securemail_list_archived_banner"),
        plain(status_banner::Warning{true}, L10n::securemail_module_archive_failed_banner_title(),
              isEqual(bannerType, Type::failedArchive), "securemail_list_archive_failed_banner"),
        plain(status_banner::Success{true}, L10n::securemail_module_send_successful_banner_title(),
              showSentBanner, "securemail_list_sent_banner"),
    });
}

// The list's entry of one mail, found by its id: the details screen writes its changes here, and
// a mail archived there leaves the list.
Binding<MailboxItem> mailListEntry(const WeakListModel& weak, MailboxItem initial) {
    // The getter and the setter share this one copy. It lets the binding return a mail even after
    // the list has lost it: when mail "7" is archived in its details, the setter stores the
    // changed mail here, the list drops "7", and the getter, finding no match, still returns the
    // archived version.
    auto last = std::make_shared<MailboxItem>(std::move(initial));
    return Binding<MailboxItem>(
        [weak, last] {
            // A match in the list wins over the stored copy, so a reload that brings a newer
            // version of the mail reaches an open details screen. Without a match or without a
            // model the copy stays as it was.
            if (auto model = weak.lock())
                for (const auto& mail : model->mailboxItems.value())
                    if (mail.mailId == last->mailId)
                        *last = mail;
            return *last;
        },
        [weak, last](MailboxItem changed) {
            auto model = weak.lock();
            // A write after the model has gone is dropped before the shared copy is touched.
            if (!model)
                return;
            // This is a copy of the list, so the mail is replaced off to the side and the field is
            // assigned once with the finished result.
            auto mails = model->mailboxItems.value();
            // The old version has to be taken before the shared copy is overwritten, otherwise the
            // status comparison below would compare the new mail with itself.
            const auto previous = *last;
            *last = changed;
            for (auto& mail : mails)
                if (mail.mailId == changed.mailId)
                    mail = changed;
            model->mailboxItems = std::move(mails);
            // This comes after the list is written because mailStatusChanged reads the list again
            // and erases an archived mail. In the opposite order, the assignment above would put
            // the mail back. A change that leaves the status alone, such as a new text, only
            // updates the entry.
            if (previous.status != changed.status)
                model->mailStatusChanged(changed.status, changed.mailId);
        });
}

// In edit mode the list turns a row into a selectable one by its tag; a mail that cannot be
// archived is disabled there, so it can be neither selected nor opened.
AnyView mailListRow(const std::shared_ptr<ListModel>& viewModel, const ListModel& model,
                    const MailboxItem& mail,
                    const std::function<AnyView(Binding<MailboxItem>)>& makeDetails) {
    const WeakListModel weak = viewModel;
    auto label = AnyView(MailItemView{MailItemViewModel::init(mail)});
    auto entry = mailListEntry(weak, mail);
    // The tag is the mail's id, the same kind of key that the selection set and archivableMailIds
    // hold. Selecting a row therefore puts an id into the model that can be compared and sent for
    // archiving directly.
    return NavigationLink(label,
                          [entry, makeDetails] {
                              return AnyView(LazyView([entry, makeDetails] {
                                  // Without a makeDetails function the standard details screen is
                                  // used. Both get the same entry, so a replacement screen also
                                  // writes its changes back to the list.
                                  return makeDetails ? makeDetails(entry) : AnyView(MailDetailsView{entry});
                              }));
                          })
        .disabled(isEditing(model.editMode.value()) && !mail.canArchive())
        .listRowInsets(EdgeInsets{16, 16, 16, 16})
        .listRowBackground(ColorAssets::backgroundSurface())
        .tag(mail.mailId)
        .accessibilityIdentifier("securemail_row_" + mail.mailId);
}

std::vector<ToolbarItem> mailListToolbar(const ListModel& model, const WeakListModel& weak,
                                         const Binding<EditMode>& editMode) {
    std::vector<ToolbarItem> items;
    const bool editing = isEditing(model.editMode.value());
    // The label and the action ask the same question, selectsNone, so they agree. With three
    // archivable mails and two selected, the button offers to select all and a tap selects the
    // third; with all three selected it offers to deselect and a tap empties the selection.
    if (editing)
        items.push_back(
            ToolbarItemAt(ToolbarPlacement::leading,
                          Button(model.selectsNone() ? L10n::securemail_module_deselect_all_button_title()
                                                     : L10n::securemail_module_select_all_button_title(),
                                 onMailList(weak, [](ListModel& m) { m.toggleSelectAll(); }))
                              .accessibilityIdentifier("securemail_list_select_all")));
    // The bottom bar exists only where canEdit allows it, which means in an inbox that holds
    // mails.
    if (model.canEdit()) {
        std::vector<AnyView> bar;
        // The archive button is disabled while nothing is selected, so a tap on it does not send
        // an empty list of ids.
        if (editing)
            bar.push_back(
                AnyView(
                    ArchiveButton{false, onMailList(weak, [](ListModel& m) { m.archiveSelectedMails(); })})
                    .disabled(model.selection->empty()));
        // The spacer keeps the edit button at the trailing end, with or without the archive button
        // before it.
        bar.push_back(Spacer());
        // The edit button receives the model's edit mode explicitly, so a tap on it changes the
        // same value that the list, the title bar and the callbacks below read.
        bar.push_back(EditButton()
                          .environment(EditModeKey{}, std::optional<Binding<EditMode>>(editMode))
                          .accessibilityIdentifier("securemail_list_edit"));
        items.push_back(ToolbarItemAt(ToolbarPlacement::bottomBar, HStack(std::move(bar))));
    }
    return items;
}

} // namespace

AnyView MailListView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    auto& showSentBanner = cx.state<bool>(false);
    const WeakListModel weak = viewModel;
    const auto editMode = secureMailBinding(viewModel, &ListModel::editMode, EditMode::inactive);
    // Read once, so the back button and the new-mail button follow the same state within one pass
    // of the body.
    const bool editing = isEditing(model.editMode.value());

    std::vector<AnyView> sections{mailListBanners(viewModel, showSentBanner.binding())};
    const auto& mails = model.mailboxItems.value();
    // The section is added only when there are mails, so an empty box shows no timestamp header
    // over nothing.
    if (!mails.empty()) {
        // Each row travels with its mail's id, which ForEach uses as the identity. A row thus
        // stays the same row when mails before it are removed, which an index could not give.
        std::vector<std::pair<std::string, AnyView>> rows;
        for (const auto& mail : mails)
            rows.emplace_back(mail.mailId, mailListRow(viewModel, model, mail, makeDetails));
        sections.push_back(
            Section({selectableRows(ForEach(
                                        rows, [](const auto& keyed) { return keyed.first; },
                                        [](const auto& keyed) { return keyed.second; }),
                                    secureMailBinding(viewModel, &ListModel::selection))},
                    Text(L10n::securemail_module_timestamp_header(dateAndTimeText(Date::now())))
                        .accessibilityIdentifier("securemail_list_timestamp"))
                .accessibilityIdentifier("securemail_list_mails"));
    }
    // Every layer keeps its place whether it shows or not: the empty state that goes when the mails
    // come must not give the new-mail button another identity, or a tap on its way is lost.
    // Nor is a box empty while its mails are on their way: "No messages" stood under the loading
    // ring before they came.
    const bool empty = mails.empty() && !model.hasLoadingError() && !model.isLoading.value();
    // Stays a blank view unless the text is due. The same condition is handed to If further down,
    // so the blank is never the view chosen to show.
    AnyView emptyState;
    if (empty)
        emptyState = VStack({.alignment = HAlign::center},
                            {Spacer(),
                             Text(L10n::securemail_module_no_messages_title())
                                 .font(Typography::bodyRegularM())
                                 .foregroundColor(ColorAssets::typographyTextSecondary())
                                 .accessibilityIdentifier("securemail_list_empty"),
                             Spacer()})
                         // The screen's stack aligns its layers to the floating button's corner:
                         // the text is centred on the whole screen, not pushed into that corner.
                         .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                         .allowsHitTesting(false);
    AnyView newMail;
    if (!editing) {
        // The tap comes long after this body has returned, so the closure owns the navigation
        // model instead of referring to it. shared_from_this requires that a shared_ptr already
        // owns the object.
        auto navigation = navigationModel.shared_from_this();
        auto sentBanner = showSentBanner.binding();
        newMail = AnyView(FloatingButton("Icons/Actions/Add/Outlined-20", [navigation, sentBanner] {
                      // The binding travels inside std::any, so whoever reads this key must cast
                      // to exactly Binding<bool>. Setting it to true brings up the sent banner of
                      // this list.
                      std::map<std::string, std::any> data{{"showSentBanner", sentBanner}};
                      navigation->present(urlFromStaticString(SecureMailModule::newMailRoute),
                                          std::move(data), NavigationModel::NavigationType::fullScreen);
                  })).accessibilityIdentifier("securemail_list_new_mail");
    }
    // The order is the stacking order: the list at the bottom, the empty text over it and the
    // button on top, where it can be tapped.
    std::vector<AnyView> layers{themedListStyle(List(std::move(sections))), If(empty, std::move(emptyState)),
                                If(!editing, std::move(newMail))};
    auto screen = backport(ZStack({.alignment = Alignment::bottomTrailing}, std::move(layers))
                               .background(ColorAssets::backgroundDefault(), Edges::all))
                      .listBackgroundHidden();
    // The back button is hidden while editing, so the way out of edit mode is the edit button. The
    // edit mode is set on the whole screen here so that the list inside sees the model's value.
    screen = dynamicToolbar(screen.navigationTitle(mailListTitle(viewModel->mailboxType))
                                .navigationBarBackButtonHidden(editing))
                 .toolbar(mailListToolbar(model, weak, editMode))
                 .environment(EditModeKey{}, std::optional<Binding<EditMode>>(editMode));
    screen = screen.onChange(model.editMode.value(), std::function<void(const EditMode&, const EditMode&)>(
                                                         [weak](const EditMode& before, const EditMode& now) {
                                                             auto m = weak.lock();
                                                             // Only a real switch into or out of editing clears
                                                             // the selection. A move between two modes that
                                                             // isEditing treats alike keeps it.
                                                             if (m && isEditing(before) != isEditing(now))
                                                                 m->selection = std::set<std::string>{};
                                                         }));
    // Keeps the selection a subset of the archivable mails, whoever wrote it. selectsNone depends
    // on this, since it compares only the sizes of the two sets.
    screen = screen.onChange(model.selection.value(),
                             std::function<void(const std::set<std::string>&, const std::set<std::string>&)>(
                                 [weak](const std::set<std::string>&, const std::set<std::string>& now) {
                                     auto m = weak.lock();
                                     if (!m)
                                         return;
                                     const auto archivable = m->archivableMailIds();
                                     std::set<std::string> kept;
                                     for (const auto& id : now)
                                         if (archivable.count(id))
                                             kept.insert(id);
                                     // The write triggers this callback again, so it happens only
                                     // when something was dropped. If {a, b} is selected and only
                                     // a is archivable, the first run writes {a}; the second run
                                     // keeps {a}, finds no difference and stops.
                                     if (kept != now)
                                         m->selection = std::move(kept);
                                 }));
    screen =
        screen.onDisappear(onMailList(weak, [](ListModel& m) { m.selection = std::set<std::string>{}; }));
    screen = refreshableOnSupportedOS(screen, onMailList(weak, [](ListModel& m) { m.reload(); }));
    // The model's isLoading covers loading and archiving alike, so one overlay serves both.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // Loading and archiving each have their own error and their own fallback, so one failure does
    // not replace the other.
    auto mailError = secureMailBinding(viewModel->mailProvider, &ListModel::MailProvider::error);
    auto archiveError = secureMailBinding(viewModel->archiveProvider, &ListModel::ArchiveProvider::error);
    // Only the loading fallback is given reload as its action; the archive fallback gets null in
    // that place.
    screen = networkFallback(screen, mailError, false, true, true, nullptr,
                             onMailList(weak, [](ListModel& m) { m.reload(); }));
    screen = networkFallback(screen, archiveError, false, true, true, nullptr, nullptr);
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
