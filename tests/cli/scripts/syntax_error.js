// Nothing runs: the program is compiled whole before it starts.
send("removePaint", 0, "Card");
var count = document.arts.length;
var total = count +;
print(total);
