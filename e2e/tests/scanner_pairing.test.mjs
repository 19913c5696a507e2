// Scanner pairing in Chromium against an e-banking web session simulated on loopback
// (lib/scanner_session.mjs): hvk runs in live mode on that back-end, not activated, and is used
// as a scanner only. A pairing link is asked about first: refused, nothing is sent; accepted,
// the bill held up to the camera (the panel's "Use a picture instead") reaches the web session's
// page. When the web session has ended, the screen says so on its next appearance; "Pair again"
// and the web page's own pairing code, scanned with the camera, pair the phone anew.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, screenshots, settled, shootDevice, visible, untilVisible } from "../lib/page.mjs";
import { startScannerSession } from "../lib/scanner_session.mjs";

// The shared test bills, beside the main checkout or beside a worktree's folder.
const bills = [
  path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images"),
  path.resolve(import.meta.dirname, "../../../../shared/testdata/qrbill/images"),
].find((folder) => existsSync(folder));
const haveBills = bills !== undefined;

let folder;
let web;
let app;
let chromium;
let page;
let sessionPage;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
// A button of a screen that is closing takes no taps: never the one to press.
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const alertButton = (label) => page.locator("#display .alert-layer button >> visible=true").filter({ hasText: label }).last();
const holdUp = (file) => page.setInputFiles("#camera-picture", file);
const receivedBills = () => sessionPage.locator("#bills .bill").allTextContents();

/** Whether the user sees `id` in its middle: it, or something inside it, is painted topmost there. */
const paintedOnTop = (id) =>
  page.locator(byTestId(id)).last().evaluate((target) => {
    const box = target.getBoundingClientRect();
    const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    return box.height > 0 && (top === target || target.contains(top));
  });

/** A PNG of `payload` as a QR code, on white with a quiet zone. */
function qrPicture(name, payload) {
  const file = path.join(folder, `${name}.png`);
  execFileSync("qrencode", ["-o", file, "-s", "8", "-m", "4", "-l", "M", payload]);
  return file;
}

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

/** Closes the scanner with its toolbar's Cancel and waits until it has gone. */
async function closeScanner() {
  await button("Cancel").click();
  await eventually(() => count("scanner_plus_view"), 0, "the scanner closed", 10000);
  await settled(page);
}

async function shootSessionPage(name) {
  mkdirSync(screenshots, { recursive: true });
  await sessionPage.reload();
  await sessionPage.screenshot({ path: path.join(screenshots, `${name}.png`) });
}

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), "hvk-scanner-pairing-"));
  web = await startScannerSession(folder);
  app = await startHvk(hvkBinary(), ["--language", "en", "--base-url", web.baseUrl]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(app.url);
  await page.uncheck("#follow-visibility");
  await page.selectOption("#camera-permission", "authorized");
  // Not activated: the start screen offers the scanner on its own.
  await button("Later").click({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("not_activated_scanner_plus"), "the element not_activated_scanner_plus");
  await settled(page);
  sessionPage = await chromium.browser.newPage({ viewport: { width: 800, height: 700 } });
  await sessionPage.goto(web.pageUrl);
});

after(async () => {
  await chromium?.close();
  const ended = await app?.stop();
  await web?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
  assert.deepEqual(pageErrors, []);
});

test("a pairing link is asked about: refused, nothing is sent; accepted, a scanned bill reaches the web session",
  { skip: !haveBills }, async () => {
    await openRoute(web.pairingRoute);
    await untilVisible(page, byTestId("scanner_plus_view"), "the element scanner_plus_view");
    const question = visible(page, "#display .alert-layer").last();
    await question.getByText("Pair with this E-Banking session?").waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    await shootDevice(page, "scanner-pairing-link-question");
    assert.equal(web.session.approvals.length, 0, "nothing is sent while the question is open");

    await alertButton("Cancel").click();
    await el("scanner_plus_pairing_overlay").waitFor();
    // Still pairing: a bill is no pairing code, and nothing reaches the web session.
    await holdUp(path.join(bills, "full.png"));
    await visible(page, byTestId("scanner_plus_banner_wrong_qr_code")).getByText("Pairing failed").waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(web.session.approvals.length, 0, "a refused pairing is never approved");
    assert.equal(web.session.bills.length, 0, "nothing is sent to a session the user refused");
    await holdUp(qrPicture("blank", "nothing to pair with"));
    await closeScanner();

    await openRoute(web.pairingRoute);
    await visible(page, "#display .alert-layer").last().getByText("Pair with this E-Banking session?").waitFor({ timeout: HANG_GUARD_MS });
    await alertButton("Pair").click();
    await visible(page, byTestId("scanner_plus_banner_successful_pairing")).getByText("Paired with E-Banking")
      .waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(web.session.approvals.length, 1);
    assert.equal(web.session.approvals[0].id, web.pairingCode, "the link's whole identifier, as one path segment");
    await el("scanner_plus_bill_overlay").waitFor();
    await settled(page);
    await shootDevice(page, "scanner-pairing-paired");

    await holdUp(path.join(bills, "full.png"));
    await visible(page, byTestId("scanner_plus_banner_successful_submitting_data")).getByText("QR-bill sent")
      .waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    assert.ok(await paintedOnTop("scanner_plus_banner_successful_submitting_data"), "the banner lies over the picture");
    await shootDevice(page, "scanner-pairing-bill-sent");
    await eventually(receivedBills, (b) => b.length >= 1 && b[0] === "Test Recipient AG: EUR 1337.42",
      "the web session's page lists the bill", 10000);
    assert.match(web.session.bills[0].text, /^SPC\r?\n0200\r?\n/, "the bill's own text, Base64 on the way");
    // Kept in view, the bill goes again once the pause after the last send is over.
    await eventually(() => web.session.bills.length, (n) => n >= 2, "the bill in view sent again", 10000);
    assert.ok(web.session.bills[1].at - web.session.bills[0].at >= 1400,
      `sent again only after the pause (${web.session.bills[1].at - web.session.bills[0].at} ms)`);
    await holdUp(qrPicture("blank-2", "nothing to send"));
    await shootSessionPage("scanner-pairing-web-session");
    await closeScanner();
  });

test("an ended web session is reported on the next visit; pairing again with the page's code works", { skip: !haveBills },
  async () => {
    web.session.alive = false;
    await el("not_activated_scanner_plus").click();
    // Still paired from before: the screen checks the session as it appears.
    await visible(page, byTestId("scanner_plus_banner_inactive_session")).getByText("No active E-Banking session")
      .waitFor({ timeout: HANG_GUARD_MS });
    assert.ok(web.session.verifications.length >= 1);
    await settled(page);
    await shootDevice(page, "scanner-pairing-inactive-session");
    const sent = web.session.bills.length;
    const refused = web.session.refused.length;
    // A bill in view of an ended session is not sent. The camera's frames are read in turn, so
    // once the pairing below has gone through, every frame of this bill has been read.
    await holdUp(path.join(bills, "full.png"));

    // The user logs in to E-Banking again; its page shows the code to scan.
    web.session.alive = true;
    web.session.paired = false;
    await el("scanner_plus_reset_pairing").click();
    await untilVisible(page, byTestId("scanner_plus_pairing_overlay"), "the element scanner_plus_pairing_overlay");
    await settled(page);
    // The mask and its texts lie over the picture, within the screen.
    const screen = await el("scanner_plus_view").boundingBox();
    const overlay = await el("scanner_plus_pairing_overlay").boundingBox();
    assert.ok(overlay.y + overlay.height <= screen.y + screen.height + 1, `the overlay ends with the screen: ${JSON.stringify(overlay)}`);
    await visible(page, "#display").getByText("Pair with E-Banking").last().evaluate((title) => {
      const box = title.getBoundingClientRect();
      const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      if (!(top === title || title.contains(top))) throw new Error("the pairing title is covered");
    });
    await shootDevice(page, "scanner-pairing-pairing");
    await holdUp(web.codePicture);
    await visible(page, byTestId("scanner_plus_banner_successful_pairing")).getByText("Paired with E-Banking")
      .waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(web.session.approvals.at(-1).id, web.pairingCode, "the whole text of the scanned code");
    await holdUp(path.join(bills, "full.png"));
    await eventually(() => web.session.bills.length, (n) => n > sent, "the bill reached the new session", 15000);
    assert.deepEqual(web.session.refused.slice(refused), [], "nothing was sent to the ended session");
    await holdUp(qrPicture("blank-3", "nothing to send"));
    await closeScanner();
    assert.deepEqual(web.session.others, [], "no other call reached the back-end");
  });
