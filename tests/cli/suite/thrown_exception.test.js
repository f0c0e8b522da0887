// An uncaught exception, not an assertion: an <error>.
print("reading a missing art");
var paints = document.art("Nobody").appearance.paints;
