// Fixed facts about the product that start-up needs.
#pragma once

namespace product {
inline constexpr const char* kShortName = "pz";                 // window class, file names
inline constexpr const char* kFirstWindowTitle = "Loading...";
inline constexpr const char* kTitle = "Island Resort";        // where the texts may be missing
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;
} // namespace product
