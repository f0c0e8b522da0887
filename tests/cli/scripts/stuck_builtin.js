// A built-in function that loops two billion times without reaching the engine's time check: only
// the last-resort stop after --timeout ends it.
print("searching");
print(Array.prototype.indexOf.call({ length: 2147483647 }, 1));
