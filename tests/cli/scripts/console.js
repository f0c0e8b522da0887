// console.log and console.info write a line to standard output as print() does; console.warn and
// console.error to standard error, after what was printed before. A module's "\r" line ends read as
// line breaks (with --raw, as written).
console.log("log", 1, true, null);
console.info("info");
console.warn("warn");
console.error("error", { a: 1 });
print(send("getStyleString", "", "Tag"));
console.log("windows lines stay\r\nas they are");
