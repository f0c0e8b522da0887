// Removes every paint of Disc. The next program must still find them: each program gets a fresh copy.
var disc = document.art("Disc");
while (disc.appearance.paints.length > 0) send("removePaint", 0, disc);
assert(disc.appearance.paints.length === 0, "Disc kept a paint");
