/*
 * Opens and closes the calling thread's update budget: construction refills the instruction and
 * processor-time allowances, destruction reports refusals and ends both.
 */
#include "script/ScriptUpdateBudget.h"

#include "core/Logger.h"
#include "platform/CpuDeadline.h"

cScriptUpdateScope::cScriptUpdateScope()
{
    sScriptUpdateBudget& update = ThisThreadScriptUpdate();
    update.active = true;
    update.instructionsLeft = sScriptUpdateBudget::kInstructions;
    update.refusedCalls = 0;
    cCpuDeadline::ForThisThread().BeginUpdate(sScriptUpdateBudget::kCpuNanoseconds);
}

cScriptUpdateScope::~cScriptUpdateScope()
{
    sScriptUpdateBudget& update = ThisThreadScriptUpdate();
    // The first refusal is left out: 5 refused calls are told as 4 more.
    if (update.refusedCalls > 1)
        LOG_WARNING("%lld more script calls were not made in that update", static_cast<long long>(update.refusedCalls - 1));
    update.active = false;
    update.refusedCalls = 0;
    cCpuDeadline::ForThisThread().EndUpdate();
}
