// A location a script asked to start (load_level, run_level). It is not started inside the
// call that asked: its set-up would run on what that call has left, and come up empty. It is
// kept until the next update starts it, outside every script call, on budgets of its own.
// Of several requests before then the last stands, as the last of several starts in one call
// would have. Any thread may ask (the main script's chunk runs on the loading one); the main
// thread takes it, or drops it when the player leaves first.
#pragma once

#include "sim/LevelInfo.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class cLocationRequest
{
public:
    // setUpChain: the levels in a row before it, each started from the set-up of the one before.
    void Put(const std::string& name, const cLevelInfo& info, int32_t setUpChain)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_request.emplace(sRequest{name, info, setUpChain});
    }
    // False when none waits.
    bool Take(std::string& name, cLevelInfo& info, int32_t& setUpChain)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_request)
            return false;
        name = std::move(m_request->name);
        info = std::move(m_request->info);
        setUpChain = m_request->setUpChain;
        m_request.reset();
        return true;
    }
    void Drop()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_request.reset();
    }

private:
    struct sRequest
    {
        std::string name;
        cLevelInfo info;
        int32_t setUpChain = 0;
    };
    std::mutex m_lock;
    std::optional<sRequest> m_request;
};
