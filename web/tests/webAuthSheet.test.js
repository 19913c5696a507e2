import { test } from "node:test";
import assert from "node:assert/strict";
import { isCallbackReport, sheetHost } from "../webAuthSheet.js";

const own = "http://127.0.0.1:8123";

test("only the callback page of this origin ends a sheet", () => {
  const report = { t: "hvk-webauth-callback", url: `${own}/oauth/callback.html?code=c&state=s` };
  assert.equal(isCallbackReport(report, own, own), true);
  assert.equal(isCallbackReport(report, "http://127.0.0.1:9999", own), false, "a message from another origin");
  assert.equal(isCallbackReport({ ...report, url: "http://127.0.0.1:9999/oauth/callback.html?code=c" }, own, own), false);
  assert.equal(isCallbackReport({ ...report, url: `${own}/index.html?code=c` }, own, own), false);
  assert.equal(isCallbackReport({ ...report, t: "other" }, own, own), false);
  assert.equal(isCallbackReport({ t: "hvk-webauth-callback", url: 5 }, own, own), false);
  assert.equal(isCallbackReport({ t: "hvk-webauth-callback", url: "not a url" }, own, own), false);
  assert.equal(isCallbackReport(null, own, own), false);
});

test("the sheet names the login page's host", () => {
  assert.equal(sheetHost("http://127.0.0.1:4000/auth?x=1"), "127.0.0.1:4000");
  assert.equal(sheetHost("::"), "::");
});
