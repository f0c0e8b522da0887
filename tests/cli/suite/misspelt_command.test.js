// In a test run a misspelt command fails at its line instead of reaching the module with a warning.
var disc = document.art("Disc");
send("movePaintUP", "1", disc);
print("never printed");
