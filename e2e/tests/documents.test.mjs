// Documents on the gallery page "//gallery/documents": the PDF sheet downloads a document from a
// loopback server (an error page with retry first, then the pages), the modal document sheet
// shows a statement page by page with its title and shares it as a download, and a broken or
// over-long document shows a clear page instead of an empty viewer.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { setAppearance, settled } from "../lib/page.mjs";

const shots = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "screenshots");
const byTestId = (id) => `[data-testid="${id}"]`;

/** A small valid PDF: `pages` pages with a line of text each, and a title. */
function samplePdf(pages, title) {
  const objects = ["<< /Type /Catalog /Pages 2 0 R >>"];
  const kids = Array.from({ length: pages }, (_, i) => `${4 + 2 * i} 0 R`).join(" ");
  objects.push(`<< /Type /Pages /Kids [${kids}] /Count ${pages} >>`);
  objects.push("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (let i = 0; i < pages; i++) {
    const content = `0.2 0.4 0.7 rg 36 36 523 200 re f BT /F1 28 Tf 0 0 0 rg 48 760 Td (Terms page ${i + 1}) Tj ET`;
    objects.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents ${5 + 2 * i} 0 R >>`);
    objects.push(`<< /Length ${content.length} >>\nstream\n${content}\nendstream`);
  }
  objects.push(`<< /Title (${title}) >>`);
  let out = "%PDF-1.4\n";
  const offsets = objects.map((object, i) => {
    const at = out.length;
    out += `${i + 1} 0 obj\n${object}\nendobj\n`;
    return at;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) out += `${String(at).padStart(10, "0")} 00000 n \n`;
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R /Info ${objects.length} 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(out, "latin1");
}

let hvk;
let chromium;
let page;
let server;
let termsRequests = 0;
const pageErrors = [];

async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  await settled(page);
  await page.locator("#device").screenshot({ path: path.join(shots, `${name}.png`) });
}

/** Every page image of the shown document has loaded from the device. */
async function pagesLoaded(count) {
  await page.waitForFunction(
    (n) => {
      const images = [...document.querySelectorAll('#display [data-testid^="pdf_page_"] img')];
      return images.length >= n && images.slice(0, n).every((img) => img.complete && img.naturalWidth > 0);
    },
    count,
  );
}

before(async () => {
  // The first answer fails, as a busy server would; the retry gets the document.
  server = createServer((request, response) => {
    if (request.url !== "/terms.pdf") {
      response.writeHead(404).end();
      return;
    }
    termsRequests += 1;
    if (termsRequests === 1) {
      response.writeHead(500, { "Content-Type": "text/html" }).end("<html>busy</html>");
      return;
    }
    response.writeHead(200, { "Content-Type": "application/pdf" }).end(samplePdf(2, "Terms and conditions"));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const terms = `http://127.0.0.1:${server.address().port}/terms.pdf`;
  hvk = await startHvk(undefined, ["--open", `//gallery/documents?sheet=${encodeURIComponent(terms)}`]);
  chromium = await launchChromium();
  const context = await chromium.browser.newContext({ viewport: { width: 1100, height: 900 }, acceptDownloads: true });
  page = await context.newPage();
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("gallery_documents"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
  await new Promise((resolve) => server?.close(resolve) ?? resolve());
});

test("the PDF sheet shows the error page with retry after a failed download, then the document", async () => {
  await page.waitForSelector(byTestId("network_fallback_general"));
  await screenshot("documents-pdf-sheet-error-light");
  await page.locator(`${byTestId("network_fallback_general")} button`).last().click();
  await page.waitForSelector(byTestId("pdf_sheet_document"));
  await pagesLoaded(2);
  assert.equal(termsRequests, 2);
  await screenshot("documents-pdf-sheet-light");

  const download = page.waitForEvent("download");
  await page.locator(byTestId("pdf_sheet_share")).click();
  await page.waitForSelector(".system-sheet.share-sheet");
  await screenshot("documents-pdf-sheet-share-light");
  await page.locator(".system-sheet.share-sheet a.sheet-action").click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), "document.pdf");
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });

  await page.locator(byTestId("pdf_sheet_done")).click();
  await page.waitForSelector(byTestId("pdf_sheet_document"), { state: "detached" });
});

test("a statement opens in the modal sheet with its title, pages through, and shares as a download", async () => {
  await page.locator(byTestId("gallery_modal_statement")).click();
  await page.waitForSelector(byTestId("document_viewer"));
  await pagesLoaded(3);
  await page.locator("#display .navigation-title", { hasText: "Account statement March 2026" }).waitFor();
  await screenshot("documents-modal-light");

  // The first page starts at the top of the viewer, whole; paging down reaches the last one.
  const start = await page.evaluate(() => {
    const scroller = document.querySelector('#display [data-testid="document_viewer"]');
    const first = document.querySelector('#display [data-testid="pdf_page_1"]');
    return { scrollTop: scroller.scrollTop, gap: first.getBoundingClientRect().top - scroller.getBoundingClientRect().top };
  });
  assert.equal(start.scrollTop, 0);
  assert.ok(start.gap >= 0 && start.gap < 20, `the first page starts ${start.gap}px below the viewer's top`);
  await page.locator(byTestId("pdf_page_3")).scrollIntoViewIfNeeded();
  assert.ok(await page.locator(byTestId("pdf_page_3")).isVisible());
  const scrolled = await page.evaluate(() => document.querySelector('#display [data-testid="document_viewer"]').scrollTop);
  assert.ok(scrolled > 0, "the viewer did not scroll to the last page");
  await screenshot("documents-modal-page3-light");

  const download = page.waitForEvent("download");
  await page.locator(byTestId("share_button")).click();
  await page.waitForSelector(".system-sheet.share-sheet");
  await page.locator(".system-sheet.share-sheet a.sheet-action").click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), "document.pdf");
  const file = await saved.path();
  const { readFileSync } = await import("node:fs");
  assert.equal(readFileSync(file).subarray(0, 5).toString("latin1"), "%PDF-");
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });

  await setAppearance(page, "dark");
  await screenshot("documents-modal-dark");
  await setAppearance(page, "light");
  await page.locator(byTestId("document_done")).click();
  await page.waitForSelector(byTestId("document_viewer"), { state: "detached" });
});

test("cancelling the share sheet closes it and the document stays", async () => {
  await page.locator(byTestId("gallery_modal_untitled")).click();
  await page.waitForSelector(byTestId("document_viewer"));
  await pagesLoaded(1);
  await page.locator(byTestId("share_button")).click();
  await page.locator(".system-sheet.share-sheet .sheet-cancel").click();
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });
  assert.ok(await page.locator(byTestId("document_viewer")).isVisible());
  await page.locator(byTestId("document_done")).click();
  await page.waitForSelector(byTestId("document_viewer"), { state: "detached" });
});

for (const [button, name] of [
  ["gallery_modal_broken", "broken"],
  ["gallery_modal_too_long", "too-long"],
  ["gallery_modal_protected", "password-protected"],
]) {
  test(`a ${name} document shows a clear page, light and dark`, async () => {
    await page.locator(byTestId(button)).click();
    await page.waitForSelector(byTestId("document_unavailable"));
    assert.equal(await page.locator(`#display ${byTestId("pdf_page_1")}`).count(), 0);
    await screenshot(`documents-${name}-light`);
    await setAppearance(page, "dark");
    await screenshot(`documents-${name}-dark`);
    await setAppearance(page, "light");
    await page.locator(byTestId("document_done")).click();
    await page.waitForSelector(byTestId("document_unavailable"), { state: "detached" });
  });
}

test("the sharing viewer shows its document with title and share button on a pushed screen", async () => {
  await page.locator(byTestId("gallery_sharing_viewer")).click();
  await page.waitForSelector(byTestId("document_viewer"));
  await pagesLoaded(3);
  await page.locator("#display .navigation-title", { hasText: "Account statement March 2026" }).waitFor();
  assert.ok(await page.locator(byTestId("share_button")).isVisible());
  await screenshot("documents-sharing-viewer-light");
  await page.locator("#display .navigation-back").last().click();
  await page.waitForSelector(byTestId("document_viewer"), { state: "detached" });
});

test("a PDF sheet whose server cannot be reached shows the error page with retry, light and dark", async () => {
  await page.locator(byTestId("gallery_pdf_sheet_unreachable")).click();
  await page.waitForSelector(byTestId("network_fallback_general"));
  await setAppearance(page, "dark");
  await screenshot("documents-pdf-sheet-error-dark");
  await setAppearance(page, "light");
  // Retrying fails again and shows the page again, never an endless spinner.
  await page.locator(`${byTestId("network_fallback_general")} button`).last().click();
  await page.waitForSelector(byTestId("network_fallback_general"));
  // The sheet goes by a swipe down, as on the phone.
  const box = await page.locator("#display .presentation.sheet[data-hvk-swipe-dismiss]").last().boundingBox();
  const x = box.x + box.width / 2;
  // Near the top edge: a drag that starts on the picture would drag the image instead.
  const y = box.y + 12;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) await page.mouse.move(x, y + (320 * i) / 10);
  await page.mouse.up();
  await page.waitForSelector(byTestId("network_fallback_general"), { state: "detached" });
});

test("a text shares in a half-height sheet and the gallery page shows in both appearances", async () => {
  await page.locator(byTestId("gallery_share_text")).click();
  await page.waitForSelector(".system-sheet.share-sheet");
  const detail = await page.locator(".system-sheet.share-sheet p").textContent();
  assert.match(detail ?? "", /CH93 0076 2011 6238 5295 7/);
  await screenshot("documents-share-text-light");
  await page.locator(".system-sheet.share-sheet .sheet-cancel").click();
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });
  await page.waitForFunction(() => !document.querySelector('#display [data-testid="share_sheet"]'));
  await screenshot("documents-gallery-light");
  await setAppearance(page, "dark");
  await screenshot("documents-gallery-dark");
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});

// Last: a second page of the device makes the first one hidden, and the app goes to the background.
test("opened as localhost, the device page still shows the document's page images", async () => {
  const local = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  try {
    const url = new URL(hvk.url);
    url.hostname = "localhost";
    await local.goto(url.href);
    await local.waitForSelector(byTestId("gallery_documents"));
    await local.locator(byTestId("gallery_modal_statement")).click();
    await local.waitForFunction(
      () => {
        const images = [...document.querySelectorAll('#display [data-testid^="pdf_page_"] img')];
        return images.length >= 3 && images.every((img) => img.complete && img.naturalWidth > 0);
      },
      null,
    );
    const sources = await local.locator('#display [data-testid^="pdf_page_"] img').evaluateAll((images) => images.map((img) => img.src));
    assert.ok(sources.every((src) => new URL(src).host === url.host), `images from the page's own host: ${sources}`);
    await local.locator(byTestId("document_done")).click();
    await local.waitForSelector(byTestId("document_viewer"), { state: "detached" });
  } finally {
    await local.close();
  }
});
