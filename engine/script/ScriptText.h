// Scripts come from the same packs as every other resource, and Lua's loader of
// precompiled chunks trusts its input (a crafted one can ask for any amount of memory or
// run past its buffers): scripts are loaded as source text only, by the engine and by
// scripts themselves.
#pragma once

#include <cstddef>

struct lua_State;

// As luaL_loadbuffer, but a chunk starting with the escape byte of Lua's precompiled
// signature is refused: its message is pushed and LUA_ERRSYNTAX returned.
int LoadScriptText(lua_State* state, const char* bytes, size_t size, const char* name);

// Removes the base library's chunk loaders (loadstring, load, loadfile, dofile): each
// also takes precompiled chunks, and no script of the game calls them.
void RemoveChunkLoaders(lua_State* state);
