#include "support/TempFolder.h"

#include <filesystem>
#include <random>

cTempFolder::cTempFolder()
{
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    do {
        m_path = (base / ("resort-test-" + std::to_string(seed()))).string();
    } while (!std::filesystem::create_directory(m_path));
}

cTempFolder::~cTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
