// The engine cannot read this program.
var paints = [1, 2;
