// document.reset() puts back the document as it was loaded, in a fresh host with the module started
// again: appearance, selection, key object and focus as loaded, the style clipboard empty.
function paints(art) { return art.appearance.paints.length; }
function names(arts) { return arts.map(String).join(", "); }
var card = document.art("Card"), tag = document.art("Tag");
print("loaded:", paints(card), "paints;", "selection", names(document.selection), "key", document.keyObject);

send("removePaint", 0, card);
send("focusPaint", 3, card);
send("copyStyle", "", card);
document.select(["Text"]);
document.setKeyObject(null);
print("edited:", paints(card), "paints; focus", card.appearance.focusFill, card.appearance.focusStroke, "selection", names(document.selection),
      "key", document.keyObject);

document.reset();
print("reset:", paints(card), "paints; focus", card.appearance.focusFill, card.appearance.focusStroke, "selection", names(document.selection),
      "key", document.keyObject);
print("the same art objects:", card === document.art("Card"), card === document.selection[1]);
// The module started afresh: nothing was copied, so a paste does nothing and answers 0.
var before = JSON.stringify(tag.appearance);
print("paste after reset:", JSON.stringify(sendWithCode("pasteStyle", "", tag)),
      JSON.stringify(tag.appearance) === before ? "unchanged" : "changed");

// Cases of a table each start from the loaded document.
[0, 1, 2].forEach(function (index) {
  document.reset();
  send("removePaint", index, card);
  print("case", index, "left", paints(card), "paints, the first a",
        card.appearance.paints[0].fill ? "fill" : "stroke");
});
// --save writes the document as the program leaves it: the last case's edit.
