// Gives every selected object the appearance of the key object, then checks each one with
// getStyleString: a program that fails loudly when the module does not do what it should.
// Run it with:  selvane-host examples/match_key_appearance.js --save result.json

var key = document.keyObject;
assert(key !== null, "no key object: select the object to copy from as the key object");

send("copyStyle", "", key);
var expected = send("getStyleString", "", key);
var styleName = send("getGraphicStyleName", "", key);

var changed = [];
document.selection.forEach(function (art) {
  if (art === key) return;
  // A paste the host refuses answers a non-zero result code, and send() throws an Error carrying it.
  send("pasteStyle", "", art);
  assert(send("getStyleString", "", art) === expected, art.name + " does not show the key object's appearance");
  assert(send("getGraphicStyleName", "", art) === styleName, art.name + " does not carry the style name");
  changed.push(art.name);
});
print("gave " + changed.length + " object(s) the appearance of " + key.name +
      (changed.length ? ": " + changed.join(", ") : ""));
