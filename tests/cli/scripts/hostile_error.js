// The uncaught error's own properties throw when read: the report still comes out, from the line
// of the throw, and the module is shut down.
var error = new Error("with a hostile file name");
Object.defineProperty(error, "fileName", { get: function () { throw new Error("not this one"); } });
throw error;
