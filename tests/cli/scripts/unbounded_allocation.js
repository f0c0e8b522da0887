// Keeps everything it makes, and catches the first failure to go on: only the memory limit ends it.
var kept = [];
try {
  for (;;) kept.push({ index: kept.length, text: "item " + kept.length });
} catch (e) {
  for (;;) kept.push(String(e) + kept.length);
}
