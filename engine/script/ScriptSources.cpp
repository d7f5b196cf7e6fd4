/*
 * Keeps a mutex-guarded map from script names to bytes their registrants own, and sends lookups
 * through a swappable finder that starts as a search of that map.
 */
#include "script/ScriptSources.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

// Outlives the singletons: resources may unregister while they are torn down.
struct cSourceRegistry
{
    std::mutex mutex;
    std::map<std::string, const std::string*, std::less<>> entries;
};

cSourceRegistry& Registry()
{
    static cSourceRegistry registry;
    return registry;
}

bool FindInRegistry(const std::string& name, std::string& bytes)
{
    cSourceRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.entries.find(name);
    if (found == registry.entries.end())
        return false;
    // Copied under the lock, so an owner's unregister on another thread must wait before it can
    // free the bytes.
    bytes = *found->second;
    return true;
}

std::atomic<ScriptSourceFinder> g_finder{&FindInRegistry};

} // namespace

void RegisterScriptSource(const std::string& name, const std::string* bytes)
{
    cSourceRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.entries[name] = bytes;
}

void UnregisterScriptSource(const std::string& name, const std::string* bytes)
{
    cSourceRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.entries.find(name);
    // If A registers a name and B then replaces it, A's later unregister leaves B's entry alone.
    if (found != registry.entries.end() && found->second == bytes)
        registry.entries.erase(found);
}

bool FindScriptSource(const std::string& name, std::string& bytes)
{
    // Runs outside the mutex; a lookup already under way keeps the finder it loaded.
    return g_finder.load()(name, bytes);
}

void SetScriptSourceFinder(ScriptSourceFinder finder)
{
    g_finder = finder ? finder : &FindInRegistry;
}
