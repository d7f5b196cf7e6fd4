// The sound manager and player are made on first use: a test that clicks a button with a
// click sound makes them and would leave them to every later test. Each test and suite
// keeps only the ones that were there when it began.
#pragma once

#include "core/Singleton.h"

#include <memory>

// What a test makes by hand goes at the end of its scope, also when a check stops it early.
template <class T>
using cScopedSingleton = std::unique_ptr<T, decltype(&DestroySingleton)>;

template <class T>
cScopedSingleton<T> MakeScopedSingleton(T* object)
{
    return cScopedSingleton<T>(object, &DestroySingleton);
}

// Wraps every test suite and every test of the binary in a scope that destroys the sound
// player and manager made inside it.
void IsolateSoundOfEveryTest();
