// Hostile files handed to the app in Chromium, on the offline demo: through the device's file
// chooser into a secure mail (names that climb out of the folder, hide their type behind dots or
// blanks, turn the text around, break the line or carry control characters, a name of 255 bytes,
// many letters beyond ASCII; random bytes named .pdf, a PDF cut short, one locked by a password,
// a PNG declaring ten billion pixels and a PDF whose image declares 60000 x 60000), and through
// the panel's "open with the app" into the inbox. Names reach the screen, the disk and the bank
// without the tricks; bad files get a clear message in the app's words, damaged and locked PDFs
// at their rows before anything is sent; nothing is written outside the app's data folder and
// the app ends cleanly. Screenshots light and dark.
import assert from "node:assert/strict";
import { readFileSync, readdirSync, rmSync } from "node:fs";
import path from "node:path";
import { after, before, beforeEach, test } from "node:test";
import { fileURLToPath } from "node:url";
import { deflateSync } from "node:zlib";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, untilVisible, visible } from "../lib/page.mjs";
import { activateAndLogIn, appText } from "../lib/road.mjs";

const repository = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
let folder;
let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const attachmentRows = () => visible(page, '#display [data-testid^="securemail_new_mail_attachment_"]');
const rowNames = async (prefix) =>
  (await visible(page, `#display [data-testid^="${prefix}"]`).evaluateAll((rows) => rows.map((r) => r.dataset.testid)))
    .map((id) => id.slice(prefix.length)).sort();

/** Characters no name may show: controls (C0, DEL, C1), line and paragraph separators, direction marks. */
const tricks = /[\u0000-\u001f\u007f-\u009f\u2028\u2029\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/u;

// A real one-page PDF of the demo's documents, and the hostile contents.
const pdf = Buffer.from(readFileSync(path.join(repository, "resources", "VestrelSDK_VestrelDocuments.bundle",
  "download_document_DOC-202611-01_response.txt"), "latin1").replace(/\s/g, ""), "base64");
let seed = 11;
const noise = Buffer.alloc(32 * 1024).map(() => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
const cutShort = pdf.subarray(0, Math.floor(pdf.length / 3));
const locked = Buffer.from(
  "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n" +
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >> endobj\n" +
    // The standard handler, revision 2: the empty password matches neither entry.
    `4 0 obj << /Filter /Standard /V 1 /R 2 /Length 40 /P -44 /O <${"a".repeat(64)}> /U <${"5".repeat(64)}> >> endobj\n` +
    `trailer << /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<${"1".repeat(32)}> <${"1".repeat(32)}>] >>\n%%EOF\n`);
/** A PNG whose header declares 100000 x 100000 pixels over a few hundred bytes of data. */
function pixelBomb() {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(100000, 0);
  header.writeUInt32BE(100000, 4);
  header.set([8, 2, 0, 0, 0], 8);
  // One black row of the ten billion pixels.
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
    chunk("IDAT", deflateSync(Buffer.alloc(100000 * 3 + 1))), chunk("IEND", Buffer.alloc(0))]);
}

/** A one-page PDF (200 x 200 points) drawing, over the square from (50, 50) to (150, 150), an
 * image that declares 60000 x 60000 grey samples and holds 64, read inverted: black wherever it is
 * drawn. */
function hugeImagePdf() {
  const samples = Buffer.alloc(64, 0xff);
  const content = Buffer.from("q 100 0 0 100 50 50 cm /Im1 Do Q\n", "latin1");
  const bodies = [
    Buffer.from("<< /Type /Catalog /Pages 2 0 R >>"),
    Buffer.from("<< /Type /Pages /Kids [3 0 R] /Count 1 >>"),
    Buffer.from("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im1 5 0 R >> >> /Contents 4 0 R >>"),
    Buffer.concat([Buffer.from(`<< /Length ${content.length} >>\nstream\n`), content, Buffer.from("endstream")]),
    Buffer.concat([Buffer.from("<< /Type /XObject /Subtype /Image /Width 60000 /Height 60000 /ColorSpace /DeviceGray " +
      `/BitsPerComponent 8 /Decode [1 0] /Length ${samples.length} >>\nstream\n`), samples, Buffer.from("\nendstream")]),
  ];
  const parts = [Buffer.from("%PDF-1.4\n")];
  const offsets = [];
  let length = parts[0].length;
  bodies.forEach((body, i) => {
    const object = Buffer.concat([Buffer.from(`${i + 1} 0 obj\n`), body, Buffer.from("\nendobj\n")]);
    offsets.push(length);
    parts.push(object);
    length += object.length;
  });
  const table = `xref\n0 ${bodies.length + 1}\n0000000000 65535 f \n` +
    offsets.map((offset) => `${String(offset).padStart(10, "0")} 00000 n \n`).join("") +
    `trailer\n<< /Size ${bodies.length + 1} /Root 1 0 R >>\nstartxref\n${length}\n%%EOF\n`;
  return Buffer.concat([...parts, Buffer.from(table)]);
}

/** Every file below the test's folder, as paths relative to it. */
function filesBelow(root, at = root) {
  return readdirSync(at, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(at, entry.name);
    return entry.isDirectory() ? filesBelow(root, full) : [path.relative(root, full)];
  });
}

before(async () => {
  folder = keptDataFolder();
  // Without a runtime folder of its own the app keeps its temporary files in its data folder:
  // everything it writes stays below the test's folder, where the test can see it.
  hvk = await startHvk(hvkBinary(), ["--language", "en"], folder, { XDG_RUNTIME_DIR: "" });
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  await activateAndLogIn(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  // A preview left open by a failed test covers the screens below it.
  if (await button("Done").isVisible().catch(() => false)) {
    await button("Done").click();
    await settled(page);
  }
  if (await visible(page, byTestId("securemail_new_mail")).count()) {
    // A written draft is closed only after the question.
    const composers = () => visible(page, byTestId("securemail_new_mail")).count();
    await el("securemail_new_mail_cancel").click();
    await eventually(async () => (await composers()) === 0 || (await button("Discard draft").isVisible()), true,
      "the composer closed or asks about the draft");
    if (await composers()) await button("Discard draft").click();
    await eventually(composers, 0, "the composer closed");
  }
  await backToRoot(page);
  if (await visible(page, byTestId("global_menu")).count()) {
    await button("Cancel").click();
    await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed");
  }
  await settled(page);
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
  assert.deepEqual(pageErrors, []);
});

async function openComposerWithSubject() {
  await openTab(page, "Home");
  await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
  await el("global_menu_item_//securemails").click();
  await untilVisible(page, byTestId("securemail_mailbox"), "the element securemail_mailbox");
  await el("securemail_mailbox_new_mail").click();
  await untilVisible(page, byTestId("securemail_new_mail_subject"), "the element securemail_new_mail_subject");
  await settled(page);
  await el("securemail_new_mail_subject").click();
  const subject = visible(page, byTestId("securemail_selection_row")).filter({ hasText: "Card lost or damaged" }).last();
  await subject.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await subject.click();
  await untilVisible(page, byTestId("securemail_new_mail_recipient"), "the element securemail_new_mail_recipient");
  const message = visible(page, `${byTestId("securemail_new_mail_message")} textarea`).last();
  await message.click();
  await page.keyboard.insertText("Anbei die Unterlagen.");
}

/** Hands `files` ({ name, buffer }) to the composer through the device's file chooser. */
async function pickFiles(files) {
  await visible(page, `${byTestId("securemail_new_mail_message")} textarea`).last().click();
  await el("keyboard_accessory_Icons/Docs/Document/Outlined-30").click();
  const sheet = page.locator('.system-sheet[data-pick-source="files"]');
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  await sheet.locator("input[type=file]").setInputFiles(files.map((f) => ({ mimeType: "application/pdf", ...f })));
}

async function sendAndOpenSent() {
  await eventually(() => el("securemail_new_mail_send").isDisabled(), false, "sending is offered");
  await el("securemail_new_mail_send").click();
  await eventually(() => visible(page, byTestId("securemail_new_mail")).count(), 0, "the composer closed");
  await untilVisible(page, byTestId("securemail_mailbox_sent_banner"), "the element securemail_mailbox_sent_banner");
  await el("securemail_mailbox_sent").click();
  await untilVisible(page, byTestId("securemail_list"), "the element securemail_list");
  // The newest sent mail stands first.
  await visible(page, '#display [data-testid^="securemail_row_SENT-"]').first().click();
  await untilVisible(page, byTestId("securemail_details"), "the element securemail_details");
}

test("oddly named files are attached, stored and sent under their plain names", async () => {
  await openComposerWithSubject();
  const umlauts = "äöü文書αβ".repeat(8) + ".pdf";
  const long = "n".repeat(251) + ".pdf";
  const given = {
    "../x.pdf": "x.pdf",
    " .pdf": "file.pdf",
    "Rechnung\u202Efdp.exe.pdf": "Rechnungfdp.exe.pdf",
    "\u2067Beleg\u2069\u200F.pdf": "Beleg.pdf",
    "Zeile\u2028zwei.pdf": "Zeilezwei.pdf",
    "Steuer\u0085\u009B31m.pdf": "Steuer31m.pdf",
    "Null\u0000Byte\u0007.pdf": "NullByte.pdf",
    [umlauts]: umlauts,
    [long]: long,
  };
  // Each its own bytes: the same bytes under the same name are one file.
  await pickFiles(Object.keys(given).map((name, i) => ({ name, buffer: Buffer.concat([pdf, Buffer.from(`%${i}\n`)]) })));
  const shown = Object.values(given).sort();
  const same = (expected) => (names) => JSON.stringify(names) === JSON.stringify(expected);
  await eventually(() => rowNames("securemail_new_mail_attachment_"), same(shown), "every file attached under its plain name");
  for (const text of await attachmentRows().allTextContents()) assert.doesNotMatch(text, tricks, `a row shows a trick: ${JSON.stringify(text)}`);
  // The 255 bytes stay whole, and the composer says why the mail cannot go with them.
  assert.ok((await el(`securemail_new_mail_attachment_${long}`).textContent()).includes(appText("securemail_module_new_mail_attachment_long_file_name_text")));
  assert.equal(await el("securemail_new_mail_send").isDisabled(), true);
  await settled(page);
  await shootLightAndDark(page, "hostile-files-odd-names");

  // On disk: one file per name, each in its own folder below the picked files, nothing beside.
  const picked = filesBelow(folder).filter((file) => file.split(path.sep).includes("picked"));
  assert.deepEqual(picked.map((file) => path.basename(file)).sort(), shown);
  for (const file of picked) {
    const parts = file.split(path.sep);
    assert.equal(parts.at(-3), "picked", `${file} lies one folder below the picked files`);
    assert.equal(parts[0], "data", `${file} lies in the app's data folder`);
  }

  await el(`securemail_new_mail_remove_${long}`).click();
  await sendAndOpenSent();
  const sent = await rowNames("securemail_details_attachment_");
  assert.equal(sent.length, shown.length - 1, "every other file was sent");
  const sentNames = (await visible(page, '#display [data-testid^="securemail_details_attachment_"]').allTextContents())
    .map((text) => text.replace(/- \d+ KB$/, "")).sort();
  assert.deepEqual(sentNames, shown.filter((name) => name !== long));
  await tapBack(page);
});

test("bad contents: damaged and locked PDFs say why at their rows and keep the mail from going; huge pictures are bounded", async () => {
  await openComposerWithSubject();
  await pickFiles([
    { name: "random.pdf", buffer: noise },
    { name: "cut-short.pdf", buffer: cutShort },
    { name: "locked.pdf", buffer: locked },
    { name: "bomb.png", buffer: pixelBomb(), mimeType: "image/png" },
    { name: "huge-image.pdf", buffer: hugeImagePdf() },
  ]);
  await eventually(() => attachmentRows().count(), 5, "the five files attached");
  await untilVisible(page, byTestId("securemail_new_mail_unsendable"), "the element securemail_new_mail_unsendable");
  const unsendable = await el("securemail_new_mail_unsendable").textContent();
  for (const name of ["random.pdf", "cut-short.pdf", "locked.pdf"]) assert.ok(unsendable.includes(name), `${name} is named: ${unsendable}`);
  for (const name of ["bomb.png", "huge-image.pdf"]) assert.ok(!unsendable.includes(name), `${name} may go: ${unsendable}`);
  // Each damaged or locked PDF says why at its own row, in the viewer's words.
  const reasons = {
    "cut-short.pdf": appText("documents_viewer_document_unreadable_message"),
    "locked.pdf": appText("documents_viewer_document_locked_message"),
  };
  for (const [name, reason] of Object.entries(reasons)) {
    const row = el(`securemail_new_mail_attachment_${name}`);
    await eventually(() => row.textContent(), (text) => text.includes(reason), `the reason at ${name}`);
  }
  assert.equal(await visible(page, '#display [data-testid^="securemail_new_mail_damaged_"]').count(), 2, "only the two say so");
  assert.equal(await el("securemail_new_mail_send").isDisabled(), true, "not sent with files the bank cannot open");
  await settled(page);
  await shootLightAndDark(page, "hostile-files-damaged-pdfs");
  for (const name of ["random.pdf", "cut-short.pdf", "locked.pdf"]) await el(`securemail_new_mail_remove_${name}`).click();
  await eventually(() => visible(page, byTestId("securemail_new_mail_unsendable")).count(), 0, "the refusal gone with the files");
  assert.equal(await visible(page, `${byTestId("securemail_new_mail_message")} textarea`).last().inputValue(), "Anbei die Unterlagen.",
    "the message is kept");
  await sendAndOpenSent();

  const rows = visible(page, '#display [data-testid^="securemail_details_attachment_"]');
  await eventually(() => rows.count(), 2, "the two sent files");
  // The pixel bomb went as the bytes it is: the app never decodes a file it only sends. Its
  // preview says it is too large instead of handing ten billion pixels to the page.
  await rows.filter({ hasText: "bomb.png" }).first().click();
  await untilVisible(page, byTestId("securemail_preview_too_large"), "the element securemail_preview_too_large");
  assert.ok((await el("securemail_preview_too_large").textContent()).includes(appText("documents_viewer_document_too_large_message")));
  assert.equal(await visible(page, byTestId("securemail_preview_image")).count(), 0);
  await settled(page);
  await shootLightAndDark(page, "hostile-files-picture-too-large");
  await button("Done").click();
  await eventually(() => visible(page, byTestId("securemail_preview_too_large")).count(), 0, "the preview closed");

  // The PDF's page is drawn with a grey crossed box where the huge image was left out.
  await rows.filter({ hasText: "huge-image.pdf" }).first().click();
  await page.waitForFunction(() => {
    const img = document.querySelector('#display [data-testid="pdf_page_1"] img');
    return img && img.complete && img.naturalWidth > 0;
  }, null, { timeout: HANG_GUARD_MS });
  const shade = await page.evaluate(() => {
    const img = document.querySelector('#display [data-testid="pdf_page_1"] img');
    const canvas = document.createElement("canvas");
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(img, 0, 0);
    // Half way across the image, a quarter up from its bottom: off the box's diagonals.
    const at = (x, y) => [...context.getImageData(Math.round(x * img.naturalWidth), Math.round(y * img.naturalHeight), 1, 1).data];
    return { box: at(0.5, 0.625), paper: at(0.1, 0.5) };
  });
  for (const value of shade.box.slice(0, 3)) assert.ok(value > 200 && value < 240, `the box is light grey, not the image: ${shade.box}`);
  assert.deepEqual(shade.paper.slice(0, 3), [255, 255, 255]);
  await settled(page);
  await shootLightAndDark(page, "hostile-files-huge-image-left-out");
  await button("Done").click();
  await eventually(() => visible(page, byTestId("document_viewer")).count(), 0, "the viewer closed");
  await tapBack(page);
});

test("files opened with the app land in its inbox under their plain names, nothing beside it", async () => {
  const before = filesBelow(folder);
  const added = () => filesBelow(folder).filter((file) => !before.includes(file));
  const opened = [
    ["Rechnung\u202Efdp.exe.pdf", "Rechnungfdp.exe.pdf"],
    [" .pdf", "file.pdf"],
    ["Zeile\u2028zwei\u0085.pdf", "Zeilezwei.pdf"],
  ];
  for (const [name, kept] of opened) {
    // Each file replaces the wizard the one before opened: its screen is told apart by a mark.
    await page.evaluate(() => {
      for (const node of document.querySelectorAll('#display [data-testid="invalid_file_view"]')) node.dataset.earlier = "1";
    });
    await page.setInputFiles("#open-file", { name, mimeType: "application/pdf", buffer: cutShort });
    assert.equal(await page.locator("#open-error").textContent(), "", "the panel handed the file over");
    // The damaged PDF holds no bill: the QR wizard's invalid-file screen.
    await visible(page, '#display [data-testid="invalid_file_view"]:not([data-earlier])').first().waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    // The file shown lies in the inbox under its plain name; the one before, which held no bill
    // either, went with its screen.
    await eventually(() => added().map((file) => path.basename(file)).join(", "), kept,
      `${JSON.stringify(name)}: the inbox holds its plain name only`, 10000);
    for (const file of added()) assert.equal(path.dirname(file), path.join("data", "Inbox"), `${file} lies in the inbox`);
  }
});
