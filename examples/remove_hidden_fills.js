// Removes every hidden fill from the selected objects.
// Run it with:  selvane-host examples/remove_hidden_fills.js
// (add --document FILE for your own document, --save FILE to keep the result)

function hiddenFills(art) {
  var found = [];
  art.appearance.paints.forEach(function (paint, index) {
    if (paint.fill !== undefined && !paint.visible) found.push(index);
  });
  return found;
}

var removed = 0;
document.selection.forEach(function (art) {
  var hidden = hiddenFills(art);
  // From the bottom up, so that the indexes still to come stay where they are.
  for (var i = hidden.length - 1; i >= 0; i--) {
    send("removePaint", hidden[i], art);
  }
  assert(hiddenFills(art).length === 0, art.name + " still has a hidden fill");
  if (hidden.length > 0) print(art.name + ": removed " + hidden.length + " hidden fill(s)");
  removed += hidden.length;
});
print("removed " + removed + " hidden fill(s) from " + document.selection.length + " selected object(s)");
