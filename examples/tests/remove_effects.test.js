// removeAllEffects leaves the paints and removes every effect. Runs on remove_effects.test.json beside
// it, a document of its own: one art with effects before, inside and after its paints.
var art = document.art("Shaded");
send("removeAllEffects", "", art);
var look = art.appearance;
assert(look.pre.length === 0 && look.post.length === 0, "effects before or after the paints are left");
assert(look.paints.length === 2, "removeAllEffects changed the paints: " + look.paints.length);
look.paints.forEach(function (paint, index) {
  assert(paint.effects.length === 0, "paint " + index + " keeps its effects");
});
