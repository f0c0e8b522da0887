// movePaintUp and movePaintDown on the sample document's Disc (fill, stroke, hidden fill from the top),
// as a table of cases. Each program runs on a fresh copy of its document, but the cases of one program
// share it, so every case puts Disc back the way it found it.
function order(art) {
  return art.appearance.paints.map(function (paint) {
    return (paint.fill ? "fill" : "stroke") + (paint.visible ? "" : " (hidden)");
  }).join(", ");
}

var disc = document.art("Disc");
var start = order(disc);
var cases = [
  { command: "movePaintUp", index: "1", expect: "stroke, fill, fill (hidden)", undo: ["movePaintDown", "0"] },
  { command: "movePaintUp", index: "-1", expect: "fill, fill (hidden), stroke", undo: ["movePaintDown", "1"] },
  { command: "movePaintDown", index: "0", expect: "stroke, fill, fill (hidden)", undo: ["movePaintUp", "1"] },
  // Nothing moves above the top or below the bottom, and an index that names no paint does nothing.
  { command: "movePaintUp", index: "0", expect: start },
  { command: "movePaintDown", index: "2", expect: start },
  { command: "movePaintUp", index: "7", expect: start },
];

cases.forEach(function (c) {
  send(c.command, c.index, disc);
  assert(order(disc) === c.expect, c.command + " " + c.index + ": " + order(disc));
  if (c.undo) send(c.undo[0], c.undo[1], disc);
  assert(order(disc) === start, "after " + c.command + " " + c.index + ", Disc is not back: " + order(disc));
});
print(cases.length + " cases");
