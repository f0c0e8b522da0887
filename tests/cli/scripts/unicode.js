// Names beyond U+FFFF mean the same in a program as in the document: written in the program, read
// from an art, sent to the module, printed, and in an error.
var name = "🎨 Palette";
var art = document.art(name);
assert(art !== null, "the art is not found by the name written in the program");
assert(art.name === name && art === document.selection[0], "the art's name differs from the program's");
print(name.length, art.name, JSON.stringify(art.appearance.pre));
print(send("getGraphicStyleName", "", art), "|", send("getStyleString", "", "\uD83C\uDFA8 Palette").trim());
throw new Error("stopped at " + art);
