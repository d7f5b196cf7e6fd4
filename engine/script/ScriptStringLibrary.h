// The string library's functions whose work is not bounded by what they return: a
// backtracking pattern can keep one call of find, match, gmatch (and gfind, its old name)
// or gsub busy for hours without a single VM instruction, and rep of an empty string
// loops without growing memory. These versions behave like Lua 5.1's own but count every
// step of the matcher against the state's budget (ChargeLibraryWork), refuse patterns
// that nest too deep for the C stack, and refuse a rep larger than the state may hold.
// The other functions that build strings (byte, char, dump, format, lower, upper, reverse,
// sub) are Lua's own, their results charged by size.
#pragma once

struct lua_State;

// Replaces those functions in the state's string table (and so in the strings' methods).
void BoundStringLibrary(lua_State* state);
