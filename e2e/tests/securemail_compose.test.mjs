// Writing secure mails in the offline demo: a new mail with a predefined subject (its recipient
// follows), a message, a document from the device's files and a picture from the camera
// (Chromium's fake capture device) is sent, the mailbox shows the sent banner and the sent list
// the mail;
// a reply from a mail's details quotes the mail and is sent to its sender; a written draft is
// discarded only after the question; a pasted message that is too long stays whole and says by how
// much, a text named .pdf is not sent as a PDF and a name's turning mark is dropped; a file too
// large for the device and a program are not attached, nor is a picture too large from the
// library or the camera, and the composer says why inside the phone with the limit and the
// allowed types, keeping the message. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { rmSync } from "node:fs";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { activateAndLogIn } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const row = (mailId) => el(`securemail_row_${mailId}`);
const messageInput = () => visible(page, `${byTestId("securemail_new_mail_message")} textarea`).last();

/** The logged-in offline demo in a browser whose camera is Chromium's fake capture device. */
async function startDemoWithCamera() {
  const folder = keptDataFolder();
  const pageErrors = [];
  let hvk;
  let chromium;
  const started = { page: null };
  started.end = async () => {
    await chromium?.close();
    const ended = await hvk?.stop();
    rmSync(folder, { recursive: true, force: true });
    if (ended) assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
    assert.deepEqual(pageErrors, []);
  };
  try {
    hvk = await startHvk(hvkBinary(), ["--language", "en"], folder, {});
    chromium = await launchChromium(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);
    const context = await chromium.browser.newContext({ viewport: { width: 1300, height: 1100 }, permissions: ["camera"] });
    started.page = await context.newPage();
    started.page.on("pageerror", (error) => pageErrors.push(String(error)));
    await started.page.goto(hvk.url);
    await started.page.uncheck("#follow-visibility");
    await activateAndLogIn(started.page);
  } catch (error) {
    await started.end().catch(() => {});
    throw error;
  }
  return started;
}

const pdf = Buffer.from("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
const toolbarButton = (name) => el(`keyboard_accessory_Icons/${name}/Outlined-30`);
const attachmentRows = () => visible(page, '#display [data-testid^="securemail_new_mail_attachment_"]');

before(async () => {
  demo = await startDemoWithCamera();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  // A composer left open by an earlier test is a full-screen level: its own cancel closes it, at
  // once or, with a written message, after the question (which comes a moment after the tap).
  if (await visible(page, byTestId("securemail_new_mail")).count()) {
    await el("securemail_new_mail_cancel").click();
    const discard = button("Discard draft");
    const closedOrAsking = async () =>
      (await visible(page, byTestId("securemail_new_mail")).count()) === 0 || (await discard.isVisible());
    await eventually(closedOrAsking, true, "the composer closed or asks about its draft", 10000);
    if (await discard.isVisible()) await discard.click();
    await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "the composer closed", 10000);
  }
  await backToRoot(page);
  // The mailbox is reached through the global menu's sheet, which stays open below it.
  if (await visible(page, byTestId("global_menu")).count()) {
    await button("Cancel").click();
    await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
  }
  await settled(page);
});

after(async () => {
  await demo?.end();
});

async function openMenuMailbox() {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const item = el("global_menu_item_//securemails");
  await item.waitFor({ timeout: HANG_GUARD_MS });
  await item.click();
  await untilVisible(page, byTestId("securemail_mailbox"), "the element securemail_mailbox");
}

async function openComposer() {
  await openMenuMailbox();
  await el("securemail_mailbox_new_mail").click();
  await untilVisible(page, byTestId("securemail_new_mail"), "the element securemail_new_mail");
}

/** The composer with the card subject chosen, so that its recipient row shows. */
async function openComposerWithCardSubject() {
  await openComposer();
  await untilVisible(page, byTestId("securemail_new_mail_subject"), "the element securemail_new_mail_subject");
  await settled(page);
  await el("securemail_new_mail_subject").click();
  const subject = visible(page, byTestId("securemail_selection_row")).filter({ hasText: "Card lost or damaged" }).last();
  await subject.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await subject.click();
  await untilVisible(page, byTestId("securemail_new_mail_recipient"), "the element securemail_new_mail_recipient");
}

async function writeMessage(text) {
  await messageInput().click();
  await page.keyboard.type(text, { delay: 10 });
  await eventually(() => messageInput().inputValue(), text, "the message reached the app", 10000);
}

test("a new mail with a predefined subject is sent and shows in the sent list", async () => {
  await openComposer();
  await untilVisible(page, byTestId("securemail_new_mail_subject"), "the element securemail_new_mail_subject");
  assert.equal(await visible(page, byTestId("securemail_new_mail_recipient")).count(), 0,
    "no recipient before a subject is chosen");
  assert.equal(await el("securemail_new_mail_send").isDisabled(), true);
  await shootLightAndDark(page, "securemail-compose-empty");

  await el("securemail_new_mail_subject").click();
  const subject = visible(page, byTestId("securemail_selection_row")).filter({ hasText: "Card lost or damaged" }).last();
  await subject.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-compose-subjects");
  // The pushed list takes taps once its push has finished.
  await settled(page);
  await subject.click();
  await untilVisible(page, byTestId("securemail_new_mail"), "the element securemail_new_mail");
  await eventually(() => el("securemail_new_mail_recipient").textContent(), (t) => t.includes("Card service"),
    "the subject's recipient", 10000);
  assert.ok((await el("securemail_new_mail_subject").textContent()).includes("Card lost or damaged"));

  await writeMessage("Guten Tag, meine Karte ist beschädigt. Bitte senden Sie mir eine neue.");
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "sending is offered", 10000);

  await messageInput().click();
  await toolbarButton("Docs/Document").click();
  const files = page.locator('.system-sheet[data-pick-source="files"]');
  await files.waitFor({ timeout: HANG_GUARD_MS });
  await files.locator("input[type=file]").setInputFiles([{ name: "Kartenantrag.pdf", mimeType: "application/pdf", buffer: pdf }]);
  await el("securemail_new_mail_attachment_Kartenantrag.pdf").waitFor({ timeout: HANG_GUARD_MS });

  await messageInput().click();
  await toolbarButton("Contact/Camera").click();
  const camera = page.locator('.system-sheet[data-pick-source="camera"]');
  await camera.waitFor({ timeout: HANG_GUARD_MS });
  const shutter = camera.locator(".picker-shutter");
  await eventually(() => shutter.isEnabled(), true, "the camera's picture", 15000);
  await shutter.click();
  await eventually(() => attachmentRows().count(), 2, "the camera's picture attached", 15000);
  const names = await attachmentRows().evaluateAll((rows) => rows.map((r) => r.dataset.testid));
  assert.ok(names.some((n) => /_[0-9A-F-]{36}\.jpg$/.test(n)), `a JPEG file for the camera's picture: ${names}`);
  await untilVisible(page, byTestId("securemail_new_mail_size"), "the element securemail_new_mail_size");
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "the files fit the allowance", 10000);
  await settled(page);
  await shootLightAndDark(page, "securemail-compose-written");
  await el("securemail_new_mail_send").click();
  await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "the composer closed", 15000);
  await untilVisible(page, byTestId("securemail_mailbox_sent_banner"), "the element securemail_mailbox_sent_banner");
  await shootLightAndDark(page, "securemail-compose-sent-banner");

  await el("securemail_mailbox_sent").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  await row("SENT-1").waitFor({ timeout: HANG_GUARD_MS });
  assert.ok((await row("SENT-1").textContent()).includes("Card lost or damaged"));
  await row("SENT-1").click();
  await untilVisible(page, byTestId("securemail_details"), "the element securemail_details");
  await el("securemail_details_attachment_SENT-1-1").waitFor({ timeout: HANG_GUARD_MS });
  await el("securemail_details_attachment_SENT-1-2").waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-compose-sent-details");
  await tapBack(page);
  await shootLightAndDark(page, "securemail-compose-in-sent-list");
});

test("a reply from a mail's details quotes the mail and goes to its sender", async () => {
  await openMenuMailbox();
  await el("securemail_mailbox_inbox").click();
  await row("MAIL-IN-1006").waitFor({ timeout: HANG_GUARD_MS });
  await row("MAIL-IN-1006").click();
  await untilVisible(page, byTestId("securemail_details"), "the element securemail_details");
  await el("securemail_details_reply").click();
  await untilVisible(page, byTestId("securemail_new_mail"), "the element securemail_new_mail");
  await untilVisible(page, byTestId("securemail_new_mail_replied"), "the element securemail_new_mail_replied");
  assert.ok((await el("securemail_new_mail_replied").textContent()).includes("Investment advice"));
  assert.ok((await el("securemail_new_mail_quote").textContent()).includes("advice appointment"));
  assert.equal(await visible(page, byTestId("securemail_new_mail_subject")).count(), 0, "a reply chooses no subject");
  // The form shows for a moment before the profile loads and is left out while it does: its
  // picture button, which the profile's file types allow, is there only once it has loaded.
  await page.locator(byTestId("keyboard_accessory_Icons/Docs/Image/Outlined-30")).last().waitFor({ state: "attached" });
  await writeMessage("Vielen Dank, der Termin passt mir.");
  await shootLightAndDark(page, "securemail-compose-reply");
  await el("securemail_new_mail_send").click();
  await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "the composer closed", 15000);
  await untilVisible(page, byTestId("securemail_details_sent_banner"), "the element securemail_details_sent_banner");
  await shootLightAndDark(page, "securemail-compose-reply-sent");

  await tapBack(page);
  await tapBack(page);
  await el("securemail_mailbox_sent").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  const sent = visible(page, byTestId("securemail_list")).last();
  await eventually(() => sent.textContent(), (t) => t.includes("Appointment for your investment advice"),
    "the reply with the answered mail's subject", 15000);
});

test("a written draft is discarded only after the question; an empty one closes at once", async () => {
  await openComposer();
  await untilVisible(page, byTestId("securemail_new_mail_subject"), "the element securemail_new_mail_subject");
  await el("securemail_new_mail_cancel").click();
  await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "an empty draft closes", 10000);

  await el("securemail_mailbox_new_mail").click();
  await untilVisible(page, byTestId("securemail_new_mail_subject"), "the element securemail_new_mail_subject");
  await writeMessage("Entwurf");
  await el("securemail_new_mail_cancel").click();
  const discard = button("Discard draft");
  await discard.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "securemail-compose-discard");
  assert.equal(await visible(page, byTestId("securemail_new_mail")).count() > 0, true, "still open while asking");
  await discard.click();
  await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "the draft is gone", 10000);
});

test("a message too long stays whole and says so; a file goes only as what it is, under its plain name", async () => {
  await openComposerWithCardSubject();

  // Pasted in one go, 500 characters beyond what a mail holds: nothing is cut.
  const long = "Sehr geehrte Damen und Herren, ".repeat(150);
  await messageInput().click();
  await page.keyboard.insertText(long);
  await untilVisible(page, byTestId("securemail_new_mail_message_too_long"), "the element securemail_new_mail_message_too_long");
  assert.match(await el("securemail_new_mail_message_too_long").textContent(), /650 characters too long.*4000 characters/);
  assert.equal(await messageInput().inputValue(), long, "the whole text stays in the field");
  assert.equal(await el("securemail_new_mail_send").isDisabled(), true);
  await settled(page);
  await shootLightAndDark(page, "securemail-compose-message-too-long");
  await messageInput().click();
  await page.keyboard.press("Control+A");
  await page.keyboard.insertText("Bitte senden Sie mir eine neue Karte.");
  await eventually(() => visible(page, byTestId("securemail_new_mail_message_too_long")).count(), 0, "the warning gone once shortened", 10000);
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "sending is offered", 10000);

  // A text named .pdf, and a PDF whose name hides its end behind a right-to-left override.
  await messageInput().click();
  await toolbarButton("Docs/Document").click();
  const files = page.locator('.system-sheet[data-pick-source="files"]');
  await files.waitFor({ timeout: HANG_GUARD_MS });
  await files.locator("input[type=file]").setInputFiles([
    { name: "fake.pdf", mimeType: "application/pdf", buffer: Buffer.from("only a text, not a PDF") },
    { name: "Rechnung\u202Eexe.pdf", mimeType: "application/pdf", buffer: pdf },
  ]);
  await el("securemail_new_mail_attachment_Rechnungexe.pdf").waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("securemail_new_mail_unsendable"), "the element securemail_new_mail_unsendable");
  const refused = await el("securemail_new_mail_unsendable").textContent();
  assert.ok(refused.includes("fake.pdf") && !refused.includes("Rechnung"), `only the text named .pdf is refused: ${refused}`);
  assert.equal(await el("securemail_new_mail_send").isDisabled(), true, "not sent without it, nor with it as a PDF");
  await settled(page);
  await shootLightAndDark(page, "securemail-compose-file-not-what-it-says");
  await el("securemail_new_mail_remove_fake.pdf").click();
  await eventually(() => visible(page, byTestId("securemail_new_mail_unsendable")).count(), 0, "the refusal gone with the file", 10000);
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "the mail can go with the real PDF", 10000);
});

test("a picture too large for the device, from the library or the camera, is not attached, and the composer says why", async () => {
  await openComposerWithCardSubject();
  const text = "Anbei das Foto der Karte.";
  await writeMessage(text);
  await messageInput().click();
  await toolbarButton("Docs/Document").click();
  const files = page.locator('.system-sheet[data-pick-source="files"]');
  await files.waitFor({ timeout: HANG_GUARD_MS });
  await files.locator("input[type=file]").setInputFiles([{ name: "Kartenantrag.pdf", mimeType: "application/pdf", buffer: pdf }]);
  await el("securemail_new_mail_attachment_Kartenantrag.pdf").waitFor({ timeout: HANG_GUARD_MS });

  // 30 MB: more than the device hands to the app; it is the app that says so, not the device.
  const large = Buffer.alloc(30 * 1024 * 1024, 0x20);
  for (const [source, button, name] of [["photoLibrary", "Docs/Image", "Karte.jpg"], ["camera", "Contact/Camera", "Karte-Rückseite.jpg"]]) {
    await messageInput().click();
    await toolbarButton(button).click();
    const sheet = page.locator(`.system-sheet[data-pick-source="${source}"]`);
    await sheet.waitFor({ timeout: HANG_GUARD_MS });
    await sheet.locator("input[type=file]").setInputFiles([{ name, mimeType: "image/jpeg", buffer: large }]);
    await eventually(() => visible(page, byTestId("securemail_new_mail_refused")).filter({ hasText: name }).count(), 1,
      `the composer names ${name}`, 15000);
    const said = await el("securemail_new_mail_refused").textContent();
    assert.ok(said.includes(`${name} was not attached: at 31.5 MB it is too large. Files of up to 10 MB can be attached.`), said);
    assert.equal(await page.locator("#notice").isVisible(), false, "the device shows no notice of its own");
    assert.equal(await attachmentRows().count(), 1, "the picture is not attached, the PDF stays");
    assert.equal(await messageInput().inputValue(), text, "the message stays as written");
    await eventually(() => visible(page, byTestId("securemail_image_picker")).count(), 0, "the picker closed", 10000);
  }
  await settled(page);
  await shootLightAndDark(page, "securemail-compose-picture-refused");
});

test("a file too large and a program are not attached, and the composer says why; the message stays", async () => {
  await openComposerWithCardSubject();
  const text = "Anbei der Kontoauszug und das Programm.";
  await writeMessage(text);

  // 30 MB: more than the device hands to the app and than the contract's 10 MB allowance.
  const large = Buffer.alloc(30 * 1024 * 1024, 0x20);
  pdf.copy(large);
  await messageInput().click();
  await toolbarButton("Docs/Document").click();
  const files = page.locator('.system-sheet[data-pick-source="files"]');
  await files.waitFor({ timeout: HANG_GUARD_MS });
  await files.locator("input[type=file]").setInputFiles([
    { name: "Kontoauszug.pdf", mimeType: "application/pdf", buffer: large },
    { name: "setup.exe", mimeType: "application/x-msdownload", buffer: Buffer.from("MZ\x90\x00") },
  ]);
  await untilVisible(page, byTestId("securemail_new_mail_refused"), "the element securemail_new_mail_refused");
  const said = await el("securemail_new_mail_refused").textContent();
  assert.match(said, /Kontoauszug\.pdf was not attached: at 31\.5 MB it is too large\. Files of up to 10 MB can be attached\./);
  assert.match(said, /setup\.exe was not attached: only files of these types can be attached: PDF, JPG, PNG\./);
  assert.equal(await attachmentRows().count(), 0, "neither file is attached");
  assert.equal(await messageInput().inputValue(), text, "the message stays as written");
  await settled(page);
  await shootLightAndDark(page, "securemail-compose-files-refused");

  // The next pick that attaches everything clears the refusal.
  await messageInput().click();
  await toolbarButton("Docs/Document").click();
  await files.waitFor({ timeout: HANG_GUARD_MS });
  await files.locator("input[type=file]").setInputFiles([{ name: "Kontoauszug-Mai.pdf", mimeType: "application/pdf", buffer: pdf }]);
  await el("securemail_new_mail_attachment_Kontoauszug-Mai.pdf").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => visible(page, byTestId("securemail_new_mail_refused")).count(), 0, "the refusal gone with the next pick", 10000);
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "the mail can go with the PDF", 10000);

  // The rows reach both edges of the screen; the attachments' section is inset alike on both.
  await settled(page);
  const display = await page.locator("#display").boundingBox();
  const insets = async (id) => {
    const box = await el(id).boundingBox();
    return [Math.round(box.x - display.x), Math.round(display.x + display.width - box.x - box.width)];
  };
  assert.deepEqual(await insets("securemail_new_mail_subject"), [0, 0], "the subject row spans the screen");
  assert.deepEqual(await insets("securemail_new_mail_recipient"), [0, 0], "the recipient row spans the screen");
  const [left, right] = await insets("securemail_new_mail_attachments");
  assert.equal(right, left, "the attachments' section is as far from either edge");
});
