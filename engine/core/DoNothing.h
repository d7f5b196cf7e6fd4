// A hook that swallows whatever it is handed: traces nobody needs to see go here.
#pragma once

template <class... Args>
inline void DoNothing(Args...)
{
}
