// E-bill for a registered customer in the offline demo: the payments hub's e-bill row shows the
// open e-bills as a badge; tapping it opens the portal in the guarded web view, signed on with a
// one-time artifact that the loopback test portal checks. The artifact is in no address the frame
// shows or keeps, in no page of the device and in no line of the debug log. A second opening
// signs on with a new artifact. The portal's page runs its own script. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startEBillPortal } from "../lib/ebill_portal.mjs";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let portal;
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const frame = () => page.frameLocator("#display iframe.web-view-frame").last();

before(async () => {
  portal = await startEBillPortal();
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1", HVK_EBILL_PORTAL_URL: portal.base });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

after(async () => {
  await demo?.end();
  await portal?.stop();
});

/** Everything of the app the artifact must not appear in. */
async function placesTheArtifactMustNotBe() {
  const frameSources = await page.locator("#display iframe").evaluateAll((frames) => frames.map((f) => f.src));
  const deviceHtml = await page.locator("#display").evaluate((node) => node.outerHTML);
  const resources = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name).join("\n"));
  return [frameSources.join("\n"), deviceHtml, resources, page.url(), demo.stderr(),
    portal.requests.map((r) => r.url).join("\n")];
}

async function openEBillFromTheHub() {
  await openTab(page, "Payments");
  const row = el("ebill_menu_item");
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => el("ebill_menu_item_badge").textContent().catch(() => null), "2",
    "read plus unread e-bills as a badge", 15000);
  await row.click();
  await eventually(() => frame().locator("#signed-on").textContent({ timeout: 2000 }).catch(() => null),
    "Signed on as Anna Demo", "the portal signed on", 20000);
}

test("the hub's e-bill row opens the portal signed on, the artifact checked and kept out of sight", async () => {
  await openEBillFromTheHub();
  await eventually(() => frame().locator("#live").textContent({ timeout: 2000 }).catch(() => null),
    "Up to date", "the portal's own script ran");
  await shootLightAndDark(page, "ebill-portal");
  assert.equal(portal.refusals.length, 0, JSON.stringify(portal.refusals));
  assert.equal(portal.signOns.length, 1);
  const [signOn] = portal.signOns;
  assert.equal(signOn.method, "POST", "the artifact travels in the body, not in an address");
  assert.equal(signOn.relay, `${portal.base}portal/`);
  const encoded = encodeURIComponent(signOn.artifact);
  for (const place of await placesTheArtifactMustNotBe()) {
    assert.ok(!place.includes(signOn.artifact), "the artifact leaked");
    assert.ok(!place.includes(encoded), "the encoded artifact leaked");
  }
  await visible(page, "#display .navigation-title").filter({ hasText: /^eBill$/ }).last().waitFor();
});

test("opening e-bill again signs on with a new artifact", async () => {
  await backToRoot(page);
  await settled(page);
  await openEBillFromTheHub();
  assert.equal(portal.signOns.length, 2);
  assert.notEqual(portal.signOns[0].artifact, portal.signOns[1].artifact);
  assert.equal(portal.refusals.length, 0);
});
