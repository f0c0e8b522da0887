// A thrown value that is not an Error has its frames too: where it was thrown.
function deep(n) {
  if (n === 0) throw { reason: "bottom" };
  deep(n - 1);
}
deep(2);
