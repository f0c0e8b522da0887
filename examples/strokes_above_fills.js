// Moves the strokes of every object above its fills, keeping the order among the strokes
// and among the fills. Styles with no colour anywhere (text frames, empty groups) are left alone.
// Run it with:  selvane-host examples/strokes_above_fills.js

var NO_COLOUR = 6;  // the colour kind of "none"

function coloured(paint) {
  return (paint.fill !== undefined ? paint.fill : paint.stroke).kind !== NO_COLOUR;
}

// The index of the topmost stroke that has a fill above it, and of the lowest such fill; or null.
function strokeBelowFill(paints) {
  var firstFill = -1;
  for (var i = 0; i < paints.length; i++) {
    if (paints[i].fill !== undefined) {
      if (firstFill < 0) firstFill = i;
    } else if (firstFill >= 0) {
      return { stroke: i, fill: firstFill };
    }
  }
  return null;
}

document.arts.forEach(function (art) {
  var paints = art.appearance.paints;
  if (!paints.some(coloured)) return;
  var moves = 0;
  for (var found = strokeBelowFill(paints); found !== null; found = strokeBelowFill(art.appearance.paints)) {
    // Up past every fill between them: the stroke ends just above the first fill.
    for (var index = found.stroke; index > found.fill; index--) {
      send("movePaintUp", index, art);
      moves++;
    }
  }
  print(art.name + ": " + (moves ? moves + " move(s) up" : "already in order") +
        " -> " + send("getStyleString", "", art).split("\r").join(" ").trim());
});
