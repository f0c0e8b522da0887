// A pattern that backtracks for minutes: the matcher checks the time too, so --timeout stops it
// like any loop, and the module is shut down properly.
var subject = "";
for (var i = 0; i < 40; i++) subject += "a";
print(/^(a+)+$/.test(subject + "b"));
