// A location a script asked to start (load_level, run_level). It is not started inside the
// call that asked: its set-up would run on what that call has left, and come up empty. It is
// kept until the next update starts it, outside every script call, on budgets of its own.
// Of several requests before then the last stands, as the last of several starts in one call
// would have. Any thread may ask (the main script's chunk runs on the loading one); the main
// thread takes it.
#pragma once

#include "sim/LevelInfo.h"

#include <mutex>
#include <optional>
#include <string>

class cLocationRequest
{
public:
    void Put(const std::string& name, const cLevelInfo& info)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_request.emplace(sRequest{name, info});
    }
    // False when none waits.
    bool Take(std::string& name, cLevelInfo& info)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_request)
            return false;
        name = std::move(m_request->name);
        info = std::move(m_request->info);
        m_request.reset();
        return true;
    }

private:
    struct sRequest
    {
        std::string name;
        cLevelInfo info;
    };
    std::mutex m_lock;
    std::optional<sRequest> m_request;
};
