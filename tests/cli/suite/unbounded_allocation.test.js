// Keeps all it makes, each text twice the last; only the memory limit stops it.
var kept = [];
for (var text = "x";; text = text + text) kept.push(text);
