// A failed check: a <failure>, status 5 when nothing worse happened.
print("checking the Badge");
var badge = document.art("Badge");
assert(badge.appearance.paints.length === 7, "Badge has " + badge.appearance.paints.length + " paints");
