import assert from "node:assert/strict";
import { test } from "node:test";
import { frameOrigin } from "../webview.js";

test("a web view's frame loads only frame addresses of the loopback server", () => {
  const cases = [
    ["http://127.0.0.1:4711/w/token/frame/https/bank.example/", "http://127.0.0.1:4711"],
    ["http://localhost:4711/w/token/frame/_/doc", "http://localhost:4711"],
    ["https://bank.example/w/token/frame/", null],
    ["http://127.0.0.1:4711/index.html", null],
    ["http://127.0.0.2:4711/w/x/", null],
    ["javascript:alert(1)", null],
    ["data:text/html,<p>x</p>", null],
    ["", null],
    ["not a url", null],
  ];
  for (const [src, origin] of cases) assert.equal(frameOrigin(src), origin, src);
});
