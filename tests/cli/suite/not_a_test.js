// Not named *.test.js: a folder run leaves it out (it would fail if it ran).
assert(false, "not_a_test.js ran");
