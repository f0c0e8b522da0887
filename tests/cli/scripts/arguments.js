// The words after -- are the program's args, as given: blanks, dashes and an empty word kept.
print(JSON.stringify(args));
print(Array.isArray(args), args.length);
args.push("added");  // the program's own copy
print(args[args.length - 1]);
