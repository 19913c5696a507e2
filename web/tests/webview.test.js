import assert from "node:assert/strict";
import { test } from "node:test";
import { frameOrigin, syncWebView } from "../webview.js";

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

// The device page's nodes as far as syncing a web view reads and writes them.
function fakeFrame() {
  return {
    dataset: {},
    loads: [],
    contentWindow: null,
    setAttribute() {},
    addEventListener() {},
    set src(value) {
      this.loads.push(value);
    },
  };
}

function fakeHost(src, load) {
  let frame = null;
  return {
    dataset: { nativeSrc: src, nativeLoad: load },
    querySelector: () => frame,
    appendChild: (node) => (frame = node),
    frame: () => frame,
  };
}

test("a frame loads what its host names: again for a new load or another web view, not for a render", () => {
  globalThis.document ??= { createElement: fakeFrame, getElementById: () => null };
  const first = "http://127.0.0.1:4711/w/one/frame/https/bank.example/";
  const other = "http://127.0.0.1:4711/w/two/frame/https/bank.example/";
  const host = fakeHost(first, "1");
  syncWebView(host);
  syncWebView(host);
  assert.deepEqual(host.frame().loads, [first], "loaded once; a render that names the same load leaves it");
  host.dataset.nativeLoad = "2";
  syncWebView(host);
  assert.deepEqual(host.frame().loads, [first, first], "the web view loaded again");
  // A host kept by the page for the next web view at its place: that one's first load has the
  // same count as the last one's, and the frame must not go on showing the page that was closed.
  host.dataset.nativeSrc = other;
  host.dataset.nativeLoad = "2";
  syncWebView(host);
  assert.deepEqual(host.frame().loads, [first, first, other]);
  host.dataset.nativeSrc = "https://bank.example/";
  host.dataset.nativeLoad = "3";
  syncWebView(host);
  assert.equal(host.frame().loads.length, 3, "an address that is no frame of the loopback server is not loaded");
});
