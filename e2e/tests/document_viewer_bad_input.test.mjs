// The document viewer with bad answers of the back-end, in the offline demo on a copy of the
// resources whose document answers are spoiled: a file that is no PDF, a PDF cut short, and a
// download that never reaches 100. Each ends in its banner, with no document, no running
// loading cover and no share to offer. Screenshots light and dark.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

const repository = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const notPdf = "DOC-202611-04";
const cutShort = "DOC-202610-03";
const neverReady = "DOC-202607-03";

let demo;
let page;
let resources;

function base64Lines(bytes) {
  return Buffer.from(bytes).toString("base64").replace(/(.{76})/g, "$1\n") + "\n";
}

/** A copy of the app's resources with the three documents' answers spoiled. */
function spoiledResources() {
  const folder = mkdtempSync(path.join(tmpdir(), "hvk-viewer-"));
  cpSync(path.join(repository, "resources"), folder, { recursive: true });
  const bundle = path.join(folder, "VestrelSDK_VestrelDocuments.bundle");
  writeFileSync(path.join(bundle, `download_document_${notPdf}_response.txt`),
    base64Lines(Buffer.from("<html><body><h1>502 Bad Gateway</h1></body></html>")));
  const whole = Buffer.from(readFileSync(path.join(bundle, `download_document_${cutShort}_response.txt`), "latin1")
    .replace(/\s/g, ""), "base64");
  writeFileSync(path.join(bundle, `download_document_${cutShort}_response.txt`), base64Lines(whole.subarray(0, whole.length / 3)));
  const inProgress = { progress: 40, downloadId: `DL-${neverReady}`, links: { downloadUrl: { href: `/edocuments/${neverReady}` } } };
  writeFileSync(path.join(bundle, `prepare_document_for_download_${neverReady}_response.json`), JSON.stringify(inProgress));
  writeFileSync(path.join(bundle, `download_state_DL-${neverReady}_response.json`), JSON.stringify(inProgress));
  return folder;
}

async function openDocument(id) {
  await page.fill("#open-url", `//e-documents/detail?documentId=${id}`);
  await page.click("#open-url-send");
  await visible(page, byTestId("document_content")).last().waitFor({ timeout: HANG_GUARD_MS });
}

async function closeViewer() {
  await visible(page, byTestId("document_content_close")).last().click();
  await page.waitForSelector(`${byTestId("document_content")} >> visible=true`, { state: "detached" });
}

/** The banner shows, and with it no document, no loading cover and a share button that cannot be used. */
async function endsInBanner(banner) {
  await visible(page, byTestId(banner)).last().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await visible(page, byTestId("document_content_viewer")).count(), 0, "a document shows");
  await eventually(() => visible(page, `${byTestId("document_content")} ${byTestId("loading_view")}`).count(), 0,
    "the loading cover has gone");
  assert.ok(await visible(page, byTestId("document_content_share")).last().isDisabled(), "the share button offers nothing");
}

before(async () => {
  resources = spoiledResources();
  demo = await startLoggedInDemo(["--language", "en"], { HVK_RESOURCES: resources });
  page = demo.page;
  // Routes go to the logged-in root once it stands; opened while it still builds, a presentation
  // can be lost with the level it was made on.
  await visible(page, byTestId("home_screen")).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => {
  await demo?.end();
  if (resources) rmSync(resources, { recursive: true, force: true });
});

test("a file that is no PDF says the document cannot be shown", async () => {
  await openDocument(notPdf);
  await endsInBanner("document_content_unreadable");
  await shootLightAndDark(page, "document-viewer-not-pdf");
  await closeViewer();
});

test("a PDF cut short says the document cannot be shown", async () => {
  await openDocument(cutShort);
  await endsInBanner("document_content_unreadable");
  await closeViewer();
});

test("a download that never gets ready ends with the cannot-be-downloaded banner", async () => {
  await openDocument(neverReady);
  // The demo polls every 2 seconds and gives up after 5 tries.
  await endsInBanner("document_content_download_failed");
  await shootLightAndDark(page, "document-viewer-never-ready");
  await closeViewer();
});
