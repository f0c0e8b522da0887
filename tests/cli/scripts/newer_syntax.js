// Written in the JavaScript of today: the engine stops at the arrow function, and the message says so.
var widths = document.arts.map(
  (art) =>
    art.appearance.paints.length);
print(widths);
