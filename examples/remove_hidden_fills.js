// Removes every hidden fill from the selected objects, or from the objects named after --.
// Run it with:  selvane-host examples/remove_hidden_fills.js
//          or:  selvane-host examples/remove_hidden_fills.js -- Disc
// (add --document FILE for your own document, --save FILE to keep the result)

function hiddenFills(art) {
  var found = [];
  art.appearance.paints.forEach(function (paint, index) {
    if (paint.fill !== undefined && !paint.visible) found.push(index);
  });
  return found;
}

var targets = args.length > 0 ? args.map(function (name) {
  var art = document.art(name);
  if (art === null) throw new Error("no art is named '" + name + "'");
  return art;
}) : document.selection;

var removed = 0;
targets.forEach(function (art) {
  var hidden = hiddenFills(art);
  // From the bottom up, so that the indexes still to come stay where they are.
  for (var i = hidden.length - 1; i >= 0; i--) {
    send("removePaint", hidden[i], art);
  }
  assert(hiddenFills(art).length === 0, art.name + " still has a hidden fill");
  if (hidden.length > 0) print(art.name + ": removed " + hidden.length + " hidden fill(s)");
  removed += hidden.length;
});
print("removed " + removed + " hidden fill(s) from " + targets.length + (args.length > 0 ? " named" : " selected") +
      " object(s)");
