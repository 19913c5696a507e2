// E-bill from the global menu in the default offline demo, with no portal of its own set: the
// sign-on leads to the demonstration back-end's portal on this machine and shows the customer's
// e-bills, signed on. German and English, shot light and dark.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, setAppearance, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;

/** The relative luminance of a computed colour "rgb(r, g, b)" or "rgba(r, g, b, a)", 0 to 1. */
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

after(async () => {
  await demo?.end();
});

for (const language of ["en", "de"]) {
  test(`the menu's e-bill opens the demo's own portal signed on (${language})`, async () => {
    await demo?.end();
    // Empty as unset: the demo chooses its own portal.
    demo = await startLoggedInDemo(["--language", language], { HVK_EBILL_PORTAL_URL: "" });
    const page = demo.page;
    const el = (id) => visible(page, byTestId(id)).last();
    const frame = () => page.frameLocator("#display iframe.web-view-frame >> visible=true").last();
    await untilVisible(page, byTestId("home_screen"), "the element home_screen");
    await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
    await untilVisible(page, byTestId("global_menu"), "the element global_menu");
    const item = el("global_menu_item_//ebill");
    await item.waitFor({ timeout: HANG_GUARD_MS });
    await item.click();
    await eventually(() => frame().locator("#signed-on").textContent({ timeout: 2000 }).catch(() => null),
      "Signed on as Regula Brunner-Zwahlen", "the demo's portal signed on", 20000);
    assert.equal(await frame().locator("#title").textContent(), "Your eBills");
    // The portal follows the app's appearance: dark text on light cards in light, light text on
    // dark cards in dark. It is told so in the page it shows: its frame stays and the portal is
    // not signed on to again (what the customer did in it would go).
    const keptFrame = () => page.evaluate(() =>
      [...document.querySelectorAll("#display iframe.web-view-frame")].some((frame) => frame.__portalFrame === true));
    await page.evaluate(() => {
      for (const frame of document.querySelectorAll("#display iframe.web-view-frame")) frame.__portalFrame = true;
    });
    for (const appearance of ["dark", "light"]) {
      await setAppearance(page, appearance);
      await settled(page);
      assert.ok(await keptFrame(), `the portal's frame stays in ${appearance}`);
      const dark = appearance === "dark";
      await eventually(() => frame().locator(".card").first().evaluate((el) =>
        ({ text: getComputedStyle(el).color, card: getComputedStyle(el).backgroundColor })),
      ({ text, card }) => dark ? luminance(text) > 0.6 && luminance(card) < 0.1 : luminance(text) < 0.1 && luminance(card) > 0.6,
      `the portal's colours in ${appearance}`, 5000);
    }
    const shown = await page.locator("#display").innerText();
    assert.ok(!/URLError|\.invalid/.test(shown), `a raw load error is shown: ${shown}`);
    await shootLightAndDark(page, `ebill-demo-portal-${language}`);
  });
}
