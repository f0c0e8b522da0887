// Saved by an editor that starts files with a byte-order mark.
print(send("getArtType", "", "Disc"));
