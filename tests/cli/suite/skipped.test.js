// A program that cannot run its check on this document skips itself: neither passed nor failed.
if (document.art("Layer 2") === null) skip("the document has no second layer");
assert(false, "never reached");
