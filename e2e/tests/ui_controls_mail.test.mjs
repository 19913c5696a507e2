// The controls secure mail needs of the UI layer, on the gallery page "//gallery/mail-controls":
// the message field grows and shrinks with its text and shows its attachment buttons above the
// keyboard while edited; the device's picker sheet gives several files at once, a photo from the
// library and a picture from the camera (Chromium's fake capture device), each re-encoded by the
// app; an attachment opens in the preview; list rows are chosen several at a time in edit mode (a
// disabled one cannot be); a section header stays pinned while its rows scroll. Light and dark.
import assert from "node:assert/strict";
import { deflateSync } from "node:zlib";
import { after, before, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootDevice, shootLightAndDark } from "../lib/page.mjs";

/** A small real PNG: `width` x `height` pixels of one colour. */
function pngOf(width, height, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(body));
    return Buffer.concat([length, body, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) rows.set([r, g, b], y * (width * 3 + 1) + 1 + x * 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const pdf = Buffer.from("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
const toolbarButton = (name) => byTestId(`keyboard_accessory_Icons/${name}/Outlined-30`);
const field = "#display textarea.grows";

describe("the mail controls of the UI layer", () => {
  let app, chrome, page;
  const errors = [];
  before(async () => {
    app = await startHvk(hvkBinary(), ["--open", "//gallery/mail-controls"]);
    chrome = await launchChromium(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);
    const context = await chrome.browser.newContext({ viewport: { width: 1200, height: 1000 }, permissions: ["camera"] });
    page = await context.newPage();
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(app.url);
    await page.locator(field).waitFor({ timeout: HANG_GUARD_MS });
  });
  after(async () => {
    await chrome?.close();
    await app?.stop();
  });

  const attachedCount = async () => parseInt(await page.locator(byTestId("gallery_mail_attachment_count")).innerText(), 10);
  const attachedNames = () => page.locator(byTestId("gallery_mail_attachment")).allInnerTexts();

  test("the message field grows by a line per new line and shrinks again; its toolbar shows only while it is edited", async () => {
    const input = page.locator(field);
    assert.equal(await input.getAttribute("placeholder"), "Write your message");
    assert.equal(await page.locator("#display .keyboard-accessory").isVisible(), false);
    await input.click();
    await eventually(() => page.locator("#display .keyboard-accessory").isVisible(), true, "the keyboard toolbar");
    // Editing: the placeholder goes away.
    await eventually(() => input.getAttribute("placeholder"), null, "no placeholder while editing");
    await page.keyboard.type("Dear bank,");
    await settled(page);
    const oneLine = (await input.boundingBox()).height;
    await page.keyboard.press("Enter");
    await page.keyboard.type("please find my documents attached.");
    await settled(page);
    const twoLines = (await input.boundingBox()).height;
    assert.ok(twoLines > oneLine + 10, `a second line makes it taller (${oneLine} -> ${twoLines})`);
    await page.keyboard.press("Enter");
    await page.keyboard.type("Kind regards");
    await settled(page);
    const threeLines = (await input.boundingBox()).height;
    assert.ok(threeLines > twoLines + 10, `a third line makes it taller (${twoLines} -> ${threeLines})`);
    for (let i = 0; i < "Kind regards".length + 1; i++) await page.keyboard.press("Backspace");
    await settled(page);
    assert.ok(Math.abs((await input.boundingBox()).height - twoLines) <= 1, "deleting the line shrinks it back");
    assert.equal(await input.inputValue(), "Dear bank,\nplease find my documents attached.");
    await shootLightAndDark(page, "mail-controls-message-field");
  });

  test("several files come at once from the device's picker; the same file again is kept once", async () => {
    await page.locator(field).click();
    await page.locator(toolbarButton("Docs/Document")).click();
    const sheet = page.locator('.system-sheet[data-pick-source="files"]');
    await sheet.waitFor();
    assert.equal(await sheet.locator("h2").innerText(), "Choose Files");
    await shootDevice(page, "mail-controls-file-picker");
    await sheet.locator("input[type=file]").setInputFiles([
      { name: "Statement 2026.pdf", mimeType: "application/pdf", buffer: pdf },
      { name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("Account 1: closed\nAccount 2: open\n") },
      // Larger than one message of the device: it travels in parts and arrives whole.
      { name: "Scan.pdf", mimeType: "application/pdf", buffer: Buffer.concat([pdf, Buffer.alloc(3_000_000 - pdf.length, 0x20)]) },
    ]);
    await eventually(attachedCount, 3, "three attachments", 15000);
    assert.deepEqual((await attachedNames()).map((t) => t.split("\n")[0]).sort(), ["Scan.pdf", "Statement 2026.pdf", "notes.txt"]);
    const scan = (await attachedNames()).find((t) => t.startsWith("Scan.pdf"));
    assert.match(scan, /3000 KB/);
    // Again the same file: still one entry for it.
    await page.locator(field).click();
    await page.locator(toolbarButton("Docs/Document")).click();
    await sheet.waitFor();
    await sheet.locator("input[type=file]").setInputFiles([{ name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("Account 1: closed\nAccount 2: open\n") }]);
    await eventually(() => sheet.count(), 0, "the picker closed");
    await settled(page);
    assert.equal(await attachedCount(), 3);
  });

  test("a photo from the library and a picture from the camera are re-encoded as JPEG files", async () => {
    await page.locator(field).click();
    await page.locator(toolbarButton("Docs/Image")).click();
    const photos = page.locator('.system-sheet[data-pick-source="photoLibrary"]');
    await photos.waitFor();
    await photos.locator("input[type=file]").setInputFiles([{ name: "IMG_0042.png", mimeType: "image/png", buffer: pngOf(40, 30, [200, 40, 40]) }]);
    await eventually(attachedCount, 4, "the photo attached");
    const names = (await attachedNames()).map((t) => t.split("\n")[0]);
    assert.ok(names.some((n) => /^[0-9A-F-]{36}\.jpg$/.test(n)), `a new JPEG file for the photo: ${names}`);

    await page.locator(field).click();
    await page.locator(toolbarButton("Contact/Camera")).click();
    const camera = page.locator('.system-sheet[data-pick-source="camera"]');
    await camera.waitFor();
    const shutter = camera.locator(".picker-shutter");
    await eventually(() => shutter.isEnabled(), true, "the camera's picture", 15000);
    await shootDevice(page, "mail-controls-camera");
    await shutter.click();
    await eventually(attachedCount, 5, "the camera's picture attached", 15000);
    const all = (await attachedNames()).map((t) => t.split("\n")[0]);
    assert.ok(all.some((n) => /^[0-9A-F-]{36}\.jpeg$/.test(n)), `a new JPEG file for the camera's picture: ${all}`);
    await shootLightAndDark(page, "mail-controls-attachments");
  });

  test("an attachment opens in the preview", async () => {
    const notes = page.locator(byTestId("gallery_mail_attachment")).filter({ hasText: "notes.txt" });
    await notes.click();
    const text = page.locator(byTestId("securemail_preview_text"));
    await text.waitFor();
    assert.match(await text.innerText(), /Account 2: open/);
    await shootLightAndDark(page, "mail-controls-preview");
    await page.locator(byTestId("done_button")).last().click();
    await eventually(() => text.count(), 0, "the preview closed");
  });

  test("in edit mode rows are chosen several at a time; a disabled one cannot be; leaving edit mode clears the choice", async () => {
    const selection = () => page.locator(byTestId("gallery_mail_selection")).innerText();
    const row = (id) => page.locator(`#display .editable-row:has([data-testid="gallery_mail_row_${id}"])`);
    assert.equal(await row("m1").getAttribute("role"), null, "no checkbox outside edit mode");
    await page.locator("#display .button.editButton").click();
    await eventually(() => row("m1").getAttribute("role"), "checkbox", "rows as checkboxes");
    await row("m1").click();
    await eventually(selection, "Selected: m1", "one chosen");
    await row("m3").click();
    await eventually(selection, "Selected: m1 m3", "two chosen");
    assert.equal(await row("m3").getAttribute("aria-checked"), "true");
    assert.equal(await row("m4").getAttribute("aria-disabled"), "true");
    await row("m4").click({ force: true });
    await row("m1").click();
    await eventually(selection, "Selected: m3", "m1 taken out again, m4 never in");
    await shootLightAndDark(page, "mail-controls-multi-select");
    await page.locator("#display .button.editButton").click();
    await eventually(selection, "Selected: none", "the choice cleared with edit mode");
  });

  test("a section's header stays at the top while its rows scroll under it", async () => {
    const scroller = page.locator(`${byTestId("gallery_mail_pinned_scroll")}`);
    await scroller.scrollIntoViewIfNeeded();
    const header = page.locator(byTestId("gallery_mail_pinned_header"));
    const line = page.locator("#display").getByText("Line 5", { exact: true });
    await settled(page);
    const headerBefore = (await header.boundingBox()).y;
    const lineBefore = (await line.boundingBox()).y;
    await scroller.evaluate((node) => {
      const scrolling = node.matches(".scroll") ? node : node.querySelector(".scroll") ?? node;
      scrolling.scrollTop = 300;
    });
    await settled(page);
    const lineAfter = (await line.boundingBox()).y;
    assert.ok(lineBefore - lineAfter > 100, `the rows scrolled (${lineBefore} -> ${lineAfter})`);
    const headerAfter = (await header.boundingBox()).y;
    assert.ok(Math.abs(headerAfter - headerBefore) <= 2, `the header stays at the top (${headerBefore} -> ${headerAfter})`);
    await shootLightAndDark(page, "mail-controls-pinned-header");
    assert.deepEqual(errors, []);
  });
});
