// Runs for ever and swallows every error: only the time limit ends it. (The loop is one line, so
// the reported line is the same wherever in the loop the time runs out.)
send("removePaint", 0, "Card");
var turns = 0;
while (true) { try { turns++; } catch (e) { turns = 0; } }
