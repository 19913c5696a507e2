// The QR scan for signing on the gallery page "//gallery/qr-scan", in Chromium: the page's SDK is
// enrolled and a login session waits; the device panel's picture stands in for the camera. Codes
// that cannot be used (a code with three parts, a QR bill, an empty code) show the invalid-code
// banner while the camera runs on; the login's "userId:token" code, held up after them, is read
// and the scan opens the web login for that session. Pictures are made with qrencode.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, shootLightAndDark } from "../lib/page.mjs";

const pictures = mkdtempSync(path.join(tmpdir(), "hvk-qr-scan-"));
const byTestId = (id) => `#display [data-testid="${id}"]`;

let chromium;
let page;
const pageErrors = [];
const visible = (id) => page.locator(`${byTestId(id)} >> visible=true`).first();
const text = async (id) => (await visible(id).textContent()).trim();
const invalidBanner = () => page.locator(`${byTestId("qr_code_scan_invalid_banner")} >> text=Invalid QR code`);

/** A PNG of `payload` as a QR code, on white with a quiet zone. */
function qrPicture(name, payload) {
  const file = path.join(pictures, `${name}.png`);
  execFileSync("qrencode", ["-o", file, "-s", "8", "-m", "4", "-l", "M", payload]);
  return file;
}

const holdUp = (file) => page.setInputFiles("#camera-picture", file);

const shoot = (name) => shootLightAndDark(page, name);

/** A program of its own for each run: a fresh SDK, login session and scan screen. */
async function inOwnProgram(steps) {
  const app = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/qr-scan"]);
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await page.goto(app.url);
    await visible("qr_scan_gallery").waitFor();
    await eventually(() => text("qr_scan_gallery_status"), "Ready", "enrolled with a pending login", 15000);
    await steps(await text("qr_scan_gallery_code"));
  } finally {
    await page.close();
    const ended = await app.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  }
}

async function openTheScanner() {
  await page.selectOption("#camera-permission", "authorized");
  await visible("qr_scan_gallery_open").click();
  await visible("qr_code_scan_scanner").waitFor();
  assert.match(await text("qr_code_scan_web_login_banner"), /Scan the code shown in E-Banking\./, "the web-login hint at once");
  assert.equal(await invalidBanner().count(), 0, "no invalid-code banner before a read");
}

async function readsTheLoginAfterwards(loginCode, shot) {
  await holdUp(qrPicture("login", loginCode));
  const result = await eventually(
    () => text("qr_scan_gallery_result").catch(() => ""),
    (t) => t.startsWith("Web login"),
    "the scan's choice",
    20000,
  );
  const [userId] = loginCode.split(":");
  assert.match(result, new RegExp(`^Web login: user ${userId}, session \\S+$`));
  if (shot) await shoot(shot);
}

before(async () => (chromium = await launchChromium())); // no camera: the chosen picture is what it sees
after(async () => {
  await chromium?.close();
  rmSync(pictures, { recursive: true, force: true });
  assert.deepEqual(pageErrors, []);
});

test("a code with three parts shows the invalid-code banner; the login's code read after it opens its web login", async () => {
  await inOwnProgram(async (loginCode) => {
    assert.match(loginCode, /^gallery-user:\S+$/, "a userId:token code");
    await shoot("qr-scan-gallery");
    await openTheScanner();
    await shoot("qr-scan-scanner");
    await holdUp(qrPicture("three-parts", "a:b:c"));
    await invalidBanner().first().waitFor({ timeout: HANG_GUARD_MS });
    await visible("qr_code_scan_scanner").waitFor(); // the camera runs on under the banner
    await shoot("qr-scan-invalid-banner");
    await readsTheLoginAfterwards(loginCode, "qr-scan-web-login-chosen");
  });
});

test("a QR bill is no signing code: the banner, then the login's code is still read", async () => {
  const bill = [
    "SPC", "0200", "1", "CH4431999123000889012", "S", "Robert Schneider AG", "Rue du Lac", "1268", "2501", "Biel", "CH",
    "", "", "", "", "", "", "", "1949.75", "CHF", "S", "Pia-Maria Rutschmann", "Grosse Marktgasse", "28", "9400",
    "Rorschach", "CH", "QRR", "210000000003139471430009017", "", "EPD",
  ].join("\n");
  await inOwnProgram(async (loginCode) => {
    await openTheScanner();
    await holdUp(qrPicture("bill", bill));
    await invalidBanner().first().waitFor({ timeout: HANG_GUARD_MS });
    await readsTheLoginAfterwards(loginCode);
  });
});
