// Web views: the app shows each web page as a frame of the web views' own loopback server,
// another origin than this page's, so the page in it cannot reach the device page. The app says
// what the frame loads (`data-native-src`, loaded again whenever `data-native-load` changes) and
// which script to run in it (`data-native-script`, once per `data-native-script-count`); the
// page's own navigations go from the frame to the app through that server, not through here.

const HOSTS = '.native[data-native-kind="webView"]';

/** The origin of a frame address of the loopback server; none for anything else. */
export function frameOrigin(src) {
  try {
    const url = new URL(src);
    if (url.protocol !== "http:" || (url.hostname !== "127.0.0.1" && url.hostname !== "localhost")) return null;
    return url.pathname.startsWith("/w/") ? url.origin : null;
  } catch {
    return null;
  }
}

/** Morphing keeps these nodes: the frame outlives the renders of its host. */
export function keepsNode(node) {
  return node instanceof Element && node.hasAttribute("data-hvk-keep");
}

function frameOf(host) {
  let frame = host.querySelector(":scope > iframe.web-view-frame");
  if (frame) return frame;
  frame = document.createElement("iframe");
  frame.className = "web-view-frame";
  frame.setAttribute("data-hvk-keep", "");
  // Scripts and forms as the app allows them; no pop-ups, no navigation of this page.
  frame.setAttribute("sandbox", "allow-scripts allow-forms allow-same-origin");
  frame.setAttribute("referrerpolicy", "same-origin");
  frame.title = "Web page";
  // Each document the frame loads is told the appearance it opens in.
  frame.addEventListener("load", () => tellAppearance(frame));
  host.appendChild(frame);
  return frame;
}

// A frame's media queries see the browser's colour scheme, never the device's appearance (its
// `color-scheme` only sets the backdrop), so the frame is told it: a page that listens for
// {"hvk":"appearance","value":"light"|"dark"} can follow the device as on the phone.
function tellAppearance(frame) {
  const value = document.getElementById("device")?.dataset.appearance === "dark" ? "dark" : "light";
  if (frame.dataset.origin && frame.contentWindow) frame.contentWindow.postMessage({ hvk: "appearance", value }, frame.dataset.origin);
}

/** Tells every frame under `root` the device's appearance whenever it changes. */
export function watchWebViewAppearance(device, root) {
  const observer = new MutationObserver(() => {
    for (const frame of root.querySelectorAll("iframe.web-view-frame")) tellAppearance(frame);
  });
  observer.observe(device, { attributes: true, attributeFilter: ["data-appearance"] });
  return () => observer.disconnect();
}

export function syncWebView(host) {
  const frame = frameOf(host);
  const src = host.dataset.nativeSrc || "";
  const load = host.dataset.nativeLoad || "0";
  const origin = frameOrigin(src);
  // The page may keep a host (and its frame) for the next web view at its place, whose first load
  // counts as the last one's did: its address tells it from the page that was closed.
  if (origin && (frame.dataset.load !== load || frame.dataset.src !== src)) {
    frame.dataset.load = load;
    frame.dataset.src = src;
    frame.dataset.origin = origin;
    frame.src = src;
  }
  const count = host.dataset.nativeScriptCount || "0";
  if (count !== "0" && frame.dataset.scriptCount !== count && frame.dataset.origin && frame.contentWindow) {
    frame.dataset.scriptCount = count;
    frame.contentWindow.postMessage({ hvk: "evaluate", script: host.dataset.nativeScript || "" }, frame.dataset.origin);
  }
}

export function syncWebViews(root) {
  for (const host of root.querySelectorAll(HOSTS)) syncWebView(host);
}
