// Runs after fresh_copy_1, which removed Disc's paints from its own copy of the document.
assert(document.art("Disc").appearance.paints.length === 3, "Disc lost its paints to another program");
