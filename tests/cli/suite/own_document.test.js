// Runs on own_document.test.json beside it, not on --document or the sample.
assert(document.art("Disc") === null, "the sample document was used");
assert(document.arts.length === 1 && document.arts[0].name === "Only Here", "not the program's own document");
