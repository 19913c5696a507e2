// What a tapped element was when the user saw it: the app runs no tap on another element that has
// taken its identity since (a row inserted before it while the tap was on its way).
export const shownAs = (el) => (el.dataset.testid ? { testid: el.dataset.testid } : {});
