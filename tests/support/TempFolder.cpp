/*
 * Gives each test folder a name of its own and handles the files in it as raw bytes.
 */
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

cTempFolder::cTempFolder()
{
    static int s_serial = 0;
    static const unsigned s_run = std::random_device{}();
    const fs::path root = fs::temp_directory_path();
    // create_directory returns false for a name already taken, so the loop moves on to the next
    // serial: with run number 7, "resort_test_7_1" is followed by "resort_test_7_2".
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = root / ("resort_test_" + std::to_string(s_run) + "_" +
                                           std::to_string(++s_serial));
        if (fs::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

cTempFolder::~cTempFolder()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string cTempFolder::WriteFile(const std::string& name, const std::string& content) const
{
    const fs::path path = fs::path(m_path) / name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string cTempFolder::ReadFile(const std::string& name) const
{
    return ReadFileText((fs::path(m_path) / name).string());
}
