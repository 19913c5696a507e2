// What "the display is at rest" reads in the page, for the tests' `settled` and the benchmarks'
// waits alike.

/**
 * Run in the page (`page.evaluate`, `page.addInitScript`): defines `window.__hvkMoving(state,
 * display)`, true while the display moves in this frame: an entrance or exit transition under
 * way, a finite CSS animation or transition running (spinners repeat forever and do not count), a
 * paged view scrolling to its page, a list growing as rows off the screen are first drawn, or
 * typed text waiting for the app. `state` is the caller's, kept from frame to frame: the scroll
 * offsets and list heights of the last frame, which a frame compares with its own.
 */
export function installRestProbe() {
  if (window.__hvkMoving) return;
  window.__hvkMoving = (state, display) => {
    // A paged view scrolls smoothly to its page, without an animation or a change to the DOM:
    // its offset changes from frame to frame.
    const offsets = [...display.querySelectorAll(".page-track")].map((track) => track.scrollLeft).join(" ");
    const scrolling = state.offsets !== undefined && offsets !== state.offsets;
    state.offsets = offsets;
    // List rows off the screen take an estimated height until they are first drawn: a scroll
    // draws them and moves what follows, with no change to the DOM.
    const heights = [...display.querySelectorAll(".list, .scroll")].map((el) => el.scrollHeight).join(" ");
    const growing = state.heights !== undefined && heights !== state.heights;
    state.heights = heights;
    return scrolling || growing || display.hasAttribute("data-hvk-typing")
      || display.querySelector(".hvk-entering, .hvk-leaving, [data-hvk-closing]") !== null
      || document.getAnimations().some((a) => a.playState === "running"
        && a.effect?.getComputedTiming().iterations !== Infinity);
  };
}
