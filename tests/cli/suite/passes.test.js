// Passes: edits the sample's Disc and checks what the module did.
var disc = document.art("Disc");
var before = disc.appearance.paints.length;
send("addFill", "", disc);
assert(disc.appearance.paints.length === before + 1, "addFill added no paint");
print("Disc has " + disc.appearance.paints.length + " paints");
