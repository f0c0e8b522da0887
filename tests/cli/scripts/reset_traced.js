// Traced: the module gives back what it holds (the parser of its style clipboard) when it is shut
// down, and a fresh host starts it again on the loaded document.
send("copyStyle", "", "Tag");
document.reset();
send("pasteStyle", "", "Card");
