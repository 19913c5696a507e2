// The document viewer with bad answers of the back-end, in the offline demo on a copy of the
// resources whose document answers are spoiled: a file that is no PDF, random bytes, a PDF cut
// short, a PDF locked by a password, one beyond the size the viewer reads, and a download that
// never reaches 100. Each ends in its banner, which gives the reason in the app's words, with no
// document, no running loading cover and no share to offer. Screenshots light and dark.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";

const repository = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const notPdf = "DOC-202611-04";
const cutShort = "DOC-202610-03";
const neverReady = "DOC-202607-03";
const randomBytes = "DOC-202610-01";
const locked = "DOC-202610-02";
const tooLarge = "DOC-202611-01";

let demo;
let page;
let resources;

function base64Lines(bytes) {
  return Buffer.from(bytes).toString("base64").replace(/(.{76})/g, "$1\n") + "\n";
}

/** A one-page PDF whose trailer names `encrypt`: the standard handler with a user password. */
function lockedPdf() {
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
    // AES-256: the empty password matches neither entry, so the document stays locked.
    `<< /Filter /Standard /V 5 /R 6 /Length 256 /P -1028 /O <${"ab".repeat(48)}> /U <${"cd".repeat(48)}> ` +
      `/OE <${"ef".repeat(32)}> /UE <${"01".repeat(32)}> /Perms <${"23".repeat(16)}> ` +
      "/CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >> /StmF /StdCF /StrF /StdCF >>",
  ];
  let out = "%PDF-1.7\n";
  const offsets = objects.map((object, i) => {
    const at = out.length;
    out += `${i + 1} 0 obj\n${object}\nendobj\n`;
    return at;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n` + offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("");
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R /Encrypt 4 0 R /ID [<${"11".repeat(16)}> <${"11".repeat(16)}>] >>\n`;
  return Buffer.from(`${out}startxref\n${xref}\n%%EOF\n`, "latin1");
}

/** A copy of the app's resources with the documents' answers spoiled. */
function spoiledResources() {
  const folder = mkdtempSync(path.join(tmpdir(), "hvk-viewer-"));
  cpSync(path.join(repository, "resources"), folder, { recursive: true });
  const bundle = path.join(folder, "VestrelSDK_VestrelDocuments.bundle");
  writeFileSync(path.join(bundle, `download_document_${notPdf}_response.txt`),
    base64Lines(Buffer.from("<html><body><h1>502 Bad Gateway</h1></body></html>")));
  const whole = Buffer.from(readFileSync(path.join(bundle, `download_document_${cutShort}_response.txt`), "latin1")
    .replace(/\s/g, ""), "base64");
  writeFileSync(path.join(bundle, `download_document_${cutShort}_response.txt`), base64Lines(whole.subarray(0, whole.length / 3)));
  // Bytes that no reader takes for anything, and a whole PDF a megabyte beyond what the viewer reads.
  let seed = 7;
  const noise = Buffer.alloc(64 * 1024, 0).map(() => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
  writeFileSync(path.join(bundle, `download_document_${randomBytes}_response.txt`), base64Lines(noise));
  writeFileSync(path.join(bundle, `download_document_${locked}_response.txt`), base64Lines(lockedPdf()));
  const padded = Buffer.concat([whole, Buffer.from("%"), Buffer.alloc(33 * 1024 * 1024, "x"), Buffer.from("\n")]);
  writeFileSync(path.join(bundle, `download_document_${tooLarge}_response.txt`), base64Lines(padded));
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

/** The banner shows (saying `text` when given), and with it no document, no loading cover and a share
 * button that cannot be used. */
async function endsInBanner(banner, text) {
  await visible(page, byTestId(banner)).last().waitFor({ timeout: HANG_GUARD_MS });
  if (text) assert.equal((await visible(page, byTestId(banner)).last().textContent()).trim(), text);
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

test("a PDF cut short or random bytes say the document is damaged or no PDF", async () => {
  for (const id of [cutShort, randomBytes]) {
    await openDocument(id);
    await endsInBanner("document_content_unreadable", appText("documents_viewer_document_unreadable_message"));
    await closeViewer();
  }
});

test("a PDF locked by a password says so, not that it is damaged", async () => {
  await openDocument(locked);
  await endsInBanner("document_content_unreadable", appText("documents_viewer_document_locked_message"));
  await shootLightAndDark(page, "document-viewer-locked");
  await closeViewer();
});

test("a PDF beyond the size the viewer reads says it is too large", async () => {
  await openDocument(tooLarge);
  await endsInBanner("document_content_unreadable", appText("documents_viewer_document_too_large_message"));
  await closeViewer();
});

test("a download that never gets ready ends with the cannot-be-downloaded banner", async () => {
  await openDocument(neverReady);
  // The demo polls every 2 seconds and gives up after 5 tries.
  await endsInBanner("document_content_download_failed");
  await shootLightAndDark(page, "document-viewer-never-ready");
  await closeViewer();
});
