// Scripts written to stall the game, each a set-up run first in a call of its own and a
// body that runs away: the hostile tests run each under a budget, and the script fuzzer
// starts from them.
#pragma once

struct sHostileCase
{
    const char* setup; // run first, in a call of its own
    const char* body;
    bool onlyTimeStops;
};

inline const sHostileCase kHostileScripts[] = {
    {"", "while true do local x = ('a'):rep(10000000) end", false},
    {"s = ('a'):rep(1000000)", "while true do local u = s:upper() end", false},
    {"s = ('a'):rep(1000000)", "while true do local u = s:lower() end", false},
    {"s = ('a'):rep(1000000)", "while true do local u = s:reverse() end", false},
    {"s = ('a'):rep(1000000)", "while true do local u = s:sub(2) end", false},
    {"", "while true do pcall(string.rep, 'a', 1e12) end", false},
    {"", "while true do pcall(string.rep, 'a', 2^31 - 1) end", false},
    {"", "for x in string.gfind(('a'):rep(26), ('a*'):rep(26) .. 'b') do end", false},
    {"f = ('%99d'):rep(200) n = {} for i = 1, 200 do n[i] = i end",
     "while true do local x = string.format(f, unpack(n)) end", false},
    {"s = ('a'):rep(1000000)", "while true do local x = string.format('%5s', s) end", false},
    {"t = {} for i = 1, 50000 do t[i] = '' end", "while true do local x = table.concat(t) end", false},
    {"t = {} for i = 1, 50000 do t[i] = 'ab' end", "while true do pcall(table.concat, t, ('x'):rep(100)) end", false},
    {"s = ('a'):rep(1000000)", "while true do pcall(string.byte, s, 1, -1) end", false},
    {"n = {} for i = 1, 7000 do n[i] = 65 end", "while true do local x = string.char(unpack(n)) end", false},
    {"t = {} for i = 1, 50000 do t[i] = {} end", "while true do collectgarbage() end", false},
    {"t = {} for i = 1, 50000 do t[i] = {} end", "while true do collectgarbage('step', 100000) end", false},
    {"", "coroutine.wrap(function() while true do end end)()", false},
    {"", "local co = coroutine.create(function() while true do end end) coroutine.resume(co)", false},
    {"t = {} for i = 1, 50000 do t[i] = i end", "while true do table.insert(t, 1, 0) table.remove(t, 1) end", false},
    {"t = {} for i = 1, 50000 do t[i] = (i * 7919) % 50000 end", "while true do table.sort(t) end", false},
    {"t = {} for i = 1, 50000 do t[i] = i end", "while true do local m = table.maxn(t) end", false},
    {"t = {} for i = 1, 50000 do t[i] = i end", "while true do table.foreachi(t, type) end", false},
    {"", "while true do log(('x'):rep(900)) end", false},
    {"", "while true do print(('x'):rep(900)) end", false},
    {"", "while true do complain() end", false},
    {"", "while true do pcall(error, ('x'):rep(900)) end", false},
    {"a = ('a'):rep(4000000) b = a:sub(2) .. 'b'", "while true do local c = a < b end", true},
    {"a = ('a'):rep(4000000)", "while true do local c = a .. 'b' end", true},
    {"s = (' '):rep(4000000)", "while true do local n = tonumber(s) end", true},
    // A handler Lua calls again for the stop, with hooks off.
    {"", "xpcall(function() error('x') end, function() while true do end end)", false},
    {"", "while true do xpcall(error, function() while true do end end) end", false},
    // Library functions handed to each other run charged, whoever calls them.
    {"t = {} for i = 1, 2^16 do t[i] = i end", "while true do table.sort(t, rawequal) end", false},
    {"t = {} for i = 1, 2^16 do t[i] = i end", "while true do table.sort(t, getmetatable) end", false},
    {"s = ('a'):rep(100000)", "while true do s:gsub('.', type) end", false},
    {"", "setmetatable(_G, {__index = rawget}) while true do local x = undefined end", false},
    {"", "local f = coroutine.wrap(function() while true do coroutine.yield() end end) while true do f() end", false},
    {"", "while true do for k in pairs({1}) do end end", false},
    {"", "while true do pcall(pcall, pcall, error) end", false},
    {"", "while true do select(-1, unpack({}, 1, 7000)) end", false},
    // Ranges that end at the int's end.
    {"", "while true do log(pcall(unpack, {}, 2^31 - 1, 2^31 - 1)) end", false},
    {"t = {[2^31 - 1] = 'end'}", "while true do log(unpack(t, 2^31 - 3, 2^31 - 1)) end", false},
    {"", "while true do log(pcall(unpack, {}, -2^31, 2^31 - 1)) end", false},
};
