import assert from "node:assert/strict";
import { test } from "node:test";
import { retryDelay } from "../connection.js";
import { safeFileName, safeMime, urlDecision } from "../links.js";
import { parsePushPayload, withPushFields } from "../panel.js";

test("only web, mail and phone addresses are opened", () => {
  const cases = [
    ["https://example.org/a?b=1", true],
    ["http://example.org", true],
    ["mailto:someone@example.org", true],
    ["tel:+41440000000", true],
    ["javascript:alert(1)", false],
    ["JavaScript:alert(1)", false],
    ["data:text/html,<b>x</b>", false],
    ["file:///etc/passwd", false],
    ["app-scheme://open", false],
    ["not a url", false],
    ["", false],
    [null, false],
  ];
  for (const [url, open] of cases) assert.equal(urlDecision(url).open, open, String(url));
});

test("shared file names and types are made safe", () => {
  const names = [
    ["statement.pdf", "statement.pdf"],
    ["../../etc/passwd", "passwd"],
    ["C:\\temp\\x.txt", "x.txt"],
    ["a\u0000b\nc.pdf", "abc.pdf"],
    ["..", "file"],
    ["", "file"],
    [undefined, "file"],
  ];
  for (const [input, expected] of names) assert.equal(safeFileName(input), expected, String(input));
  assert.equal(safeMime("application/pdf"), "application/pdf");
  assert.equal(safeMime("text/html; charset=utf-8"), "application/octet-stream");
  assert.equal(safeMime(42), "application/octet-stream");
});

test("reconnect pauses grow and stay bounded", () => {
  const mid = () => 0.5; // no jitter
  const delays = [0, 1, 2, 3, 4, 5, 6, 20, 1000].map((n) => retryDelay(n, mid));
  assert.deepEqual(delays, [250, 500, 1000, 2000, 4000, 5000, 5000, 5000, 5000]);
  for (const r of [0, 0.999]) {
    const d = retryDelay(3, () => r);
    assert.ok(d >= 1600 && d <= 2400, String(d));
  }
});

test("push payloads must be JSON objects", () => {
  assert.deepEqual(parsePushPayload('{"a": 1}'), { payload: { a: 1 } });
  for (const text of ["[1]", "null", "3", '"x"', "{bad", ""]) assert.ok(parsePushPayload(text).error, text);
});

test("the push form's fields go into the payload and empty ones change nothing", () => {
  const base = { aps: { alert: "Old text", badge: 2 }, other: 1 };
  assert.deepEqual(withPushFields(base), base);
  assert.deepEqual(withPushFields(base, { title: "T" }), { aps: { alert: { body: "Old text", title: "T" }, badge: 2 }, other: 1 });
  assert.deepEqual(withPushFields({}, { body: "B", deeplink: "//accounts" }), {
    aps: { alert: { body: "B" } },
    data: { pinpoint: { deeplink: "//accounts" } },
  });
  assert.deepEqual(withPushFields({ data: "x" }, { deeplink: "//a" }), { data: { pinpoint: { deeplink: "//a" } } });
  assert.equal(base.aps.alert, "Old text", "the typed payload itself stays as it was");
});
