// copyStyle on the key object, pasteStyle on another art: the other art then has the same appearance.
var key = document.keyObject;
var frame = document.art("Frame");
assert(send("getStyleString", "", frame) !== send("getStyleString", "", key), "Frame already looks like " + key);

send("copyStyle", "", key);
send("pasteStyle", "", frame);
assert(send("getStyleString", "", frame) === send("getStyleString", "", key), "Frame did not take the style");
assert(send("getGraphicStyleName", "", frame) === "Gold Disc", "Frame's style is " +
       send("getGraphicStyleName", "", frame));
