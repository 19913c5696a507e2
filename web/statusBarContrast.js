// The status bar's text is drawn light over a dark screen top (a filled bar, a dark cover) and
// dark over a light one, as the phone does, so the time and the icons stay readable.

/** Relative luminance of a computed CSS colour, or null when it is transparent or unknown. */
export function luminanceOf(color) {
  const m = /^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?\s*\)$/.exec(color ?? "");
  if (!m) return null;
  const alpha = m[4] === undefined ? 1 : m[4].endsWith("%") ? parseFloat(m[4]) / 100 : parseFloat(m[4]);
  if (!(alpha > 0.5)) return null;
  const channel = (v) => {
    const c = Math.min(255, parseFloat(v)) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(m[1]) + 0.7152 * channel(m[2]) + 0.0722 * channel(m[3]);
}

/** Keeps `statusBar` (pointer-events: none, over `display`) readable on what lies under it. */
export function watchStatusBarContrast(display, statusBar) {
  let frame = 0;
  const update = () => {
    frame = 0;
    const box = statusBar.getBoundingClientRect();
    if (box.height === 0) return;
    let el = document.elementFromPoint(box.left + 30, box.top + box.height / 2);
    let luminance = null;
    while (el && display.contains(el) && luminance === null) {
      luminance = luminanceOf(getComputedStyle(el).backgroundColor);
      el = el.parentElement;
    }
    // Nothing painted under it: the display's own background decides.
    luminance ??= luminanceOf(getComputedStyle(display.parentElement ?? display).backgroundColor);
    statusBar.classList.toggle("light-content", luminance !== null && luminance < 0.25);
  };
  const schedule = () => {
    if (!frame) frame = requestAnimationFrame(update);
  };
  new MutationObserver(schedule).observe(display, { childList: true, subtree: true, attributes: true });
  display.addEventListener("transitionend", schedule);
  display.addEventListener("animationend", schedule);
  // The appearance changes colours through the device's attribute, not the display's content.
  const device = display.closest(".device");
  if (device) new MutationObserver(schedule).observe(device, { attributes: true });
  schedule();
  return schedule;
}
