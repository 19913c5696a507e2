// The browser side of the device: connects to the app, shows its screen and passes on what
// the user does. No app logic runs here.
import { watchStatusBarContrast } from "./statusBarContrast.js";
import { Camera } from "./camera.js";
import { Connection } from "./connection.js";
import { Display } from "./display.js";
import { Panel } from "./panel.js";
import { StrongAuthSection } from "./strongAuth.js";
import { DemoBackendSection } from "./demoBackend.js";
import { StoreReviewPrompt } from "./storeReview.js";
import { WebAuthSheet } from "./webAuthSheet.js";
import { PartnerApps } from "./partnerApps.js";
import { Surfaces } from "./surfaces.js";
import { setSystemLanguage } from "./systemWords.js";
import { ScreenCapture } from "./capture.js";
import { installAnimations } from "./animations.js";
import { installRichText } from "./richText.js";
import { watchWebViewAppearance } from "./webview.js";
import { installRepeatingAnimations } from "./repeatingAnimations.js";

const SCREEN = { width: 390, height: 844, safeArea: { top: 47, bottom: 34 } };

const $ = (id) => document.getElementById(id);
const token = new URLSearchParams(location.search).get("token") ?? "";
const connection = new Connection({
  url: `ws://${location.host}/ws?token=${encodeURIComponent(token)}`,
  onOpen: () => connected(),
  onMessage: (message) => receive(message),
  onClose: (delay) => disconnected(delay),
});
const send = (message) => connection.send(message);

const display = new Display($("display"), send);
watchStatusBarContrast($("display"), $("status-bar"));
installAnimations($("display"));
installRichText($("display"), send);
watchWebViewAppearance($("device"), $("display"));
installRepeatingAnimations($("display"), display.styles);
const surfaces = new Surfaces({ layer: $("system-layer"), banners: $("banner-layer"), notice: $("notice"), send });
const panel = new Panel({
  root: $("panel"),
  device: $("device"),
  statusBar: $("status-bar"),
  send,
  onNotificationTap: (id) => tapNotification(id),
});
function tapNotification(id) {
  surfaces.removeBanner(id);
  panel.bringToForeground();
  send({ t: "notification-tap", id });
}
const camera = new Camera({
  video: $("camera-video"),
  state: $("camera-state"),
  picture: $("camera-picture"),
  send,
  onPreview: (preview) => display.setCameraPreview(preview),
});

new ScreenCapture({
  device: $("device"),
  screen: $("screen"),
  output: $("screen-capture"),
  screenshotButton: $("capture-screenshot"),
  recordButton: $("capture-record"),
  state: $("capture-state"),
});
const strongAuth = new StrongAuthSection({ root: $("strongauth-group"), send, usePicture: (blob) => camera.usePicture(blob) });
const storeReview = new StoreReviewPrompt({ layer: $("system-layer"), log: $("store-review-log"), empty: $("store-review-empty") });
const webAuth = new WebAuthSheet({ layer: $("system-layer"), send });
const partnerApps = new PartnerApps({ root: $("apps-group"), send });
const demoBackend = new DemoBackendSection({ root: $("demobackend-group"), send, usePicture: (blob) => camera.usePicture(blob) });

const handlers = {
  render: (m) => {
    display.render(m);
    if (!clockRunning) startClockSoon();
  },
  patch: (m) => display.patch(m),
  "edit-result": (m) => display.editResult(m),
  "control-value": (m) => display.controlValue(m),
  refreshed: (m) => display.interaction.refreshed(m),
  "scroll-to": (m) => display.geometry.scrollTo(m),
  surface: (m) => surfaces.surface(m),
  // Every address the app opens is in the outbox; the TWINT app takes its own.
  "open-url": (m) => partnerApps.opened(m.url) || surfaces.openUrl(m),
  "installed-apps": (m) => partnerApps.show(m),
  share: (m) => surfaces.share(m),
  pasteboard: (m) => surfaces.pasteboard(m),
  "share-sheet": (m) => surfaces.shareSheet(m),
  "share-close": (m) => surfaces.shareClose(m),
  "pick-file": (m) => surfaces.pickFile(m),
  camera: (m) => camera.set(m),
  notification: (m) => {
    panel.notification(m);
    surfaces.banner(m, () => {
      panel.removeNotification(m.id);
      tapNotification(m.id);
    });
  },
  "notification-permission": (m) => panel.notificationPermission(m),
  "camera-permission": (m) => panel.cameraPermission(m),
  torch: (m) => panel.torch(m),
  "strongauth-state": (m) => strongAuth.show(m),
  "strongauth-qr": (m) => strongAuth.qr(m),
  "strongauth-push-payload": (m) => strongAuth.pushPayload(m),
  "strongauth-error": (m) => strongAuth.failed(m),
  "demobackend-state": (m) => demoBackend.show(m),
  "demobackend-qr": (m) => demoBackend.qr(m),
  "demobackend-error": (m) => demoBackend.failed(m),
  "store-review": (m) => storeReview.show(m),
  "store-review-log": (m) => storeReview.showLog(m),
  "webauth-present": (m) => webAuth.present(m),
  "webauth-dismiss": (m) => webAuth.dismiss(m),
  language: (m) => setSystemLanguage(m.value),
  badge: (m) => {
    const count = Number.isInteger(m.count) && m.count > 0 ? m.count : 0;
    document.title = count ? `(${count}) HVK device` : "HVK device";
  },
};

function receive(message) {
  const handler = handlers[message.t];
  if (handler) handler(message);
  else console.debug(`device: unknown message type ${message.t}`);
}

// The screen the document came with, shown before the socket is up; the first hello names it, so
// that the app sends only what changed since (a reconnect gets the whole screen again).
function adoptDocumentScreen() {
  const data = $("first-screen");
  if (!data) return null;
  let message = null;
  try {
    message = JSON.parse(data.textContent);
  } catch {
    console.warn("device: the document's screen is not JSON");
  }
  data.remove();
  const adopted = display.adopt(message);
  // Its rules now live in the display's sheet (or, malformed, must not linger under the names
  // the next screen's rules take).
  $("first-screen-styles")?.remove();
  return adopted ? message.rev : null;
}
let documentScreen = adoptDocumentScreen();

function connected() {
  const shows = documentScreen;
  documentScreen = null;
  display.reset(shows ?? undefined);
  surfaces.hideNotice();
  panel.setConnected(true, "Connected.");
  send({
    t: "hello",
    width: SCREEN.width,
    height: SCREEN.height,
    languages: [...(navigator.languages ?? [navigator.language])],
    appearance: panel.appearance,
    safeArea: SCREEN.safeArea,
    ...(shows === null ? {} : { shows }),
  });
  panel.announce();
  // The screen is up to date now unless a frame follows, as after a first render.
  if (shows !== null && !clockRunning) startClockSoon();
}

function disconnected(delay) {
  display.reset();
  surfaces.clear();
  camera.off();
  surfaces.persist("Reconnecting…");
  panel.setConnected(false, `Not connected; retrying in ${(delay / 1000).toFixed(1)} s.`);
}

function tickClock() {
  $("status-time").textContent = new Date().toLocaleTimeString([], { hour: "numeric", minute: "2-digit" }).replace(/\s?[AP]M$/i, "");
}

// The first reading of the clock loads the locale's time formats, tens of milliseconds on a
// busy machine; it waits for a quiet moment after the first screen (or a second without one).
let clockRunning = false;
function startClock() {
  if (clockRunning) return;
  clockRunning = true;
  tickClock();
  setInterval(tickClock, 15000);
}
const startClockSoon = () => requestIdleCallback(startClock, { timeout: 1000 });

if (!token) surfaces.persist("Open the address the device printed: it carries the access token.");
connection.open();
setTimeout(startClockSoon, 1000);
