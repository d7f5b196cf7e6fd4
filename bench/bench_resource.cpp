// Finding resources by type and name: a typed handle set by name (lookup in the type's
// registry plus the reference juggling) against a plain std::unordered_map lookup of the
// same names, measured in the same run.
#include "BenchTiming.h"
#include "resource/DataResource.h"
#include "resource/ResourceHandle.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kResources = 5000;
constexpr int kLookupsPerRound = 1000000;
const int kRounds = BenchRounds(9);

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
    cBenchComparison comparison("resource_handle_set_by_name");
    cResourceHandleOf<cDataResource> handle;
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        comparison.Round(
            [&] {
                uint64_t sum = 0;
                for (int i = 0; i < kLookupsPerRound; ++i) {
                    handle.SetByName(names[i % kResources]);
                    sum += reinterpret_cast<uintptr_t>(handle.Get());
                }
                return BenchResult(sum);
            },
            [&] {
                uint64_t sum = 0;
                for (int i = 0; i < kLookupsPerRound; ++i)
                    sum += reinterpret_cast<uintptr_t>(yardstick.find(names[i % kResources])->second);
                return BenchResult(sum);
            });
    }
    handle.Release();
    for (auto& resource : resources)
        resource->Unregister();

    std::printf("%d lookups among %d resources\n", kLookupsPerRound, kResources);
    return comparison.Report() ? 0 : 1;
}
