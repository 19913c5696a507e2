/*
 * Builds the composer for a new mail or a reply from one NewMailViewModel. The helper functions
 * each turn the model's present state into a part of the form, and their bindings and closures
 * write user input back to the model, which leads to the next build. The body joins the parts,
 * then wraps the screen step by step with the toolbar, pickers, error handling and the draft
 * dialog. Presentation flags live in the view's state, while the content, errors and loading state
 * live in the model and its providers. Nothing is shown in the form until loading has ended,
 * because the header depends on the loaded subjects.
 */
#include "VestrelSecureMail/Composer/NewMailView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelSecureMail/Details/MailAttachmentView.h"
#include "VestrelSecureMail/Input/SelectionView.h"
#include "VestrelSecureMail/Input/TextView.h"
#include "VestrelSecureMail/Mailbox/SecureMailBindings.h"
#include "VestrelSecureMail/Pickers/DocumentPicker.h"
#include "VestrelSecureMail/Pickers/ImagePicker.h"
#include "VestrelSecureMail/Row/MailItemView.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "ui/Views.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using Model = NewMailViewModel;

AnyView newMailChevron() {
    return Image::system("chevron.right").foregroundColor(Color::named("text-tertiary"));
}

// The row opens a list of subjects, and the choice goes through the binding straight into the
// model.
AnyView newMailSubjectRow(const std::shared_ptr<Model>& viewModel, const Model& model) {
    auto label =
        HStack({.alignment = VAlign::center},
               {Text(model.subjectTitle()).foregroundColor(ColorAssets::typographyText()).lineLimit(1),
                Spacer(2), newMailChevron()});
    auto selection = secureMailBinding(viewModel, &Model::selectedSubject);
    // A copy, because the destination closure outlives this build and must not refer to the
    // model's own list.
    auto subjects = model.subjects.value();
    return NavigationLink(
               label.padding(16),
               [selection, subjects] {
                   // The selection list is built inside the inner closure, so making this row does
                   // not have to build the list as well.
                   return AnyView(LazyView<AnyView>([selection, subjects] {
                       return AnyView(SelectionView<Subject>(
                           selection, subjects, L10n::securemail_module_new_mail_select_subject_title()));
                   }));
               })
        .accessibilityIdentifier("securemail_new_mail_subject");
}

// With subjects on offer this row only displays the recipient, as each subject carries its own.
// Without them it becomes a link to the list of recipients.
AnyView newMailRecipientRow(const std::shared_ptr<Model>& viewModel, const Model& model) {
    const bool withSubjects = !model.subjects->empty();
    std::vector<AnyView> title{
        Text(model.recipientTitle()).foregroundColor(ColorAssets::typographyText()).lineLimit(1)};
    const auto attachments = model.attachments();
    // The line with the used and the allowed size appears once something is attached, so an empty
    // mail shows the title alone.
    if (!attachments.empty())
        title.push_back(Text(L10n::securemail_module_new_mail_attachments_size_text(
                                 mailAttachmentSizeText(model.totalAttachmentsSize()),
                                 mailAttachmentSizeText(model.allowedAttachmentsSize.value())))
                            .font(Typography::bodyRegularS())
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .lineLimit(1)
                            .accessibilityIdentifier("securemail_new_mail_size"));
    std::vector<AnyView> row{assetImage("Icons/Admin/Profile/Outlined-30")
                                 .resizable()
                                 .frame(26, 26)
                                 .foregroundColor(ColorAssets::graphicsIconStandard()),
                             VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(title)),
                             Spacer(2)};
    // The chevron marks a row that can be opened, so it has to follow the same condition as the
    // link below.
    if (!withSubjects)
        row.push_back(newMailChevron());
    auto label = HStack({.alignment = VAlign::center}, std::move(row))
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                     .padding(16);
    if (withSubjects)
        return label.accessibilityIdentifier("securemail_new_mail_recipient");
    auto selection = secureMailBinding(viewModel, &Model::selectedRecipient);
    auto recipients = model.recipients.value();
    return NavigationLink(
               label,
               [selection, recipients] {
                   return AnyView(LazyView<AnyView>([selection, recipients] {
                       return AnyView(SelectionView<securemail::Recipient>(
                           selection, recipients, L10n::securemail_module_new_mail_select_recipient_title()));
                   }));
               })
        .accessibilityIdentifier("securemail_new_mail_recipient");
}

// The subject field is the content of a warning banner, so the warning can appear around the field
// without replacing it.
AnyView newMailFreeSubject(const std::shared_ptr<Model>& viewModel) {
    // The closures that act on the model hold it weakly, so a view that is still kept somewhere
    // does not prolong the model's life through them.
    const std::weak_ptr<Model> weak = viewModel;
    auto subjectText = secureMailBinding(viewModel, &Model::subjectText);
    StatusBanner banner{.kind = status_banner::Warning{false}};
    banner.title = L10n::securemail_module_empty_subject_banner_title();
    banner.useSystemPadding = true;
    banner.horizontalPadding = 20;
    banner.verticalPadding = 5;
    banner.changeContentFont = true;
    // The field is the banner's content and has to stay when the warning goes away; otherwise the
    // customer could no longer type a subject.
    banner.keepContentOnDismiss = true;
    banner.isPresented = secureMailBinding(viewModel, &Model::showSubjectEmptyBanner);
    banner.content = [subjectText, weak] {
        CustomTextField field;
        field.text = subjectText;
        field.label = L10n::securemail_module_new_mail_subject_label();
        field.maxLength = static_cast<int>(Model::subjectMaxLength);
        field.onFocusOut = [weak] {
            // Checked on leaving the field, not while typing. The flag is set both ways, so a
            // subject entered later takes the warning away again.
            if (auto model = weak.lock())
                model->showSubjectEmptyBanner = !model->hasSubjectText();
        };
        return AnyView(field).accessibilityIdentifier("securemail_new_mail_free_subject");
    };
    return AnyView(banner).accessibilityIdentifier("securemail_new_mail_subject_banner");
}

// Builds one row per file, puts the rows inside the size warning, and adds further warnings below
// for files that cannot be sent or were refused.
AnyView newMailAttachments(const std::shared_ptr<Model>& viewModel, const Model& model) {
    const std::weak_ptr<Model> weak = viewModel;
    std::vector<AnyView> rows;
    for (const auto& attachment : model.attachments()) {
        auto remove = [weak, url = attachment.fileURL] {
            auto self = weak.lock();
            if (!self || !url)
                return;
            // The set is copied, changed and assigned back as a whole, so the model gets one new
            // value. An attachment without a URL cannot be in the set, and its button does
            // nothing.
            auto urls = self->attachmentURLs.value();
            urls.erase(*url);
            self->attachmentURLs = std::move(urls);
        };
        // Passed as a function, so the attachment row can create the button where it places it.
        // The file name makes the identifier differ from row to row.
        auto accessory = [remove, name = attachment.fileName] {
            return Button(remove, assetImage("Icons/Actions/Close/Outlined-30")
                                      .foregroundColor(ColorAssets::graphicsIconStandard()))
                .accessibilityIdentifier("securemail_new_mail_remove_" + name);
        };
        std::vector<AnyView> row{Divider().padding(Edges::leading, 16),
                                 AnyView(MailAttachmentView{attachment, accessory})};
        // A PDF the bank could not open says so at its own row, as soon as it is chosen.
        if (const auto damage = attachment.fileURL ? model.damagedPDFText(*attachment.fileURL) : std::nullopt)
            row.push_back(AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{false}, *damage, {},
                                                                    std::nullopt, false, false,
                                                                    Binding<bool>::constant(true), 20, 5))
                              .accessibilityIdentifier("securemail_new_mail_damaged_" + attachment.fileName));
        // The URL identifies the row, so removing one file does not make the rows after it take
        // over its identity. The attachment id steps in when there is no URL.
        rows.push_back(VStack({.alignment = HAlign::center, .spacing = 0}, std::move(row))
                           .accessibilityIdentifier("securemail_new_mail_attachment_" + attachment.fileName)
                           .id(attachment.fileURL ? attachment.fileURL->absoluteString() : attachment.id));
    }
    StatusBanner exceeded{.kind = status_banner::Warning{false}};
    exceeded.title = L10n::securemail_module_new_mail_attachments_size_exceeded_text(
        mailAttachmentSizeText(model.allowedAttachmentsSize.value()));
    exceeded.useSystemPadding = false;
    exceeded.horizontalPadding = 20;
    exceeded.verticalPadding = 5;
    exceeded.changeContentFont = true;
    // The attachment rows are the banner's content, so they must remain when the total is within
    // the limit and the warning is hidden.
    exceeded.keepContentOnDismiss = true;
    // The limit itself is still allowed: with a limit of 100, a total of 100 shows no warning and
    // 101 does. The constant binding is made anew with each build, so the warning follows the
    // model and cannot be closed by hand.
    exceeded.isPresented =
        Binding<bool>::constant(model.totalAttachmentsSize() > model.allowedAttachmentsSize.value());
    // Shared ownership lets the content closure be copied and called more than once without moving
    // the rows out of it.
    auto list = std::make_shared<std::vector<AnyView>>(std::move(rows));
    exceeded.content = [list] { return VStack({.alignment = HAlign::center, .spacing = 0}, *list); };
    std::vector<AnyView> section{
        AnyView(exceeded).accessibilityIdentifier("securemail_new_mail_attachments")};
    // A file that could not go with the mail is named, so the customer can remove it.
    const auto unsendable = model.unsendableAttachmentNames();
    if (!unsendable.empty()) {
        // The separator goes in front of each name but the first: "a.pdf" and "b.png" give "a.pdf,
        // b.png".
        std::string names;
        for (const auto& name : unsendable)
            names += (names.empty() ? "" : ", ") + name;
        section.push_back(AnyView(StatusBanner::initWithHtmlContent(
                                      status_banner::Warning{false},
                                      L10n::securemail_module_new_mail_unsendable_attachments_text(names), {},
                                      std::nullopt, false, false, Binding<bool>::constant(true), 20, 5))
                              .accessibilityIdentifier("securemail_new_mail_unsendable"));
    }
    // The files of the latest pick that were not attached, each with the reason, where the
    // customer looks for them; the next pick replaces the list.
    const auto refused = model.refusedAttachmentTexts();
    if (!refused.empty()) {
        // One refusal is shown as plain text and leaves the bullets empty. Two or more leave the
        // text empty and become one bullet each.
        std::vector<std::optional<std::string>> bullets;
        if (refused.size() > 1)
            bullets.assign(refused.begin(), refused.end());
        section.push_back(
            AnyView(StatusBanner::initWithHtmlContent(
                        status_banner::Warning{false},
                        refused.size() == 1 ? std::optional<std::string>(refused.front()) : std::nullopt,
                        std::move(bullets), std::nullopt, false, false, Binding<bool>::constant(true), 20, 5))
                .accessibilityIdentifier("securemail_new_mail_refused"));
    }
    return themedCellClip(VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(section)), true);
}

// A reply shows the replied mail in place of the subject and recipient choices. A new mail shows
// either the list of subjects, or the recipient followed by a free subject field when there are no
// subjects. The attachments close the header in both cases.
AnyView newMailHeader(const std::shared_ptr<Model>& viewModel, const Model& model) {
    std::vector<AnyView> rows;
    if (const auto replied = model.repliedMailItem()) {
        rows.push_back(AnyView(MailItemView{*replied})
                           .padding(Edges::top | Edges::bottom | Edges::trailing, 16)
                           .padding(Edges::leading, 0)
                           .accessibilityIdentifier("securemail_new_mail_replied"));
    } else {
        const bool withSubjects = !model.subjects->empty();
        if (withSubjects)
            rows.push_back(newMailSubjectRow(viewModel, model));
        // While a subject still has to be chosen the recipient row is left out; it appears with
        // the next build after the choice.
        if (!model.isSubjectSelectionMissing()) {
            rows.push_back(Divider().padding(Edges::leading, 16));
            rows.push_back(newMailRecipientRow(viewModel, model));
        }
        if (!withSubjects) {
            rows.push_back(Divider().padding(Edges::leading, 16));
            rows.push_back(newMailFreeSubject(viewModel));
        }
    }
    rows.push_back(newMailAttachments(viewModel, model));
    // As wide as the screen, so that its rows and dividers reach the trailing edge: the tap area
    // around it does not pass the width of the form on.
    return VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(rows))
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .onTapGesture([] { endEditing(); });
}

// The old mail as text below the message field. The sender and the date are optional, and each
// line is added only when its value is there.
AnyView newMailQuote(const MailboxItem& mail) {
    std::vector<AnyView> origin;
    if (mail.sender)
        origin.push_back(Text(L10n::securemail_module_reply_previous_mail_from(mail.sender->name)));
    // This line depends on the received date alone; a mail that has only a sent date is quoted
    // without one.
    if (mail.received)
        origin.push_back(
            Text(L10n::securemail_module_reply_previous_mail_on(dayMonthYearText(*mail.received))));
    return VStack({.alignment = HAlign::leading, .spacing = 16},
                  {Text(L10n::securemail_module_reply_previous_mail_separator()),
                   VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(origin)), Text(mail.body)})
        .padding(16)
        .accessibilityIdentifier("securemail_new_mail_quote");
}

// One flag per dialog or picker, bound to the view's state. The order of the fields matters,
// because the body fills them by position.
struct NewMailPresentationFlags {
    Binding<bool> deleteDraft, documentPicker, imagePicker, cameraPicker;
};

// Builds the message field with the keyboard buttons that raise the picker flags. The pickers
// themselves hang on the whole screen in the body.
AnyView newMailMessageField(const std::shared_ptr<Model>& viewModel, const Model& model,
                            const NewMailPresentationFlags& flags) {
    std::vector<KeyboardAccessoryItem> items;
    // The photo and camera buttons need a format to encode pictures in. Without one, the document
    // button is the only one left.
    if (model.imageExportType()) {
        items.push_back({"Icons/Docs/Image/Outlined-30", [flag = flags.imagePicker] { flag.set(true); }});
        items.push_back(
            {"Icons/Contact/Camera/Outlined-30", [flag = flags.cameraPicker] { flag.set(true); }});
    }
    items.push_back({"Icons/Docs/Document/Outlined-30", [flag = flags.documentPicker] { flag.set(true); }});
    auto field = AnyView(TextView(secureMailBinding(viewModel, &Model::message),
                                  L10n::securemail_module_new_mail_message_placeholder(), std::nullopt,
                                  std::move(items)))
                     .font(Typography::bodyRegularM())
                     .padding(16)
                     .accessibilityIdentifier("securemail_new_mail_message");
    const auto excess = model.messageExcessCharacters();
    // Zero means that the text fits. Otherwise the warning is placed above the field and names
    // both the excess and the limit.
    if (excess == 0)
        return field;
    // The whole text stays in the field; the customer sees why the mail cannot go yet.
    StatusBanner tooLong{.kind = status_banner::Warning{false}};
    tooLong.title = L10n::securemail_module_new_mail_message_too_long_text(
        std::to_string(excess), std::to_string(Model::messageMaxLength));
    tooLong.useSystemPadding = false;
    tooLong.horizontalPadding = 20;
    tooLong.verticalPadding = 5;
    tooLong.isPresented = Binding<bool>::constant(true);
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {AnyView(tooLong).accessibilityIdentifier("securemail_new_mail_message_too_long"), field});
}

} // namespace

// Runs anew for each build, so values read from the model here are a snapshot. Closures that run
// later take the model through a weak pointer, a binding or a copied value.
AnyView NewMailView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    // A given factory takes the place of the default model, with the same route data either way.
    auto viewModel = cx.stateObject([make = makeViewModel, data = data] {
        return make ? make(data) : std::make_shared<NewMailViewModel>(data.showSentBanner, data.mailboxItem);
    });
    const auto& model = cx.observedObject(viewModel);
    // Braced initialisers are evaluated from left to right, so the four states are requested in
    // the order of the fields: draft dialog, documents, photos, camera.
    NewMailPresentationFlags flags{cx.state<bool>(false).binding(), cx.state<bool>(false).binding(),
                                   cx.state<bool>(false).binding(), cx.state<bool>(false).binding()};
    const std::weak_ptr<Model> weak = viewModel;
    // The closures keep the navigation model alive themselves, since they may run after the
    // reference from this build is gone.
    auto navigation = navigationModel.shared_from_this();
    const auto close = [navigation] { navigation->dismiss(); };

    std::vector<AnyView> form;
    // The header chooses its rows by whether there are subjects, so building it earlier could show
    // the free subject field before the list has arrived.
    if (!model.isLoading.value()) {
        form.push_back(newMailHeader(viewModel, model));
        form.push_back(Divider());
        form.push_back(newMailMessageField(viewModel, model, flags));
        if (const auto& mail = model.mailboxItem.value())
            form.push_back(newMailQuote(*mail));
    }
    auto screen = ScrollView({VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(form))
                                  .frame(FrameSpec{.maxWidth = infinity})})
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    screen = backport(screen).listBackgroundHidden();
    // Leaves the screen when the model's flag turns true. The change back to false is ignored.
    screen =
        screen.onChange(model.shouldDismiss.value(),
                        std::function<void(const bool&, const bool&)>([close](const bool&, const bool& now) {
                            if (now)
                                close();
                        }));
    screen = resignKeyboardOnDragGesture(screen);
    // The system's back button is hidden so that leaving goes through Cancel, which checks for a
    // draft first.
    screen = screen
                 .navigationTitle(model.mailboxItem->has_value() ? L10n::securemail_module_reply_title()
                                                                 : L10n::securemail_module_new_mail_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .navigationBarBackButtonHidden(true);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // With a message typed in, Cancel raises the draft dialog and leaves the screen open. Without
    // one, or when the model is already gone, the screen closes at once.
    const auto cancel = [weak, close, deleteDraft = flags.deleteDraft] {
        auto self = weak.lock();
        if (self && self->hasMessage())
            deleteDraft.set(true);
        else
            close();
    };
    screen = screen.toolbar({
        ToolbarItemAt(ToolbarPlacement::leading, Button(cancel, Text(L10n::generic_cancel()))
                                                     .accessibilityIdentifier("securemail_new_mail_cancel")),
        ToolbarItemAt(ToolbarPlacement::trailing, Button(
                                                      [weak] {
                                                          // The button is disabled by the state of this build,
                                                          // so input that makes the mail complete enables it
                                                          // through the next one.
                                                          if (auto self = weak.lock())
                                                              self->send();
                                                      },
                                                      Text(L10n::securemail_module_send_button_title()))
                                                      .disabled(!model.isSendEnabled())
                                                      .accessibilityIdentifier("securemail_new_mail_send")),
    });
    // The document, photo and camera pickers share these two bindings, so their files end up in
    // one set and the latest pick's refusals replace those of the pick before, whichever picker it
    // came from.
    auto urls = secureMailBinding(viewModel, &Model::attachmentURLs);
    auto refused = secureMailBinding(viewModel, &Model::refusedAttachments);
    const auto types = model.allowedAttachmentTypes();
    const auto exportType = model.imageExportType();
    screen = screen.sheet(flags.documentPicker, [types, urls, refused]() -> AnyView {
        return AnyView(DocumentPicker{types, true, urls, refused});
    });
    screen = screen.sheet(flags.imagePicker, [exportType, urls, refused]() -> AnyView {
        // The photo button is not offered without a format, but the closure must still return a
        // view, and reading an empty optional would be undefined.
        if (!exportType)
            return AnyView();
        return AnyView(ImagePicker{ImagePickerSourceType::photoLibrary, *exportType, urls, refused});
    });
    // The camera covers the full screen while the photo library opens as a sheet; the format check
    // is the same for both.
    screen = screen.fullScreenCover(flags.cameraPicker, [exportType, urls, refused]() -> AnyView {
        if (!exportType)
            return AnyView();
        return AnyView(ImagePicker{ImagePickerSourceType::camera, *exportType, urls, refused});
    });
    // Loading errors and sending errors have separate bindings and so separate fallbacks. This one
    // is given a handler that reloads the subjects.
    screen = networkFallback(screen, secureMailBinding(viewModel, &Model::error), true, true, true, nullptr,
                             [weak] {
                                 if (auto self = weak.lock())
                                     self->subjectsProvider->reload(false);
                             });
    // The send error comes from the provider, not from the model itself. No handler is passed, so
    // this fallback starts no second send.
    screen = networkFallback(screen, secureMailBinding(viewModel->sendProvider, &Model::SendProvider::error),
                             true, true, true, nullptr, nullptr);
    // Raised by Cancel above. Confirming runs the same close as an empty draft, and no code here
    // stores the text beforehand.
    screen =
        screen.confirmationDialog(L10n::securemail_module_delete_draft_dialog_button_title(),
                                  flags.deleteDraft, TitleVisibility::hidden,
                                  {AlertButton{L10n::securemail_module_delete_draft_dialog_button_title(),
                                               ButtonRole::destructive, close}});
    return screen.accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
