// A thrown value that is not an Error still names its line.
print("before");
var reason = "not an Error";

throw reason;
