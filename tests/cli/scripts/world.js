// Every global of a .js program, on documents/program.json. Each line printed is checked against
// the golden output, so a wrong value anywhere shows up as a changed line.
function names(arts) { return "[" + arts.map(function (a) { return a.name; }).join(", ") + "]"; }
function show(label, value) { print(label + ": " + JSON.stringify(value)); }
function throws(label, action) {
  try {
    action();
    print(label + ": no error");
  } catch (e) {
    print(label + ": " + (e instanceof Error ? "Error " : "") + e);
  }
}

// document
print("arts", names(document.arts));
print("selection", names(document.selection));
print("keyObject", document.keyObject, document.art("Nobody"));
throws("document is fixed", function () { "use strict"; document = null; });

// art objects: the same object each time, properties read from the host
var card = document.art("Card");
show("same object", card === document.selection[1] && card === document.arts[1]);
show("card", [card.name, card.type, card.parent.name, card.layerGroup, card.fullySelected]);
var layer = document.art("Layer");
show("layer", [layer.type, layer.parent, layer.layerGroup, layer.fullySelected, names(layer.children)]);
show("inner", [document.art("Inner").parent.name, document.art("Inner").fullySelected, names(card.children)]);
show("keys", Object.keys(card));
throws("name is fixed", function () { "use strict"; card.name = "Other"; });
show("appearance", card.appearance);

// appearance is a fresh copy: changing it changes nothing, reading it again shows the host's
var copy = card.appearance;
copy.paints.length = 0;
show("fresh", [copy !== card.appearance, card.appearance.paints.length]);

// send: the module's answer as it is, with its carriage returns
show("style string", send("getStyleString", "", card));
show("by name", send("getArtType", "", "Text"));
show("default art is the key object", send("getGraphicStyleName"));
show("no art", send("getArtType", "", null));
show("no art for getKeyObject", send("getKeyObject", "", null));
show("edit answers empty", send("removePaint", 4, card));
show("number argument", send("removePaint", 2.9, card));  // String(2.9): the host reads index 2
show("after edits", card.appearance.paints.map(function (p) { return p.fill ? "fill" : "stroke"; }));
throws("unknown art", function () { send("getArtType", "", "Nobody"); });
throws("not an art", function () { send("getArtType", "", 42); });
throws("program command", function () { send("list"); });
throws("empty command", function () { send(""); });
show("unknown command still sent", send("addfill", "", card));

// selection and key object
document.select(["Text", document.art("Group")]);
print("selected", names(document.selection), document.art("Group").fullySelected);
show("getKeyObject, key not selected", send("getKeyObject", "", null));
document.setKeyObject("Text");
show("getKeyObject, key second", [document.keyObject.name, send("getKeyObject", "", null)]);
document.setKeyObject(document.art("Group"));
print("key", document.keyObject);
document.setKeyObject(null);
print("key", document.keyObject);
throws("select unknown", function () { document.select(["Text", "Nobody"]); });
throws("select twice", function () { document.select(["Text", "Text"]); });
throws("select not a list", function () { document.select("Text"); });
throws("key unknown", function () { document.setKeyObject("Nobody"); });
print("unchanged", names(document.selection), document.keyObject);
document.select([]);
print("empty selection", names(document.selection));

// print and assert
print("several", 1, true, null, undefined, { a: 1 }, [2, 3]);
print();
assert(true, "never shown");
assert(1);
throws("assert", function () { assert(0 === 1, "zero is not one"); });
throws("assert without message", function () { assert(""); });
