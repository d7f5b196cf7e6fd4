// Finding resources by type and name: a typed handle set by name (lookup in the type's
// registry plus the reference juggling) and a bare registry lookup, against a plain
// std::unordered_map lookup of the same names, measured in the same run.
#include "BenchTiming.h"
#include "resource/DataResource.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kResources = 5000;
constexpr int kLookupsPerRound = 1000000;
constexpr int kRounds = 9;

} // namespace

int main()
{
    std::vector<std::unique_ptr<cDataResource>> resources;
    std::vector<std::string> names;
    std::unordered_map<std::string, cResource*> yardstick;
    for (int i = 0; i < kResources; ++i) {
        names.push_back("texture_" + std::to_string(i * 7919 % 100003));
        resources.push_back(std::make_unique<cDataResource>(names.back(), cResourceSource()));
        resources.back()->Register();
        // Held loaded, so that the handle measures lookups, not loads.
        resources.back()->AddRef();
        yardstick.emplace(names.back(), resources.back().get());
    }
    cResourceRegistry& registry = cDataResource::TypeRegistry();

    std::vector<double> handleTimes, findTimes, mapTimes;
    uintptr_t sink = 0;
    cResourceHandleOf<cDataResource> handle;
    for (int round = 0; round < kRounds; ++round) {
        handleTimes.push_back(Seconds([&] {
            for (int i = 0; i < kLookupsPerRound; ++i) {
                handle.SetByName(names[i % kResources]);
                sink += reinterpret_cast<uintptr_t>(handle.Get());
            }
        }));
        findTimes.push_back(Seconds([&] {
            for (int i = 0; i < kLookupsPerRound; ++i)
                sink += reinterpret_cast<uintptr_t>(registry.Find(names[i % kResources]));
        }));
        mapTimes.push_back(Seconds([&] {
            for (int i = 0; i < kLookupsPerRound; ++i)
                sink += reinterpret_cast<uintptr_t>(yardstick.find(names[i % kResources])->second);
        }));
    }
    handle.Release();
    for (auto& resource : resources)
        resource->Unregister();

    const double handleTime = Median(handleTimes);
    const double findTime = Median(findTimes);
    const double mapTime = Median(mapTimes);
    std::printf("%d lookups among %d resources (checksum %zu)\n", kLookupsPerRound, kResources,
                static_cast<size_t>(sink % 1000));
    std::printf("handle set by name %.2f ms, registry find %.2f ms, unordered_map find %.2f ms\n",
                handleTime * 1000, findTime * 1000, mapTime * 1000);
    std::printf("ratio resource_handle_set_by_name %.3f\n", handleTime / mapTime);
    std::printf("ratio resource_registry_find %.3f\n", findTime / mapTime);
    return 0;
}
