// Account alerts in the offline demo, after a fresh activation and login: from the settings menu
// to the notifications overview and its list of accounts grouped by owner; an account shows the
// no-channel warning until a channel is on; then its alias, an alert on incoming bookings with a
// threshold and a low-balance alert are set, and still there when the account is opened again; a
// threshold with letters or with 20 digits gets its message and is not taken; a custody account's
// buy and sell order alerts are switched and kept. The threshold field's outline stands out of
// its row in both appearances; a threshold's amount is drawn at the field's trailing edge. Every
// screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, setAppearance, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const household = "VST-0835-000100471001";
const custody = "VST-0835-000100471501";

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
const shoot = (name) => shootLightAndDark(page, name);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
// A switch carries the id itself, or (a row that also shows progress and retry) holds it.
const switchOf = (id) => visible(page, `#display input[data-testid="${id}"], ${byTestId(id)} input`).last();
const channelSwitch = (id) => el(id).locator("input, [role=switch]").last();
const fieldOf = (id) => el(id).locator("input").last();
const digits = async (id) => (await fieldOf(id).inputValue()).replace(/\D/g, "");
const alertLayer = () => page.locator("#display .alert-layer >> visible=true").last();

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => demo?.end());

/** Types `value` in place of the field's text, then lets the field lose the focus (which saves). */
async function retype(id, value, { leave = true } = {}) {
  const field = fieldOf(id);
  await field.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await page.keyboard.type(value, { delay: 20 });
  await settled(page);
  if (leave) {
    await field.evaluate((input) => input.blur());
    await settled(page);
  }
}

async function openOverview() {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el("global_menu_item_//app-settings").click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  await el("app_settings_notifications").click();
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await untilVisible(page, byTestId("notifications_overview_account_alerts"), "the element notifications_overview_account_alerts");
  await settled(page);
}

async function openAccounts() {
  await el("notifications_overview_account_alerts").click();
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await el(`account_alerts_row_${household}`).waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

async function openAccount(id) {
  await el(`account_alerts_row_${id}`).click();
  await untilVisible(page, byTestId("account_events"), "the element account_events");
  await untilVisible(page, byTestId("account_alerts_alias"), "the element account_alerts_alias");
  await eventually(async () => (await fieldOf("account_alerts_alias").inputValue()).length > 0, true, "the alias loaded", 15000);
  await settled(page);
}

/** Push messages on in the channels form, so that the alerts can go out. */
async function switchPushOn() {
  await el("notifications_overview_channels").click();
  await untilVisible(page, byTestId("appsettings_notifications_channels"), "the element appsettings_notifications_channels");
  await untilVisible(page, byTestId("appsettings_channels_push_switch"), "the element appsettings_channels_push_switch");
  await settled(page);
  await channelSwitch("appsettings_channels_push_switch").click();
  // The only channel on: the form asks whether it may stay the only one.
  await alertLayer().waitFor({ timeout: HANG_GUARD_MS });
  await alertLayer().getByText("Keep it on", { exact: true }).click();
  await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the alert closed");
  await eventually(() => channelSwitch("appsettings_channels_push_switch").isChecked(), true, "push on", 10000);
  await visible(page, byTestId("done_button")).last().click();
  await eventually(() => count("appsettings_notifications_channels"), 0, "the channels form closed once saved", 10000);
  await settled(page);
  // Done closes the presentation the form is in: from the global menu that is the whole menu.
  if ((await count("notifications_overview")) === 0) await openOverview();
}

test("the accounts are listed by owner and an account without channel is locked behind the warning", async () => {
  await openOverview();
  await openAccounts();
  const list = await text("accounts_notifications_overview");
  for (const expected of ["Regula Brunner-Zwahlen", "Beat Brunner", "Household", "CH27 0835 2000 1004 7100 1".replace(/ /g, "")])
    assert.ok(list.replace(/ /g, "").includes(expected.replace(/ /g, "")), `the list shows ${expected}: ${list}`);
  assert.ok(list.indexOf("Regula Brunner-Zwahlen") < list.indexOf("Beat Brunner"), "owners in the order of the accounts");
  // An account's picture names its kind, which the reader reads in the row as text, not as an image.
  for (const [id, kind] of [[household, "Account"], [custody, "Custody account"]]) {
    const row = el(`account_alerts_row_${id}`);
    assert.equal(await row.getByRole("img").count(), 0, `no image is read in the row of ${id}`);
    const tree = await row.ariaSnapshot();
    assert.ok(tree.includes(`${kind} Account name`), `the row of ${id} reads the kind "${kind}" before the name: ${tree}`);
  }
  await shoot("account-alerts-accounts");

  await openAccount(household);
  await untilVisible(page, byTestId("account_alerts_banner_no_channel"), "the element account_alerts_banner_no_channel");
  assert.ok(await fieldOf("account_alerts_alias").isDisabled(), "the alias cannot be edited without a channel");
  assert.ok(await switchOf("account_alert_switch_credit").isDisabled(), "nor can the alerts");
  // A locked switch is drawn faded, on or off: it must not look as if a tap would change it.
  const faded = (input) => Number(getComputedStyle(input.closest(".toggle-row")).opacity);
  assert.ok((await switchOf("account_alert_switch_credit").evaluate(faded)) < 0.6, "the locked switch is drawn faded");
  // So are the locked thresholds' rows and the alias: none of them looks as if it took typing.
  for (const id of ["account_alert_amount_credit", "account_alerts_alias"]) {
    assert.ok(await fieldOf(id).isDisabled(), `${id} cannot be edited without a channel`);
    const opacity = await fieldOf(id).evaluate((input) => Number(getComputedStyle(input.closest(".list-row")).opacity));
    assert.ok(opacity < 0.6, `the row of ${id} is drawn faded: ${opacity}`);
  }
  await shoot("account-alerts-no-channel");
  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await tapBack(page);
  await untilVisible(page, byTestId("notifications_overview"), "the element notifications_overview");
  await switchPushOn();
});

test("an account's alias, incoming-bookings threshold and low-balance alert are kept", async () => {
  await openAccounts();
  await openAccount(household);
  assert.equal(await count("account_alerts_banner_no_channel"), 0, "a channel is on now");
  assert.equal(await switchOf("account_alert_switch_credit").evaluate((input) => Number(getComputedStyle(input.closest(".toggle-row")).opacity)), 1,
    "a switch that can be changed is drawn in full");
  const screen = await text("account_events");
  for (const expected of ["Incoming payment", "Outgoing payment", "Balance below", "Balance above", "From amount", "CHF"])
    assert.ok(screen.includes(expected), `the screen shows ${expected}: ${screen}`);
  // The demo's alerts come in the order of their kinds.
  const order = await page.locator(`${byTestId("account_events")} [data-testid^="account_alert_switch_"] >> visible=true`).evaluateAll(
    (nodes) => nodes.map((n) => n.dataset.testid));
  assert.deepEqual(order, ["account_alert_switch_credit", "account_alert_switch_debit", "account_alert_switch_balance_below", "account_alert_switch_balance_above"]);
  assert.equal(await switchOf("account_alert_switch_credit").isChecked(), true, "the demo's incoming-bookings alert is on");
  assert.equal(await switchOf("account_alert_switch_balance_below").isChecked(), false);
  await shoot("account-alerts-account");

  await retype("account_alerts_alias", "Haushalt Familie");
  assert.equal(await fieldOf("account_alerts_alias").inputValue(), "Haushalt F", "the alias keeps ten characters");

  await retype("account_alert_amount_credit", "2500");
  await eventually(() => digits("account_alert_amount_credit"), "250000", "the threshold shown with its decimals");

  await switchOf("account_alert_switch_balance_below").click();
  await untilVisible(page, byTestId("account_alert_amount_balance_below"), "the element account_alert_amount_balance_below");

  // Switched on without an amount, it says that it is not saved so.
  await untilVisible(page, byTestId("account_alert_amount_problem_balance_below"), "the element account_alert_amount_problem_balance_below");
  assert.match(await text("account_alert_amount_problem_balance_below"), /not saved/);
  // Letters, a sign, an exponent, then 20 digits: each kept as typed under its message.
  for (const [typed, message] of [["12a", /in digits/], ["-50", /without a sign/], ["+50", /without a sign/],
    ["1e3", /exponent/], ["12..50", /separator/], ["12.345", /decimal places/], ["12345678901234567890", /too long/]]) {
    await retype("account_alert_amount_balance_below", typed, { leave: false });
    await eventually(() => text("account_alert_amount_problem_balance_below"), (t) => message.test(t), `the message for ${typed}`, 10000);
    assert.equal(await fieldOf("account_alert_amount_balance_below").inputValue(), typed, `${typed} stays as typed`);
    if (typed === "12a") await shoot("account-alerts-threshold-letters");
  }
  await shoot("account-alerts-threshold-too-long");
  // A comma before two digits can only be decimals; the neighbours' habits and a currency code
  // around the number are read as meant.
  for (const typed of ["12,50", "1 234,50", "1\u00A0234,50", "1.234,50", "1'234.50", "1\u2019234.50", "1234,5",
    "CHF 12.50", "12.50 CHF", "12."]) {
    await retype("account_alert_amount_balance_below", typed, { leave: false });
    await eventually(() => count("account_alert_amount_problem_balance_below"), 0, `${typed} is read`);
  }
  await retype("account_alert_amount_balance_below", "200");
  await eventually(() => count("account_alert_amount_problem_balance_below"), 0, "a good amount takes the message away");
  await eventually(() => digits("account_alert_amount_balance_below"), "20000", "the low-balance threshold");
  await shoot("account-alerts-filled");

  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await openAccount(household);
  await eventually(() => fieldOf("account_alerts_alias").inputValue(), "Haushalt F", "the alias was saved");
  await eventually(() => digits("account_alert_amount_credit"), "250000", "the incoming-bookings threshold was saved");
  assert.equal(await switchOf("account_alert_switch_balance_below").isChecked(), true, "the low-balance alert was saved");
  assert.equal(await digits("account_alert_amount_balance_below"), "20000");
  assert.equal(await count("account_alert_not_saved_credit"), 0);
  await shoot("account-alerts-saved");
  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
});

/** WCAG's contrast ratio of two computed CSS colours. */
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((v) => v / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test("the threshold field's outline stands out of its row in light and in dark", async () => {
  await openAccount(household);
  await untilVisible(page, byTestId("account_alert_amount_credit"), "the element account_alert_amount_credit");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    const colours = await el("account_alert_amount_credit").evaluate((section) => {
      const transparent = (c) => !c || c === "transparent" || /rgba\(.*,\s*0\)$/.test(c);
      const input = section.querySelector("input");
      // The outline is the stroke of the rounded shape laid over the field.
      let outline = null;
      for (let e = input; e && !outline; e = e.parentElement) outline = e.querySelector(":scope > .decoration .shape-body");
      const style = outline && getComputedStyle(outline);
      const stroke = style && [style.borderTopColor, style.outlineColor, style.backgroundColor].find((c) => !transparent(c));
      let row = "rgb(255, 255, 255)";
      for (let e = outline?.closest(".decoration")?.parentElement; e; e = e.parentElement) {
        const c = getComputedStyle(e).backgroundColor;
        if (!transparent(c)) { row = c; break; }
      }
      return { stroke, row };
    });
    assert.ok(colours.stroke, `${appearance}: the field has an outline (${JSON.stringify(colours)})`);
    assert.ok(contrast(colours.stroke, colours.row) >= 3,
      `${appearance}: the outline ${colours.stroke} stands out of the row ${colours.row} (${contrast(colours.stroke, colours.row).toFixed(2)})`);
  }
  await setAppearance(page, "light");
  await settled(page);
  await shoot("account-alerts-threshold-outline");
  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
});

/**
 * The left and right ends of what is drawn of a field's text, in CSS pixels from the input's
 * left edge, and the input's width: from a picture of the input, where the text's pixels differ
 * from the field's background in its corner.
 */
async function inkOf(input) {
  const picture = (await input.screenshot({ animations: "disabled", caret: "hide" })).toString("base64");
  const width = (await input.boundingBox()).width;
  return page.evaluate(async ({ picture, width }) => {
    const bytes = Uint8Array.from(atob(picture), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const at = (x, y) => data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3);
    const background = at(0, 0);
    let left = null, right = null;
    for (let x = 0; x < image.width; x++)
      for (let y = 0; y < image.height; y++) {
        const pixel = at(x, y);
        if (pixel.some((v, i) => Math.abs(v - background[i]) > 60)) {
          left ??= x;
          right = x;
          break;
        }
      }
    const scale = image.width / width;
    return { left: left === null ? null : left / scale, right: right === null ? null : (right + 1) / scale, width };
  }, { picture, width });
}

test("a threshold's amount is drawn at the field's trailing edge", async () => {
  await openAccount(household);
  await untilVisible(page, byTestId("account_alert_amount_credit"), "the element account_alert_amount_credit");
  const field = fieldOf("account_alert_amount_credit");
  assert.ok(/\d/.test(await field.inputValue()), "the field shows an amount");
  const ink = await inkOf(field);
  assert.notEqual(ink.left, null, `the amount is drawn (${JSON.stringify(ink)})`);
  assert.ok(ink.width - ink.right <= 4, `the amount ends at the field's right edge (${JSON.stringify(ink)})`);
  assert.ok(ink.left > ink.width / 3, `the amount does not start at the field's left edge (${JSON.stringify(ink)})`);
  await shoot("account-alerts-threshold-trailing");
  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
});

test("a custody account's buy and sell order alerts are switched and kept", async () => {
  await el(`account_alerts_row_${custody}`).scrollIntoViewIfNeeded();
  await openAccount(custody);
  assert.equal(await count("account_alert_switch_credit"), 0, "no amount alerts on a custody account");
  assert.equal(await switchOf("account_alert_switch_buy").isChecked(), true, "the demo's buy alert is on");
  assert.equal(await switchOf("account_alert_switch_sell").isChecked(), false);
  await shoot("account-alerts-custody");

  // Both quickly, one after the other: neither save may be lost.
  await switchOf("account_alert_switch_sell").click();
  await switchOf("account_alert_switch_buy").click();
  await eventually(() => switchOf("account_alert_switch_buy").isChecked(), false, "buy off", 10000);
  await eventually(() => switchOf("account_alert_switch_sell").isChecked(), true, "sell on", 10000);
  await settled(page);
  await shoot("account-alerts-custody-switched");

  await tapBack(page);
  await untilVisible(page, byTestId("accounts_notifications_overview"), "the element accounts_notifications_overview");
  await openAccount(custody);
  await eventually(() => switchOf("account_alert_switch_buy").isChecked(), false, "the buy alert stays off", 10000);
  assert.equal(await switchOf("account_alert_switch_sell").isChecked(), true, "the sell alert stays on");
  await tapBack(page);
});
