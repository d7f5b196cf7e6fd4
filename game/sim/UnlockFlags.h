// What the current player has unlocked. The player's progress record holds the flags and
// answers; the catalogue and the screens ask through IsUnlocked, so they need not know
// the record.
#pragma once

#include <optional>
#include <string>

class cUnlockFlags
{
public:
    virtual ~cUnlockFlags() = default;
    // The flag listed under the name; none when the name is not listed.
    virtual std::optional<bool> FindUnlockFlag(const std::string& name) const = 0;
};

// The flags of the record made current, or none; a record clears itself when it goes.
void SetCurrentUnlockFlags(const cUnlockFlags* flags);
const cUnlockFlags* GetCurrentUnlockFlags();

// The current record's flag for the name; true when the name is not listed there or no
// record is current (a name nobody locked is open).
bool IsUnlocked(const std::string& name);
