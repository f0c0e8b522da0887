// A command the module answers with a non-zero result code: send() throws an Error carrying the code
// and the answer; sendWithCode() hands both back. Pasting onto no art at all is refused by the host.
send("copyStyle", "", "Card");
var result = sendWithCode("pasteStyle", "", null);
print("sendWithCode:", JSON.stringify(result), result.code.toString(16));
print("zero:", JSON.stringify(sendWithCode("getArtType", "", "Card")));
try {
  send("pasteStyle", "", null);
  print("no error");
} catch (e) {
  print("caught:", e instanceof Error, e.name, "|", e.message, "|", e.code === result.code, JSON.stringify(e.answer));
}
function pasteNowhere() { send("pasteStyle", "", null); }
pasteNowhere();  // uncaught: the run fails here
print("never printed");
