// The document viewer in the offline demo, opened from the documents route "detail": the large
// wealth report (about 10 MB) is prepared by the back-end, polled once and then shown page by
// page; a statement of several pages shows and shares as one PDF download; opened from a row of
// the documents list it carries the document's name as its title. Screenshots light and dark.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

/** The first `count` page images of the shown document have loaded from the device. */
async function pagesLoaded(count) {
  await page.waitForFunction(
    (n) => {
      const images = [...document.querySelectorAll('#display [data-testid="document_content_viewer"] [data-testid^="pdf_page_"] img')];
      return images.length >= n && images.slice(0, n).every((img) => img.complete && img.naturalWidth > 0);
    },
    count,
    // The pages come as fast as the device draws them: bounded only against a hang.
    { timeout: HANG_GUARD_MS },
  );
}

async function closeViewer() {
  await visible(page, byTestId("document_content_close")).last().click();
  await page.waitForSelector(`${byTestId("document_content")} >> visible=true`, { state: "detached" });
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  // Routes go to the logged-in root once it stands; opened while it still builds, a presentation
  // can be lost with the level it was made on.
  await visible(page, byTestId("home_screen")).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => {
  await demo?.end();
});

test("the large report is polled, then shown page by page with no banner", async () => {
  await openRoute("//e-documents/detail?documentId=DOC-WEALTH-REPORT-2026");
  await visible(page, byTestId("document_content")).last().waitFor({ timeout: HANG_GUARD_MS });
  await pagesLoaded(2);
  for (const banner of ["document_content_download_failed", "document_content_unreadable", "document_content_not_found"])
    assert.equal(await visible(page, byTestId(banner)).count(), 0, `${banner} shows`);
  assert.ok(await visible(page, byTestId("document_content_close")).count(), "the close button of a route-opened viewer");
  await shootLightAndDark(page, "document-viewer-large-report");
  await closeViewer();
});

test("a statement of several pages shows and shares as one PDF", async () => {
  await openRoute("//e-documents/detail?documentId=DOC-202611-02");
  await visible(page, byTestId("document_content")).last().waitFor({ timeout: HANG_GUARD_MS });
  await pagesLoaded(3);
  await shootLightAndDark(page, "document-viewer-statement");

  const download = page.waitForEvent("download");
  await visible(page, byTestId("document_content_share")).last().click();
  await page.waitForSelector(".system-sheet.share-sheet");
  await settled(page);
  await page.locator(".system-sheet.share-sheet a.sheet-action").click();
  const saved = await download;
  const file = await saved.path();
  const bytes = readFileSync(file);
  assert.equal(bytes.subarray(0, 5).toString("latin1"), "%PDF-");
  assert.ok(statSync(file).size > 5000, "the whole statement");
  await page.waitForSelector(".system-sheet.share-sheet", { state: "detached" });
  assert.ok(await visible(page, byTestId("document_content_viewer")).last().isVisible(), "the document stays after the share");
  await closeViewer();
});

test("opened from a row of the documents list, the viewer carries the document's name", async () => {
  await page.fill("#open-url", "//e-documents");
  await page.click("#open-url-send");
  const row = visible(page, byTestId("documents_row_open_DOC-202612-01")).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await visible(page, byTestId("document_content")).last().waitFor({ timeout: HANG_GUARD_MS });
  await pagesLoaded(1);
  await visible(page, "#display .navigation-title").filter({ hasText: "Kontoänderung elektronische Zustellung" }).last().waitFor();
  assert.equal(await visible(page, byTestId("document_content_close")).count(), 0, "no close button on a pushed viewer");
  await shootLightAndDark(page, "document-viewer-from-list");
});
