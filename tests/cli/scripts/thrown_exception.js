// An edit, then an error thrown two calls deep: reported at the throw, the module is shut down,
// and the edited document is not saved.
var paintsBefore = {};
document.arts.forEach(function (art) { paintsBefore[art.name] = art.appearance.paints.length; });

send("removePaint", 0, "Card");

function check(art) {
  if (art.appearance.paints.length !== paintsBefore[art.name]) {
    throw new TypeError(art.name + " lost a paint");
  }
}

function checkAll() {
  document.selection.forEach(check);
}

checkAll();
print("never printed");
