// Found in a sub-folder of the folder given.
assert(document.art("Frame") !== null, "the sample has a Frame");
