// An error thrown inside functions lists the program's frames, innermost first; the engine's own
// functions (forEach) have no line and are left out.
function check(art) {
  if (art.appearance.paints.length > 2) {
    throw new RangeError(art.name + " has " + art.appearance.paints.length + " paints");
  }
}
var checkAll = function () {
  document.arts.forEach(function (art) { check(art); });
};
try {
  (function () { throw "a plain value"; })();
} catch (e) {
  print("caught", e);
}
checkAll();
