// The commands of the save_edited case (-c "addStroke @Empty" -c "moveLastEffectToPaint pre @Square"),
// sent from a program: send() takes the path of a command line, so the saved document is the same.
send("addStroke", undefined, "Empty");
send("moveLastEffectToPaint", "pre", document.art("Square"));
