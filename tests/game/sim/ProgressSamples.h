// Filled progress records for the tests and the fuzz seeds.
#pragma once

#include "sim/PlayerProgress.h"

// Two records that differ from each other, and from a new record, in every field.
inline void FillProgress(cPlayerProgress& record, int variant)
{
    cPlayerProgress& r = record;
    if (variant == 1) {
        r.tasks = {{"goal", {"Build a hotel", true, 2, 3, 1, "hotel"}}};
        r.questProgress = {{"q", "half"}};
        r.questStartupFunctions = {{"q", "on_start_q"}};
        r.characterQuests = {{"anna", {"q"}}};
        r.enabledCharacters = {"anna"};
        r.activeQuests = {"q"};
        r.appliedBonuses = {"bonus"};
        r.maxPeople = 40, r.levelPeople = 12, r.researchPoints = 9;
        r.levelTime = 1.5f, r.incomeTimer = 2.25f, r.wealth = 1000, r.peopleTotal = 120, r.income = 300;
        r.reserved = 7, r.male = false, r.logo = 5, r.finishedLevel = "location1";
        // A medal 0 entry is only made by a lookup, and is kept like any other.
        r.completedLocations = {{"location1", {3, 120}}, {"location2", {0, 0}}};
        r.unlockFlags = {{"hotel_button_0#2", false}, {"str_1", true}};
        r.researchActive = true, r.currentResearch = "str_2", r.researchElapsed = 4.0f;
        r.levelMoney = 500, r.levelMaterials = 60, r.levelWorkers = 4, r.busyWorkers = 2;
        return;
    }
    r.tasks = {{"other", {"Sell", false, 1, 9, 2, ""}}};
    r.questProgress = {{"r", "done"}};
    r.questStartupFunctions = {{"r", "on_start_r"}};
    r.characterQuests = {{"bob", {"r", "s"}}};
    r.enabledCharacters = {"bob"};
    r.activeQuests = {"r"};
    r.appliedBonuses = {"gift"};
    r.maxPeople = 80, r.levelPeople = 30, r.researchPoints = 77;
    r.levelTime = 9.5f, r.incomeTimer = 0.5f, r.wealth = 42, r.peopleTotal = 7, r.income = 11;
    r.reserved = 3, r.male = true, r.logo = 2, r.finishedLevel = "location3";
    r.completedLocations = {{"location7", {4, 15}}};
    r.unlockFlags = {{"str_3", false}};
    r.researchActive = false, r.currentResearch = "str_3", r.researchElapsed = 8.0f;
    r.levelMoney = 70, r.levelMaterials = 8, r.levelWorkers = 6, r.busyWorkers = 1;
}
