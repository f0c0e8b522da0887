// A failed check ends the run, even when the program would go on afterwards.
var card = document.art("Card");
send("removePaint", 0, card);
assert(card.appearance.paints.length === 5, "Card has " + card.appearance.paints.length + " paints");
print("never printed");
