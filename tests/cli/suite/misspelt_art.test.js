// A misspelt art name is an error at its line, with the name it most likely meant.
send("getArtType", "", "Dsic");
